// The test window: the jumping Ja button, NEIN, the key filter, and every way out.

#include "support/Program.h"
#include "support/TestMain.h"

#include <QPointingDevice>
#include <QScreen>
#include <QWindow>

using namespace testing;

namespace {

// The point is in the button's own coordinates, counted from its top left corner, so it goes only
// with a movement sent to the button itself; a point for the test window comes from JaPlace().
QPoint JaCentre()
{
    return WidgetOf(Form1->Button1)->rect().center();
}

// Where the Ja button lies in the test window's coordinates.
QRect JaPlace()
{
    return WidgetOf(Form1->Button1)->geometry();
}

} // namespace

// Each test lines up its steps in a Script and only then calls RunToTheEnd, so checks that need
// the open window sit inside a step, while checks on termination and closes follow the run. Where
// nothing else ends the program, the last step types Alt+B. A failing check returns from its own
// step only, so an Alt+B after it is not sent. The exact counts of closes rely on the list being
// empty when a row starts.
class tst_TestWindow : public QObject {
    Q_OBJECT

    std::vector<ui::TCloseAction> closes;

private Q_SLOTS:
    void init()
    {
        // The windows must exist first: the capture below reads Form1->OnClose before the
        // assignment replaces it, so original holds the old handler and the new one does not call
        // itself.
        CreateWindows(*ui::Application);
        // Watch the close handler without changing what it does.
        Form1->OnClose = [this, original = Form1->OnClose](ui::TCloseAction& action) {
            // Recorded before the original handler runs, so the entry is the action as it came in,
            // not what the handler makes of it.
            closes.push_back(action);
            original(action);
        };
    }

    void coversTheScreenBelowItsMenu()
    {
        Script script;
        StartTheTest(script);
        script.Do("look", [] {
            const QRect available = WidgetOf(Form1)->screen()->availableGeometry();
            QCOMPARE(WidgetOf(Form1)->frameGeometry(), available);
            QCOMPARE(Form1->Panel1->Width(), WidgetOf(Form1)->width());
            QCOMPARE(Form1->Label1->Width(), WidgetOf(Form1)->width());
            // Checked first so that the step ends here if there is no menu, before the menu bar
            // looked up below is dereferenced.
            QVERIFY(Form1->Menu() != nullptr);
            // The client height leaves out the menu bar, which Qt counts as part of the widget: a
            // widget 700 high with a bar of 20 must give 680.
            QCOMPARE(Form1->ClientHeight(),
                     WidgetOf(Form1)->height() - WidgetOf(Form1)->findChild<QMenuBar*>()->height());
            QCOMPARE(QApplication::focusWidget(), nullptr); // the window itself has the focus
            Type(WidgetOf(Form1), "Alt+B");
        });
        QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure()));
    }

    // The expected places follow from the start at (24, 72) and a step of 29 to the right and 23
    // down. Jump 14 gives 24 + 14 * 29 = 430 and 72 + 14 * 23 = 394.
    void jaJumpsAwayFromThePointer_data()
    {
        QTest::addColumn<int>("moves");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("first jump") << 1 << QPoint(53, 95);
        QTest::newRow("second jump") << 2 << QPoint(82, 118);
        QTest::newRow("14th jump, still above 400") << 14 << QPoint(430, 394);
        // Another 23 down would give 417, so the top starts again at 51 while the left edge goes
        // on to 459.
        QTest::newRow("15th jump, back below the panel") << 15 << QPoint(459, 51);
        // Five steps after jump 15 the top is 51 + 5 * 23 = 166. The left edge would be 604, so it
        // starts again at 10; jump 19 still stood at 575.
        QTest::newRow("20th jump, back to the left") << 20 << QPoint(10, 166);
    }

    void jaJumpsAwayFromThePointer()
    {
        QFETCH(int, moves);
        QFETCH(QPoint, expected);
        Script script;
        StartTheTest(script);
        script.Do("chase the Ja button", [&] {
            QWidget* ja = WidgetOf(Form1->Button1);
            // Each movement is aimed at the button's new place, because the point is relative to
            // the button and not to the window.
            for (int i = 0; i < moves; ++i)
                MoveMouse(ja, JaCentre());
            QCOMPARE(QPoint(Form1->Button1->Left(), Form1->Button1->Top()), expected);
            const int menuHeight = WidgetOf(Form1)->findChild<QMenuBar*>()->height();
            // Left and Top count from below the menu bar, the widget's position from the top of
            // the window, so the two differ by the bar's height.
            QCOMPARE(ja->pos(), expected + QPoint(0, menuHeight));
            // A movement beside the button moves nothing.
            MoveMouse(WidgetOf(Form1), QPoint(5, WidgetOf(Form1)->height() - 5));
            QCOMPARE(QPoint(Form1->Button1->Left(), Form1->Button1->Top()), expected);
            Type(WidgetOf(Form1), "Alt+B");
        });
        QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure()));
    }

    void jaCannotBeCaughtByARestingPointer_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::newRow("from the left") << QPoint(-1, 0);
        QTest::newRow("from the right") << QPoint(1, 0);
        QTest::newRow("from above") << QPoint(0, -1);
        QTest::newRow("from below") << QPoint(0, 1);
        QTest::newRow("from above left") << QPoint(-1, -1);
        QTest::newRow("from above right") << QPoint(1, -1);
        QTest::newRow("from below left") << QPoint(-1, 1);
        QTest::newRow("from below right") << QPoint(1, 1);
    }

    void jaCannotBeCaughtByARestingPointer()
    {
        QFETCH(QPoint, from);
        Script script;
        StartTheTest(script);
        script.Do("approach Ja pixel by pixel and rest on its edge", [&] {
            // A copy of the place before the approach: the loop measures against it, and the jump
            // is recognised by the difference from it.
            const QRect ja = JaPlace();
            // Coming from the left, from is (-1, 0): the pointer starts one button width left of
            // the centre, and each subtraction in the loop moves it one pixel to the right.
            QPoint pointer = ja.center() + from * ja.width();
            while (!ja.contains(pointer)) {
                MoveMouse(WidgetOf(Form1), pointer);
                pointer -= from;
            }
            // The loop stops without sending the first point inside the button, so this is the
            // movement that enters it. No other follows, which is what makes the pointer rest.
            MoveMouse(WidgetOf(Form1), pointer);
            Settle();
            QVERIFY2(JaPlace() != ja, "Ja did not jump");
            // Moving alone is not enough: after too short a jump the pointer would still be on the
            // button and could press it without moving again.
            QVERIFY2(!JaPlace().contains(pointer), "Ja rests under the pointer");
            Type(WidgetOf(Form1), "Alt+B");
        });
        QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure()));
    }

    void jaCannotBePressedAtOnce_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("mouse press") << "mouse";
        QTest::newRow("touch tap") << "touch";
    }

    void jaCannotBePressedAtOnce()
    {
        QFETCH(QString, input);
        bool pressed = false;
        // Takes the place of the button's own handler, so a press that gets through is only noted.
        Form1->Button1->OnClick = [&pressed] { pressed = true; };
        Script script;
        StartTheTest(script);
        script.Do("press Ja where it stands", [&] {
            // The input goes to the native window and not to the button, so that Qt itself has to
            // find the widget under the point, as it does for a real press.
            QWindow* window = WidgetOf(Form1)->windowHandle();
            const QPoint centre = JaPlace().center();
            if (input == "mouse") {
                QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);
            } else {
                // One device serves all later calls. Each touch sequence is sent when its
                // temporary object dies at the end of the statement, so press and release arrive
                // as two events.
                static QPointingDevice* touchScreen = QTest::createTouchDevice();
                QTest::touchEvent(window, touchScreen).press(0, centre, window);
                QTest::touchEvent(window, touchScreen).release(0, centre, window);
            }
            Settle();
            QVERIFY2(!JaPlace().contains(centre), "Ja did not jump away");
            Type(WidgetOf(Form1), "Alt+B");
        });
        QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure()));
        QVERIFY(!pressed);
    }

    void jaPassesOverNein()
    {
        Script script;
        StartTheTest(script);
        script.Do("bring Ja over NEIN", [] {
            // Seven jumps take Ja from (24, 72) to (24 + 7 * 29, 72 + 7 * 23) = (227, 233).
            for (int i = 0; i < 7; ++i)
                MoveMouse(WidgetOf(Form1->Button1), JaCentre());
            const QRect ja = WidgetOf(Form1->Button1)->geometry();
            const QRect nein = WidgetOf(Form1->Button2)->geometry();
            QVERIFY(ja.intersects(nein));
            const QPoint overlap = ja.intersected(nein).center();
            // childAt() gives the uppermost widget at a point, so this shows that Ja lies above
            // NEIN where the two overlap.
            QCOMPARE(WidgetOf(Form1)->childAt(overlap), WidgetOf(Form1->Button1));
            Type(WidgetOf(Form1), "Alt+B");
        });
        QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure()));
    }

    void neinThreeTimesEndsTheProgram_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("mouse") << "mouse";
        QTest::newRow("n") << "n";
        QTest::newRow("N") << "N";
        QTest::newRow("Alt+N") << "Alt+N";
    }

    void neinThreeTimesEndsTheProgram()
    {
        QFETCH(QString, how);
        auto press = [how] {
            if (how == "mouse")
                Click(WidgetOf(Form1->Button2));
            else
                Type(WidgetOf(Form1), how);
        };
        Script script;
        StartTheTest(script);
        PressNeinToTheEnd(script, press, 0, [] { QVERIFY(!ui::Application->Terminated()); });
        QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure()));
        // The first and second NEIN bring two boxes each, the third brings one: 2 + 2 + 1 = 5.
        QCOMPARE(script.Boxes(), QStringList({ FirstNo, SecondNo, FirstNo, SecondNo, LastNo }));
        QVERIFY(ui::Application->Terminated());
        QVERIFY(closes.empty()); // the close handler does not run on this path
    }

    // Each row types its keys one step at a time and lists the boxes they must bring, in order.
    // One answer key serves all boxes of a row. The value of jaFocused is compared only in rows
    // where ends is false.
    void keyFilter_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("jaFocused");
        QTest::addColumn<bool>("ends");
        using L = QStringList;

        QTest::newRow("m gives Ja the focus, quietly") << L { "m" } << L {} << "" << true << false;
        QTest::newRow("M is refused") << L { "M" } << L { Refusal } << "Return" << false << false;
        QTest::newRow("Space draws nothing") << L { "Space" } << L {} << "" << false << false;
        QTest::newRow("Enter without a focused button")
            << L { "Return" } << L { Refusal } << "Return" << false << false;
        QTest::newRow("Escape without a focused button")
            << L { "Escape" } << L { Refusal } << "Escape" << false << false;
        QTest::newRow("Escape with Ja focused")
            << L { "m", "Escape" } << L { Refusal } << "Return" << true << false;
        QTest::newRow("Tab draws nothing") << L { "Tab" } << L {} << "" << false << false;
        QTest::newRow("b without Alt is refused") << L { "b" } << L { Refusal } << "Return" << false << false;
        QTest::newRow("i without Alt is refused") << L { "i" } << L { Refusal } << "Return" << false << false;
        QTest::newRow("Ctrl+letter is refused")
            << L { "Ctrl+X" } << L { Refusal } << "Return" << false << false;
        QTest::newRow("an arrow key draws nothing") << L { "Right" } << L {} << "" << false << false;
        QTest::newRow("a function key draws nothing") << L { "F5" } << L {} << "" << false << false;
        QTest::newRow("n is a click on NEIN")
            << L { "n" } << L { FirstNo, SecondNo } << "Return" << false << false;
        // The leading m matters: without the focus on Ja, Space draws nothing, as a row above
        // shows.
        QTest::newRow("m, Space, No leaves all as it was")
            << L { "m", "Space" } << L { Congratulation } << "Escape" << true << false;
        QTest::newRow("m, Enter, No by its letter")
            << L { "m", "Return" } << L { Congratulation } << "N" << true << false;
        QTest::newRow("m, Enter, Yes ends the program")
            << L { "m", "Return" } << L { Congratulation } << "Return" << true << true;
        QTest::newRow("Alt+B ends the program") << L { "Alt+B" } << L {} << "" << false << true;
    }

    void keyFilter()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, boxes);
        QFETCH(QString, answer);
        QFETCH(bool, jaFocused);
        QFETCH(bool, ends);
        const int answerKey = answer == "Escape" ? Qt::Key_Escape
            : answer == "N"                      ? Qt::Key_N
                                                 : Qt::Key_Return;

        Script script;
        StartTheTest(script);
        // The key is copied into the step, which runs only after the loop variable is gone.
        for (const QString& key : keys)
            script.Do("type " + key, [key] { Type(WidgetOf(Form1), key); });
        for (const QString& box : boxes)
            script.AnswerBox(box, answerKey);
        if (!ends) {
            // The focus may be read only when the last box has gone and the test window is active
            // again.
            script.WaitFor("the test window again", [] { return WidgetOf(Form1)->isActiveWindow(); });
            script.Do("check and end", [&] {
                QVERIFY(!ui::Application->Terminated());
                QCOMPARE(Form1->Button1->Focused(), jaFocused);
                // This is Ja's starting place: keys, even those that press Ja, must not make it
                // jump.
                QCOMPARE(QPoint(Form1->Button1->Left(), Form1->Button1->Top()), QPoint(24, 72));
                Type(WidgetOf(Form1), "Alt+B");
            });
        }
        QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure()));
        QCOMPARE(script.Boxes(), boxes);
        // One close in each row: from Alt+B or Yes where the keys end the program, from the final
        // step's Alt+B elsewhere.
        QCOMPARE(closes.size(), std::size_t(1));
    }

    void everyWayOutEndsTheProgram_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("closeHandlerRuns");
        QTest::newRow("menu Beenden by mouse") << "menu" << true;
        QTest::newRow("Alt+B") << "Alt+B" << true;
        QTest::newRow("Yes to the congratulation") << "yes" << true;
        QTest::newRow("window system close request") << "close" << true;
        QTest::newRow("third NEIN") << "nein" << false;
    }

    void everyWayOutEndsTheProgram()
    {
        QFETCH(QString, way);
        QFETCH(bool, closeHandlerRuns);
        // Set up before the test starts, so that it sees the start window's showing; a count of 1
        // at the end means that the window did not come back.
        ShowCounter startWindowShown(WidgetOf(Form3));
        QStringList order;
        // Adds its entry only when the original handler has returned, so the order compared at the
        // end proves that the handler had unwound before the main loop ended.
        Form3->Button1->OnClick = [&order, original = Form3->Button1->OnClick] {
            original();
            order << "OK handler returned";
        };

        Script script;
        StartTheTest(script);
        if (way == "menu") {
            script.Do("click Beenden", [] { ClickMenu(WidgetOf(Form1), "&Beenden"); });
        } else if (way == "Alt+B") {
            script.Do("Alt+B", [] { Type(WidgetOf(Form1), "Alt+B"); });
        } else if (way == "yes") {
            script.Do("focus Ja and press it", [] {
                // This only moves the focus; the Return after it presses the focused button.
                Type(WidgetOf(Form1), "m");
                Type(WidgetOf(Form1), "Return");
            });
            script.AnswerBox(Congratulation, Qt::Key_Return);
        } else if (way == "close") {
            script.Do("close request", [] { WidgetOf(Form1)->windowHandle()->close(); });
        } else {
            PressNeinToTheEnd(script, [] { Click(WidgetOf(Form1->Button2)); });
        }
        QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure()));
        order << "main loop ended"; // where every Qt version agrees: when it has returned

        QVERIFY(ui::Application->Terminated());
        QCOMPARE(startWindowShown.count, 1);
        QCOMPARE(closes.size(), std::size_t(closeHandlerRuns ? 1 : 0));
        QCOMPARE(order, QStringList({ "OK handler returned", "main loop ended" }));
    }
};

GRUEBELCHECK_TEST_MAIN(tst_TestWindow)
#include "tst_testwindow.moc"
