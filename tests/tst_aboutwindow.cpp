// The about window, opened over the test window and closed by a click on it.

#include "support/Program.h"
#include "support/TestMain.h"

using namespace testing;

namespace {

// Being visible is not enough: the about window must be the modal window on top.
bool AboutRuns()
{
    return QApplication::activeModalWidget() == WidgetOf(Form2);
}

// A point on the window's own surface, away from every label.
QPoint BesideTheLabels()
{
    // Measured from the right edge, so the point follows the width: in a window 300 wide it is
    // (288, 40).
    return QPoint(WidgetOf(Form2)->width() - 12, 40);
}

} // namespace

// Each test queues its whole script before anything runs; the lambdas act later, during
// RunToTheEnd, and so see the forms as they are then. Row values are captured by copy. The closing
// step has to end the program, or RunToTheEnd would not return.
class tst_AboutWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, ahead of any use of Form1 or
    // Form2.
    void init() { CreateWindows(*ui::Application); }

    void opensFromTheMenuOverTheTest_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Alt+I") << "Alt+I";
        QTest::newRow("menu by mouse") << "mouse";
    }

    void opensFromTheMenuOverTheTest()
    {
        QFETCH(QString, how);
        Script script;
        StartTheTest(script);
        script.Do("open Info", [how] {
            // Only the value "mouse" takes the menu; any other row value is typed as a key
            // combination.
            if (how == "mouse")
                ClickMenu(WidgetOf(Form1), "&Info");
            else
                Type(WidgetOf(Form1), how);
        });
        script.WaitFor("the about window", [] { return AboutRuns(); });
        script.Do("look, try the test window, then click beside the labels", [] {
            // A failed check leaves only this lambda; Script notices the failure afterwards and
            // terminates the application.
            QCOMPARE(WidgetOf(Form2)->windowTitle(), QStringLiteral("Über Grübelcheck..."));
            QCOMPARE(WidgetOf(Form2)->pos(), QPoint(203, 150));
            QVERIFY(WidgetOf(Form1)->isVisible());
            Click(WidgetOf(Form1->Button2)); // blocked while the about window runs
            QVERIFY(AboutRuns());
            Click(WidgetOf(Form2), BesideTheLabels());
        });
        script.WaitFor("the test window again", [] { return TestWindowRuns(); });
        script.Do("end", [] {
            QVERIFY(!Form2->Visible());
            Type(WidgetOf(Form1), "Alt+B");
        });
        QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure()));
        QVERIFY(script.Boxes().isEmpty()); // the blocked NEIN drew nothing
    }

    void aClickOnALabelLeavesItOpen_data()
    {
        QTest::addColumn<QString>("label");
        QTest::newRow("Label1") << "Label1";
        QTest::newRow("Label2") << "Label2";
        QTest::newRow("Label3") << "Label3";
        QTest::newRow("Label4") << "Label4";
    }

    void aClickOnALabelLeavesItOpen()
    {
        QFETCH(QString, label);
        Script script;
        StartTheTest(script);
        script.Do("open Info", [] { Type(WidgetOf(Form1), "Alt+I"); });
        script.WaitFor("the about window", [] { return AboutRuns(); });
        script.Do("click the label", [label] {
            auto* part = dynamic_cast<ui::TLabel*>(Form2->FindComponent(label.toStdString()));
            // A missing name or another kind of component gives null, and this leaves the step
            // before the pointer is used.
            QVERIFY(part);
            Click(WidgetOf(part));
            QVERIFY(AboutRuns());
            QVERIFY(Form2->Visible());
            // The same window must still close by a click elsewhere; without this the next wait
            // would time out.
            Click(WidgetOf(Form2), BesideTheLabels());
        });
        script.WaitFor("the test window again", [] { return TestWindowRuns(); });
        script.Do("end", [] { Type(WidgetOf(Form1), "Alt+B"); });
        QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure()));
    }

    void leavesTheTestAsItWas()
    {
        Script script;
        StartTheTest(script);
        // One refusal, three jumps and the focus on Ja before the about window opens...
        script.Do("NEIN once", [] { Click(WidgetOf(Form1->Button2)); });
        // One refusal brings two boxes, answered in this order.
        script.AnswerBox(FirstNo, Qt::Key_Return).AnswerBox(SecondNo, Qt::Key_Return);
        script.WaitFor("the test window", [] { return WidgetOf(Form1)->isActiveWindow(); });
        script.Do("chase Ja and focus it", [] {
            // The centre is taken afresh on each pass because the button has moved since the last
            // one.
            for (int i = 0; i < 3; ++i)
                MoveMouse(WidgetOf(Form1->Button1), WidgetOf(Form1->Button1)->rect().center());
            Type(WidgetOf(Form1), "m");
            QVERIFY(Form1->Button1->Focused());
        });
        // The second round opens the window from the state the first one left, so a change made by
        // closing it would show too.
        for (int round = 0; round < 2; ++round) {
            script.Do("open Info", [] { Type(WidgetOf(Form1), "Alt+I"); });
            script.WaitFor("the about window", [] { return AboutRuns(); });
            script.Do("close it", [] { Click(WidgetOf(Form2), BesideTheLabels()); });
            // Being back on top does not yet mean being active, and the focus check that follows
            // needs the active window.
            script.WaitFor("the test window again",
                           [] { return TestWindowRuns() && WidgetOf(Form1)->isActiveWindow(); });
            script.Do("all as it was", [] {
                // Three jumps of (29, 23) from (24, 72) give (111, 141); both rounds expect the
                // same place, so opening and closing must not cause another jump.
                QCOMPARE(QPoint(Form1->Button1->Left(), Form1->Button1->Top()),
                         QPoint(24 + 3 * 29, 72 + 3 * 23));
                QVERIFY(Form1->Button1->Focused());
            });
        }
        // ...and two more refusals still end the test: the count went on from one.
        const auto typeN = [] { Type(WidgetOf(Form1), "n"); };
        // The 1 stands for the refusal already made above, which leaves two of three to go.
        PressNeinToTheEnd(script, typeN, 1);
        QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure()));
        // Checked after the script's own result, because a failing script terminates the
        // application as well.
        QVERIFY(ui::Application->Terminated());
    }
};

// The main function creates the application before the test object, so init can rely on
// ui::Application. The moc include after it is needed because the Q_OBJECT class is defined in a
// source file.
GRUEBELCHECK_TEST_MAIN(tst_AboutWindow)
#include "tst_aboutwindow.moc"
