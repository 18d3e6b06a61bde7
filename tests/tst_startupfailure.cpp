// A start-up that fails (here: no timer to be had) is said on stderr, shown in a message box,
// and gives a non-zero exit code; it is never reported as success.

#include "support/Script.h"
#include "support/TestMain.h"

#include "platform/Application.h"
#include "platform/Timer.h"

#include <QTest>

class tst_StartupFailure : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void failureIsReportedAndFails()
    {
        testing::ProgramArguments arguments;
        testing::Script* script = nullptr;
        const int status = ui::RunProgram(arguments.argc, arguments.argv, [&](ui::TApplication& application) {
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
        testing::ProgramArguments arguments;
        QCOMPARE(ui::RunProgram(arguments.argc, arguments.argv, [](ui::TApplication&) {}), 0);
    }
};

GRUEBELCHECK_TEST_MAIN_WITHOUT_APPLICATION(tst_StartupFailure)

#include "tst_startupfailure.moc"
