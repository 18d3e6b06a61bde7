// The start window: the countdown, "&OK" and "&Beenden".

#include "support/Program.h"
#include "support/TestMain.h"

#include <QWindow>

using namespace testing;

// The countdown is stepped by hand with Tick, so no test has to wait ten seconds. Some tests only
// show the start window and look at its buttons. Others queue a script and run the application to
// its end, with counters telling which windows were shown on the way. The same two buttons are
// worked by mouse, by key and by shortcut, during the countdown and after it.
class tst_StartWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every row, since each one counts its ticks from a countdown that has not begun.
    void init() { CreateWindows(*ui::Application); }

    // The window is never shown here: the timer must already run and the first button be disabled
    // when creation is done.
    void theCountdownIsArmedAtCreation()
    {
        QCOMPARE(ui::Application->MainForm(), Form3);
        QVERIFY(Form3->Timer1->Enabled());
        QVERIFY(ui::qt::TimerRunning(*Form3->Timer1));
        QCOMPARE(Form3->Timer1->Interval(), 1000);
        QCOMPARE(Form3->Button1->Caption(), std::string("10 Sekunden"));
        QVERIFY(!Form3->Button1->Enabled());
    }

    void countdownTickByTick()
    {
        Form3->Show();
        QVERIFY(QTest::qWaitForWindowActive(WidgetOf(Form3)));
        // Focus is meaningful only in an active window, hence the wait above. The second button
        // holds it while the first is disabled.
        QVERIFY(Form3->Button2->Focused());

        // Entry tick - 1 is the caption after that tick. "10 Sekunden" is missing because it
        // stands before the first one, the ninth tick gives the singular and the tenth "&OK".
        const QStringList captions { "9 Sekunden", "8 Sekunden", "7 Sekunden", "6 Sekunden", "5 Sekunden",
                                     "4 Sekunden", "3 Sekunden", "2 Sekunden", "1 Sekunde",  "&OK" };
        for (int tick = 1; tick <= 10; ++tick) {
            QVERIFY(Tick(Form3->Timer1));
            QCOMPARE(QString::fromStdString(Form3->Button1->Caption()), captions[tick - 1]);
            // The button becomes enabled and the timer stops on the same tick, the tenth, not one
            // apart.
            QCOMPARE(Form3->Button1->Enabled(), tick == 10);
            QCOMPARE(Form3->Timer1->Enabled(), tick < 10);
        }
        QVERIFY(Form3->Button1->Focused());
        // Stopped: no eleventh tick, and nothing starts the countdown again.
        QVERIFY(!Tick(Form3->Timer1));
        QCOMPARE(Form3->Button1->Caption(), std::string("&OK"));
        // The end of the countdown alone does not open the test window, it takes a press of the
        // button.
        QVERIFY(!Form1->Visible());
    }

    void theFirstButtonCannotBePressedDuringTheCountdown_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("mouse") << "mouse";
        QTest::newRow("o") << "o";
        QTest::newRow("O") << "O";
        QTest::newRow("Alt+O") << "Alt+O";
    }

    void theFirstButtonCannotBePressedDuringTheCountdown()
    {
        QFETCH(QString, how);
        Form3->Show();
        QVERIFY(QTest::qWaitForWindowActive(WidgetOf(Form3)));
        // Nine ticks lead to the last state in which the button is still disabled.
        for (int i = 0; i < 9; ++i)
            Tick(Form3->Timer1);
        QCOMPARE(Form3->Button1->Caption(), std::string("1 Sekunde"));
        // Apart from "mouse", the row's value is itself the key to type.
        if (how == "mouse")
            Click(WidgetOf(Form3->Button1));
        else
            Type(WidgetOf(Form3), how);
        // A press that got through would show in one of these: the test window open, the start
        // window gone or the program ending.
        QVERIFY(!Form1->Visible());
        QVERIFY(Form3->Visible());
        QVERIFY(!ui::Application->Terminated());
    }

    // The tick counts run from 0 to 9, so the first button is still disabled in every row.
    void beendenEndsTheProgramBeforeTheTest_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("ticks");
        QTest::newRow("mouse at once") << "mouse" << 0;
        QTest::newRow("Enter on the focused Beenden") << "Return" << 0;
        QTest::newRow("Space on the focused Beenden") << "Space" << 3;
        QTest::newRow("b") << "b" << 5;
        QTest::newRow("B") << "B" << 9;
        QTest::newRow("Alt+B") << "Alt+B" << 9;
        QTest::newRow("window system close request") << "close" << 2;
    }

    void beendenEndsTheProgramBeforeTheTest()
    {
        QFETCH(QString, how);
        QFETCH(int, ticks);
        // Attached before the run, so that even a brief appearance of the test window is counted.
        ShowCounter testWindowShown(WidgetOf(Form1));
        Script script;
        // Typed keys need an active window, so the script waits for that before it acts.
        script.WaitFor("the start window", [] { return WidgetOf(Form3)->isActiveWindow(); });
        script.Do("end it", [&] {
            for (int i = 0; i < ticks; ++i)
                Tick(Form3->Timer1);
            // "close" goes through the native window, as a request from the window system would,
            // and touches no button.
            if (how == "mouse")
                Click(WidgetOf(Form3->Button2));
            else if (how == "close")
                WidgetOf(Form3)->windowHandle()->close();
            else
                Type(WidgetOf(Form3), how);
        });
        QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure()));
        QVERIFY(ui::Application->Terminated());
        QCOMPARE(testWindowShown.count, 0);
    }

    // After the tenth tick the focus is on OK, which is why Return and Space press it here, while
    // during the countdown they press Beenden.
    void okStartsTheTest_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Enter on the focused OK") << "Return";
        QTest::newRow("Space on the focused OK") << "Space";
        QTest::newRow("o") << "o";
        QTest::newRow("O") << "O";
        QTest::newRow("mouse") << "mouse";
    }

    void okStartsTheTest()
    {
        QFETCH(QString, how);
        ShowCounter startWindowShown(WidgetOf(Form3));
        Script script;
        script.WaitFor("the start window", [] { return WidgetOf(Form3)->isActiveWindow(); });
        script.Do("count down and press OK", [&] {
            for (int i = 0; i < 10; ++i)
                Tick(Form3->Timer1);
            if (how == "mouse")
                Click(WidgetOf(Form3->Button1));
            else
                Type(WidgetOf(Form3), how);
        });
        script.WaitFor("the test window", [] { return TestWindowRuns(); });
        // Alt+B comes after the checks, because it ends the run and with it the windows' visible
        // state.
        script.Do("check and end", [] {
            QVERIFY(!Form3->Visible());
            QVERIFY(!WidgetOf(Form3)->isVisible());
            QVERIFY(WidgetOf(Form1)->isVisible());
            Type(WidgetOf(Form1), "Alt+B");
        });
        QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure()));
        // Once means that the start window did not come back after the test window had closed.
        QCOMPARE(startWindowShown.count, 1);
    }
};

GRUEBELCHECK_TEST_MAIN(tst_StartWindow)
#include "tst_startwindow.moc"
