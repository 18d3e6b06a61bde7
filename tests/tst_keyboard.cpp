// How keys reach a window: focus moves, Enter, accelerators, menus, the key filter, the
// focused control.

#include "support/Script.h"
#include "support/TestForm.h"
#include "support/TestMain.h"

#include "platform/Button.h"
#include "platform/Menu.h"

#include <QApplication>

using namespace ui;
using testing::Part;

namespace {

const TFont Tahoma11 { .Name = "Tahoma", .Height = 11 };

// The routing rows depend on these details. Alpha and Delta are the two enabled tab stops; Beta is
// disabled, and Gamma can be focused but is skipped by Tab and has no accelerator. Beta and the
// menu's Ende share the letter E, so that a disabled button stands in front of a menu command.
// KeyPreview lets OnKeyPress see the keys.
const TFormDesign KeysDesign {
    .Name = "Keys",
    .Caption = "Tasten",
    .ClientWidth = 400,
    .ClientHeight = 120,
    .KeyPreview = true,
    .Menu = "Menu",
    .Components = {
        { .Name = "Menu", .Kind = TKind::MainMenu },
        { .Name = "Info", .Kind = TKind::MenuItem, .Parent = "Menu", .Caption = "&Info" },
        { .Name = "Ende", .Kind = TKind::MenuItem, .Parent = "Menu", .Caption = "&Ende" },
        // Declared first, last in the tab order: Tab follows TabOrder, not the declaration.
        { .Name = "Delta", .Kind = TKind::Button, .Left = 272, .Top = 8, .Width = 80, .Height = 25, .Caption = "&Delta",
          .Font = Tahoma11, .TabOrder = 3 },
        { .Name = "Alpha", .Kind = TKind::Button, .Left = 8, .Top = 8, .Width = 80, .Height = 25, .Caption = "&Alpha",
          .Font = Tahoma11, .TabOrder = 0 },
        { .Name = "Beta", .Kind = TKind::Button, .Left = 96, .Top = 8, .Width = 80, .Height = 25, .Caption = "B&eta",
          .Font = Tahoma11, .Enabled = false, .TabOrder = 1 },
        { .Name = "Gamma", .Kind = TKind::Button, .Left = 184, .Top = 8, .Width = 80, .Height = 25, .Caption = "Gamma",
          .Font = Tahoma11, .TabOrder = 2, .TabStop = false },
    },
};

// KeyPreview is left out on purpose of the tests below, and the one button is no tab stop but has
// the accelerator N.
const TFormDesign NoStopsDesign {
    .Name = "NoStops",
    .Caption = "Ohne Tabstopps",
    .ClientWidth = 200,
    .ClientHeight = 60,
    .Components = {
        { .Name = "Only", .Kind = TKind::Button, .Left = 8, .Top = 8, .Width = 80, .Height = 25, .Caption = "&Nur",
          .TabStop = false },
    },
};

using TKeys = testing::TDesigned<KeysDesign>;
using TNoStops = testing::TDesigned<NoStopsDesign>;

// FocusName and the click handlers go by this list; a button of the design missing here would show
// up as "?" when focused.
const char* const ButtonNames[] = { "Alpha", "Beta", "Gamma", "Delta" };

} // namespace

// One window serves the routing rows. Its handlers write what reached them into the log, so a row
// can check in one comparison who got the key, in which order, and that nobody else did.
class tst_Keyboard : public QObject {
    Q_OBJECT

    TKeys* Keys { nullptr };
    // Entries read "click Alpha", "menu Info" or "key 13". It is cleared after the focus is set
    // up, so that it holds the effects of the tested input alone.
    QStringList log;

    // Empty when no widget has the focus, "?" when one has it that is not among the four buttons.
    // The rows use the empty name for an unfocused window.
    QString FocusName() const
    {
        const QWidget* focus = QApplication::focusWidget();
        for (const char* name : ButtonNames) {
            if (WidgetOf(Part<TButton>(Keys, name)) == focus)
                return QString::fromLatin1(name);
        }
        return focus ? QStringLiteral("?") : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        Application->CreateForm(Keys);
        // The name is captured by value: it points to a string literal, which outlives the loop,
        // while the loop variable does not.
        for (const char* name : ButtonNames)
            Part<TButton>(Keys, name)->OnClick
                = [this, name] { log << QStringLiteral("click %1").arg(name); };
        for (const char* name : { "Info", "Ende" })
            Part<TMenuItem>(Keys, name)->OnClick
                = [this, name] { log << QStringLiteral("menu %1").arg(name); };
        // The character arrives by reference, but the handler leaves it unchanged and logs its
        // code, so "e" gives "key 101".
        Keys->OnKeyPress = [this](char32_t& key) { log << QStringLiteral("key %1").arg(uint(key)); };
        Keys->Show();
        // Qt reports no focus widget while the application has no active window, so the tests must
        // not start before this one is active.
        QVERIFY(QTest::qWaitForWindowActive(WidgetOf(Keys)));
    }

    // Relies on running first, before other tests move the focus; Qt Test calls the slots in the
    // order of their declaration. Alpha has TabOrder 0, although Delta is declared before it.
    void firstEnabledTabStopHasTheFocusWhenTheWindowOpens()
    {
        QCOMPARE(FocusName(), QStringLiteral("Alpha"));
    }

    void routing_data()
    {
        // An empty name means that the focus is taken away before the key is sent.
        QTest::addColumn<QString>("focus");
        // Left at 0 in the rows that give a character.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("character"); // typed through the character, when given
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("focusAfter");

        const int none = Qt::NoModifier;
        const int alt = Qt::AltModifier;
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        using L = QStringList;

        // From Alpha at 0, Beta at 1 is disabled and Gamma at 2 is no tab stop, which leaves Delta
        // at 3.
        QTest::newRow("Tab skips disabled and non-tab-stop buttons")
            << "Alpha" << int(Qt::Key_Tab) << "" << none << L {} << "Delta";
        QTest::newRow("Tab wraps round") << "Delta" << int(Qt::Key_Tab) << "" << none << L {} << "Alpha";
        QTest::newRow("Shift+Tab goes back")
            << "Delta" << int(Qt::Key_Backtab) << "" << shift << L {} << "Alpha";
        // Gamma is outside the tab chain, so Tab starts at the first stop, Alpha, and not at
        // Delta, which follows Gamma in TabOrder.
        QTest::newRow("Tab from a button that is no tab stop")
            << "Gamma" << int(Qt::Key_Tab) << "" << none << L {} << "Alpha";
        QTest::newRow("arrow moves between tab stops")
            << "Alpha" << int(Qt::Key_Right) << "" << none << L {} << "Delta";
        // No "key 13" is expected: Enter on a focused button does not pass the filter, unlike
        // Space further down.
        QTest::newRow("Enter presses the focused button")
            << "Alpha" << int(Qt::Key_Return) << "" << none << L { "click Alpha" } << "Alpha";
        QTest::newRow("keypad Enter presses the focused button")
            << "Gamma" << int(Qt::Key_Enter) << "" << none << L { "click Gamma" } << "Gamma";
        QTest::newRow("Enter without a focused button types CR")
            << "" << int(Qt::Key_Return) << "" << none << L { "key 13" } << "";
        QTest::newRow("Shift+Enter types CR")
            << "Alpha" << int(Qt::Key_Return) << "" << shift << L { "key 13" } << "Alpha";
        QTest::newRow("Escape without a focused button")
            << "" << int(Qt::Key_Escape) << "" << none << L { "key 27" } << "";
        QTest::newRow("Escape with a focused button")
            << "Alpha" << int(Qt::Key_Escape) << "" << none << L { "key 27" } << "Alpha";
        // The accelerator clicks without moving the focus to the clicked button, and the letter
        // does not reach the filter.
        QTest::newRow("accelerator letter") << "Gamma" << 0 << "a" << none << L { "click Alpha" } << "Gamma";
        QTest::newRow("accelerator in upper case") << "" << 0 << "A" << shift << L { "click Alpha" } << "";
        QTest::newRow("accelerator with Alt")
            << "Alpha" << int(Qt::Key_D) << "" << alt << L { "click Delta" } << "Alpha";
        // Beta is disabled, so its letter goes on to the filter. Ende has the same letter but
        // answers to it with Alt alone.
        QTest::newRow("accelerator of a disabled button types")
            << "Alpha" << 0 << "e" << none << L { "key 101" } << "Alpha";
        QTest::newRow("Alt+letter chooses the menu command")
            << "Alpha" << int(Qt::Key_I) << "" << alt << L { "menu Info" } << "Alpha";
        QTest::newRow("Alt past a disabled button to the menu")
            << "Alpha" << int(Qt::Key_E) << "" << alt << L { "menu Ende" } << "Alpha";
        QTest::newRow("menu letter without Alt types")
            << "Alpha" << 0 << "i" << none << L { "key 105" } << "Alpha";
        QTest::newRow("Alt with any other letter does nothing")
            << "Alpha" << int(Qt::Key_X) << "" << alt << L {} << "Alpha";
        // N is the 14th letter, so Ctrl+N is character 14; likewise Ctrl+A is 1 and does not click
        // Alpha.
        QTest::newRow("Ctrl+letter types its control character")
            << "Alpha" << int(Qt::Key_N) << "" << ctrl << L { "key 14" } << "Alpha";
        QTest::newRow("Ctrl+accelerator is no accelerator")
            << "Gamma" << int(Qt::Key_A) << "" << ctrl << L { "key 1" } << "Gamma";
        QTest::newRow("function key types nothing")
            << "Alpha" << int(Qt::Key_F5) << "" << none << L {} << "Alpha";
        // The log's order matters: the filter sees the character before the button is pressed.
        QTest::newRow("Space: the filter, then the focused button")
            << "Gamma" << int(Qt::Key_Space) << "" << none << L { "key 32", "click Gamma" } << "Gamma";
        QTest::newRow("Space without a focused button")
            << "" << int(Qt::Key_Space) << "" << none << L { "key 32" } << "";
        QTest::newRow("Backspace types")
            << "Alpha" << int(Qt::Key_Backspace) << "" << none << L { "key 8" } << "Alpha";
    }

    void routing()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, character);
        QFETCH(int, modifiers);
        QFETCH(QStringList, expected);
        QFETCH(QString, focusAfter);

        // clearFocus leaves the window active with no focus widget, so FocusName gives the empty
        // name that the row asks for.
        if (focus.isEmpty()) {
            if (QWidget* current = QApplication::focusWidget())
                current->clearFocus();
        } else {
            Part<TButton>(Keys, focus.toStdString())->SetFocus();
        }
        // Checks the starting point, so that a failed focus change is not mistaken for wrong
        // routing.
        QCOMPARE(FocusName(), focus);
        log.clear();

        const auto mods = Qt::KeyboardModifiers(modifiers);
        // The input is addressed to the window's widget, not to the focused button. A character
        // goes in by its Latin-1 value, and just the first of the string is used.
        if (character.isEmpty())
            testing::Key(WidgetOf(Keys), key, mods);
        else
            testing::Char(WidgetOf(Keys), character.at(0).toLatin1(), mods);

        QCOMPARE(log, expected);
        QCOMPARE(FocusName(), focusAfter);
    }

    void aClickGivesAButtonTheFocusTabStopOrNot()
    {
        auto* gamma = Part<TButton>(Keys, "Gamma");
        // The focus starts elsewhere, so that it has to move for the last check to pass.
        Part<TButton>(Keys, "Alpha")->SetFocus();
        log.clear();
        testing::Click(WidgetOf(gamma));
        QCOMPARE(log, QStringList { "click Gamma" });
        QVERIFY(gamma->Focused());
    }

    void withoutKeyPreviewTheFilterSeesNothing()
    {
        TNoStops* noStops = nullptr;
        Application->CreateForm(noStops);
        int filtered = 0;
        noStops->OnKeyPress = [&](char32_t&) { ++filtered; };
        noStops->Show();
        QVERIFY(QTest::qWaitForWindowActive(WidgetOf(noStops)));
        // "x" is not the button's accelerator, so the count of 0 comes from the missing KeyPreview
        // and not from a button that took the letter.
        testing::Char(WidgetOf(noStops), 'x');
        QCOMPARE(filtered, 0);
    }

    void aWindowWithoutTabStopsKeepsTheFocusItself()
    {
        TNoStops* noStops = nullptr;
        Application->CreateForm(noStops);
        int clicks = 0;
        Part<TButton>(noStops, "Only")->OnClick = [&] { ++clicks; };
        noStops->Show();
        QVERIFY(QTest::qWaitForWindowActive(WidgetOf(noStops)));
        // The window is active by now, so null means that no control was given the focus, not that
        // Qt has no active window.
        QCOMPARE(QApplication::focusWidget(), nullptr);
        testing::Key(WidgetOf(noStops), Qt::Key_Return);
        testing::Key(WidgetOf(noStops), Qt::Key_Space);
        // With nothing focused, Enter and Space have no button to press; the accelerator below
        // still finds it.
        QCOMPARE(clicks, 0);
        testing::Char(WidgetOf(noStops), 'n');
        QCOMPARE(clicks, 1);
    }
};

GRUEBELCHECK_TEST_MAIN(tst_Keyboard)
#include "tst_keyboard.moc"
