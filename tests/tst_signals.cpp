// The end of a session (SIGTERM at logout, SIGHUP from a closed terminal, SIGINT from Ctrl+C)
// ends the program as closing the start window does: modal runs end, later message boxes close
// at once, and the exit code is 0.

#include "support/Program.h"
#include "support/TestMain.h"

#include <QTest>

#include <csignal>

using namespace testing;

class tst_Signals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sessionEndEndsTheProgram_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("again");
        QTest::addColumn<QStringList>("boxes");

        QTest::newRow("SIGTERM during the countdown") << "countdown" << SIGTERM << false << QStringList {};
        QTest::newRow("SIGHUP during the countdown") << "countdown" << SIGHUP << false << QStringList {};
        QTest::newRow("SIGINT during the countdown") << "countdown" << SIGINT << false << QStringList {};
        QTest::newRow("SIGTERM with a message box open")
            << "box" << SIGTERM << false << QStringList { FirstNo };
        QTest::newRow("SIGTERM with the about window open") << "about" << SIGTERM << false << QStringList {};
        QTest::newRow("SIGTERM again while ending") << "box" << SIGTERM << true << QStringList { FirstNo };
    }

    void sessionEndEndsTheProgram()
    {
        QFETCH(QString, state);
        QFETCH(int, number);
        QFETCH(bool, again);
        QFETCH(QStringList, boxes);

        testing::ProgramArguments arguments;
        QStringList seen;
        QString failure;
        bool handlerReturned = false;
        bool testWindowClosed = false;
        const int status = ui::RunProgram(arguments.argc, arguments.argv, [&](ui::TApplication& application) {
            application.SetTitle("Grübelcheck");
            CreateWindows(application);
            // The test window runs modally once the test has begun: its close handler must not run.
            Form1->OnClose = [&, original = Form1->OnClose](ui::TCloseAction& action) {
                testWindowClosed = true;
                original(action);
            };
            BoxWatch watch;
            Script script;
            if (state == "countdown") {
                script.WaitFor("the start window", [] { return WidgetOf(Form3)->isActiveWindow(); });
            } else {
                StartTheTest(script);
                if (state == "box") {
                    // The refusal's handler goes on to its second box once the first returns.
                    script.Do("press NEIN", [&] {
                        Form1->Button2->Click();
                        handlerReturned = true;
                    });
                    script.WaitFor("the first box", [] { return ActiveBox() != nullptr; });
                } else {
                    script.Do("open the about window", [] { Type(WidgetOf(Form1), "Alt+I"); });
                    script.WaitFor("the about window",
                                   [] { return QApplication::activeModalWidget() == WidgetOf(Form2); });
                }
            }
            script.Do("end the session", [&] {
                if (again) {
                    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp,
                                     [number] { std::raise(number); });
                }
                std::raise(number);
            });
            script.Start();
            application.Run();
            seen = watch.shown;
            failure = script.Finished() ? QString() : script.Failure();
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(status, 0);
        QCOMPARE(seen, boxes);
        QCOMPARE(handlerReturned, state == "box");
        QVERIFY(!testWindowClosed);
    }
};

GRUEBELCHECK_TEST_MAIN_WITHOUT_APPLICATION(tst_Signals)

#include "tst_signals.moc"
