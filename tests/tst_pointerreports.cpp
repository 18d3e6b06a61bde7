// Pointer reports: a resting pointer that comes to lie over a control is a movement over it,
// and a press where no movement was reported first is preceded by one.

#include "support/Script.h"
#include "support/TestForm.h"
#include "support/TestMain.h"

#include "platform/Button.h"

#include <QPointingDevice>
#include <QWindow>

using namespace ui;
using testing::Part;
using testing::Settle;

namespace {

// The tests rest the pointer somewhere, change what lies beneath it, let the event loop turn and
// count the calls of the button's OnMouseMove. One form carries that button, a second serves to
// cover it. Handlers and tests share the counters and flags of the test class, which init() resets
// before every row. RestAt() clears the movement count once more, so that only the reports caused
// by the change under test remain.
const TFormDesign OwnerDesign {
    .Name = "Owner",
    .Caption = "Besitzer",
    .Left = 100,
    .Top = 100,
    .ClientWidth = 300,
    .ClientHeight = 200,
    .BorderStyle = bsSingle,
    .Components = {
        { .Name = "Target", .Kind = TKind::Button, .Left = 40, .Top = 40, .Width = 60, .Height = 30, .Caption = "Ziel",
          .TabStop = false },
    },
};

// Its middle is (60, 40), the offset used to centre it on the button. Without a border, no frame
// shifts that point.
const TFormDesign CoverDesign {
    .Name = "Cover",
    .Caption = "Decke",
    .ClientWidth = 120,
    .ClientHeight = 80,
    .BorderStyle = bsNone,
    .Components = {},
};

using TOwner = testing::TDesigned<OwnerDesign>;
using TCover = testing::TDesigned<CoverDesign>;

} // namespace

class tst_PointerReports : public QObject {
    Q_OBJECT

    TOwner* Owner { nullptr };
    TCover* Cover { nullptr };
    TButton* Target { nullptr };
    // Counts since the last reset, which comes after the pointer has been placed and its own
    // movement reported.
    int moves { 0 };
    int clicks { 0 };
    // True while the movement handler runs, so a second entry can be recognised.
    bool inHandler { false };
    // Stays true once a handler was entered inside itself, until init() clears it.
    bool nested { false };
    bool jumps { false };

    // A widget has no window handle before its native window exists, so this is for use once the
    // form has been shown.
    QWindow* Window() const { return WidgetOf(Owner)->windowHandle(); }
    // A point of the target, in the window's coordinates.
    QPoint InWindow(QPoint inTarget) const { return WidgetOf(Target)->mapTo(WidgetOf(Owner), inTarget); }
    QPoint TargetCentre() const { return InWindow(WidgetOf(Target)->rect().center()); }
    // The button is 30 high, so a point 80 below its centre is clear of it, and moving the button
    // down by 80 puts its centre exactly there.
    QPoint Beside() const { return TargetCentre() + QPoint(0, 80); }

    // Rests the pointer at a point of the window, and forgets what that movement reported.
    void RestAt(QPoint inWindow)
    {
        // The movement must be delivered before the count is cleared, or its report would be taken
        // for one caused by the test.
        QTest::mouseMove(Window(), inWindow);
        Settle();
        moves = 0;
    }

private Q_SLOTS:
    void initTestCase()
    {
        Application->CreateForm(Owner);
        Application->CreateForm(Cover);
        Target = Part<TButton>(Owner, "Target");
        Target->OnClick = [this] { ++clicks; };
        Owner->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(Owner)));
    }

    // The pointer is parked at (5, 5), outside the button, and only after the button is back in
    // place and jumping is off. A report left over from the previous row can therefore neither
    // move the button nor count.
    void init()
    {
        // Installed for every row, because reportComesThroughTheEventLoop() puts its own handler
        // here.
        Target->OnMouseMove = [this] {
            // Read before the flag is set, otherwise every call would count as nested.
            nested = nested || inHandler;
            inHandler = true;
            ++moves;
            // The step is 60 + 10 = 70 pixels, more than the button's width, so no point of its
            // old place is still covered.
            if (jumps) // out of the pointer's way, as the test window's Ja button does
                Target->SetLeft(Target->Left() + Target->Width() + 10);
            inHandler = false;
        };
        Cover->Hide();
        Owner->Show();
        Target->SetBounds(40, 40, 60, 30);
        Target->SetVisible(true);
        jumps = false;
        nested = false;
        Settle();
        RestAt(QPoint(5, 5));
        clicks = 0;
    }

    // A change that leaves the button under the pointer expects one report, however many steps it
    // took. Otherwise none is expected.
    void restingPointer_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("expected");
        QTest::newRow("control moved under the pointer") << "move under" << 1;
        QTest::newRow("control moved away from the pointer") << "move away" << 0;
        QTest::newRow("control moved and still under the pointer") << "nudge" << 1;
        QTest::newRow("control grown to reach the pointer") << "grow" << 1;
        QTest::newRow("control shown under the pointer") << "show control" << 1;
        QTest::newRow("several changes before the loop turns") << "move twice" << 1;
        QTest::newRow("window shown over the pointer") << "show window" << 1;
        QTest::newRow("covering window hidden") << "uncover" << 1;
        QTest::newRow("covering window shown") << "cover" << 0;
        QTest::newRow("nothing changed") << "none" << 0;
    }

    void restingPointer()
    {
        QFETCH(QString, change);
        QFETCH(int, expected);
        // Both points are taken before the change, since they are computed from the button and
        // would move along with it.
        const QPoint centre = TargetCentre();
        const QPoint beside = Beside();
        // At 120 by 80, centred on the button's middle, the cover hides the 60 by 30 button
        // completely.
        auto placeCover = [&] {
            Cover->Show();
            WidgetOf(Cover)->move(WidgetOf(Owner)->mapToGlobal(centre) - QPoint(60, 40));
            QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(Cover)));
        };

        if (change == "move under") {
            RestAt(beside);
            Target->SetTop(Target->Top() + 80);
        } else if (change == "move away") {
            RestAt(centre);
            Target->SetTop(Target->Top() + 80);
        } else if (change == "nudge") {
            RestAt(centre);
            Target->SetLeft(Target->Left() + 2);
        } else if (change == "grow") {
            RestAt(beside);
            // The pointer rests 94 pixels below the button's top edge, and the new height of 120
            // reaches past it.
            Target->SetBounds(Target->Left(), Target->Top(), Target->Width(), Target->Height() + 90);
        } else if (change == "show control") {
            // Hidden first, so that the pointer comes to rest on the bare form.
            Target->SetVisible(false);
            RestAt(centre);
            Target->SetVisible(true);
        } else if (change == "move twice") {
            RestAt(beside);
            Target->SetTop(Target->Top() + 79);
            Target->SetTop(Target->Top() + 1);
        } else if (change == "show window") {
            RestAt(centre);
            // The hiding is settled by itself, so that showing the window is the only change left
            // to report.
            Owner->Hide();
            Settle();
            Owner->Show();
        } else if (change == "uncover") {
            placeCover();
            // The pointer is sent to the cover's middle, which lies over the button's, so hiding
            // the cover leaves it above the button.
            QTest::mouseMove(WidgetOf(Cover)->windowHandle(), QPoint(60, 40));
            Settle();
            moves = 0;
            Cover->Hide();
        } else if (change == "cover") {
            RestAt(centre);
            placeCover();
        } else {
            RestAt(centre);
            // A repaint changes no geometry and must not count as a movement.
            WidgetOf(Owner)->update();
        }
        QCOMPARE(moves, 0); // nothing arrives before the event loop turns
        Settle();
        QCOMPARE(moves, expected);
        QVERIFY(!nested);
    }

    // The pointer causes the first report. Calls one and two each shift the button by a pixel and
    // so cause another, the third shifts nothing, and the count ends at 3.
    void reportComesThroughTheEventLoop()
    {
        // A handler that moves its control a little, so that it stays under the pointer,
        // hears of it after it has returned, never inside itself.
        Target->OnMouseMove = [this, original = Target->OnMouseMove] {
            nested = nested || inHandler;
            inHandler = true;
            ++moves;
            if (moves < 3)
                Target->SetLeft(Target->Left() + 1);
            inHandler = false;
        };
        RestAt(Beside());
        QTest::mouseMove(Window(), TargetCentre());
        Settle();
        QCOMPARE(moves, 3);
        QVERIFY(!nested);
    }

    // Every row expects one movement ahead of the press. If that movement makes the button jump
    // away, the press misses it and no click follows.
    void pressWithoutMovement_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("jumps");
        QTest::addColumn<int>("expectedMoves");
        QTest::addColumn<int>("expectedClicks");
        QTest::newRow("mouse press, control stays") << "mouse" << false << 1 << 1;
        QTest::newRow("mouse press, control jumps away") << "mouse" << true << 1 << 0;
        QTest::newRow("press handed straight to the window, control stays") << "direct" << false << 1 << 1;
        QTest::newRow("press handed straight to the window, control jumps away")
            << "direct" << true << 1 << 0;
        QTest::newRow("touch tap, control stays") << "touch" << false << 1 << 1;
        QTest::newRow("touch tap, control jumps away") << "touch" << true << 1 << 0;
    }

    void pressWithoutMovement()
    {
        QFETCH(QString, input);
        QFETCH(bool, jumps);
        QFETCH(int, expectedMoves);
        QFETCH(int, expectedClicks);
        // The fetched local hides the member of the same name, and the handler reads the member.
        this->jumps = jumps;
        // Kept for the whole click, as press and release must hit the same point even if the
        // button has moved in between.
        const QPoint centre = TargetCentre();
        if (input == "mouse") {
            QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, centre);
        } else if (input == "direct") {
            // As from a pointer that another program placed: the window hears only the press.
            const QPointF global = Window()->mapToGlobal(centre);
            QMouseEvent press(QEvent::MouseButtonPress, centre, centre, global, Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(Window(), &press);
            // The second button argument is the state after the event: left held for the press,
            // none for the release.
            QMouseEvent release(QEvent::MouseButtonRelease, centre, centre, global, Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(Window(), &release);
        } else {
            // Static, so both touch rows share one device.
            static QPointingDevice* touchScreen = QTest::createTouchDevice();
            // The temporary sequence sends its points when it is destroyed at the end of the
            // statement, so the press is delivered before the release begins.
            QTest::touchEvent(Window(), touchScreen).press(0, centre, Window());
            QTest::touchEvent(Window(), touchScreen).release(0, centre, Window());
        }
        Settle();
        QCOMPARE(moves, expectedMoves);
        QCOMPARE(clicks, expectedClicks);
    }
};

GRUEBELCHECK_TEST_MAIN(tst_PointerReports)
#include "tst_pointerreports.moc"
