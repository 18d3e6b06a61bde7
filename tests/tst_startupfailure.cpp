// A start-up that fails (here: no timer to be had) is said on stderr, shown in a message box,
// and gives a non-zero exit code; it is never reported as success.

#include "support/Script.h"

#include "platform/Application.h"
#include "platform/Timer.h"

#include <QMessageBox>
#include <QTest>

class tst_StartupFailure : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void failureIsReportedAndFails()
    {
        int argc = 1;
        char name[] = "gruebelcheck";
        char* argv[] = { name, nullptr };
        testing::Script* script = nullptr;
        const int status = ui::RunProgram(argc, argv, [&](ui::TApplication& application) {
            application.SetTitle("Grübelcheck");
            script = new testing::Script;
            script->AnswerBox(QStringLiteral("Nicht genügend Timer verfügbar"), Qt::Key_Return);
            script->Start();
            throw ui::EOutOfResources("Nicht genügend Timer verfügbar");
        });
        QCOMPARE(status, 1);
        QVERIFY(script);
        QCOMPARE(script->Boxes(), QStringList { "Nicht genügend Timer verfügbar" });
        delete script;
    }

    void successIsZero()
    {
        int argc = 1;
        char name[] = "gruebelcheck";
        char* argv[] = { name, nullptr };
        QCOMPARE(ui::RunProgram(argc, argv, [](ui::TApplication&) {}), 0);
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tst_StartupFailure test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startupfailure.moc"
