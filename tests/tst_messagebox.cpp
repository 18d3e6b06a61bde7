// The OK and Ja/Nein message boxes: look, keys, result, place, what assistive technology sees,
// focus afterwards.

#include "support/Script.h"
#include "support/TestForm.h"
#include "support/TestMain.h"

#include "platform/Button.h"
#include "platform/Frame.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

using namespace ui;
using testing::Part;
using testing::Script;

namespace {

// Its button is no tab stop, so the window can be tested with the button focused and with no focus
// at all. KeyPreview is needed by focusReturnsWhereItWas, which opens its box from OnKeyPress.
const TFormDesign OwnerDesign {
    .Name = "Owner",
    .Caption = "Besitzer",
    .ClientWidth = 300,
    .ClientHeight = 80,
    .KeyPreview = true,
    .Components = {
        { .Name = "Ask", .Kind = TKind::Button, .Left = 8, .Top = 8, .Width = 80, .Height = 25, .Caption = "&Fragen",
          .TabStop = false },
    },
};

using TOwner = testing::TDesigned<OwnerDesign>;

// The box's buttons, left to right.
QList<QPushButton*> ButtonsOf(const QWidget& box)
{
    // findChildren gives the buttons in the order of the object tree, which says nothing about
    // their place, so they are sorted by x. That compares positions within a parent, so the
    // buttons must share one.
    QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(),
              [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
    return buttons;
}

// A copy of what a box showed, taken while it was open. The tests compare it after RunBox has
// returned, when the box itself can no longer be asked.
struct BoxLook {
    QString caption;
    QString label;
    QStringList buttons;
    // The caption of the focused button, empty if none has the focus.
    QString focused;
    QRect inside; // the label, in the box
    QRect buttonRow; // the buttons together, in the box
    int boxWidth = 0;
    int lineSpacing = 0;
    QSize labelHint;
    QRect outer; // the box with the classic frame the layer centres
    QRect workArea;
};

// Must run inside the callback of RunBox and before the first key, or it describes a box whose
// focus has already moved.
BoxLook Describe(const QWidget& box)
{
    BoxLook look;
    look.caption = box.windowTitle();
    const auto* label = box.findChild<QLabel*>();
    // Without a label just the caption is filled in; the empty label text then fails the
    // comparisons in the tests.
    if (!label)
        return look;
    look.label = label->text();
    look.inside = label->geometry();
    // A line's height at least, where a font's leading is negative.
    look.lineSpacing = std::max(label->fontMetrics().lineSpacing(), label->fontMetrics().height());
    look.labelHint = label->sizeHint();
    for (const QPushButton* button : ButtonsOf(box)) {
        look.buttons << button->text();
        // Uniting with a null rectangle gives the other one, so the first button needs no special
        // case.
        look.buttonRow |= button->geometry();
        // Asks the box for its own focus child, which does not depend on the box being the active
        // window.
        if (box.focusWidget() == button)
            look.focused = button->text();
    }
    look.boxWidth = box.width();
    // The window system here draws no frame; the layer places the box as if the classic one were
    // there, its outer corner where a window's frame goes.
    const TInsets frame = ClassicFrame(bsSingle, scaling::TDesignScale {});
    // The corner is where the box stands; the size is that of its client area plus the frame's
    // insets on both sides, as the frame is not there to be measured.
    look.outer = QRect(box.frameGeometry().topLeft(),
                       box.size() + QSize(frame.Left + frame.Right, frame.Top + frame.Bottom));
    look.workArea = box.screen()->availableGeometry();
    return look;
}

} // namespace

// MessageBox returns only when its box has been answered, so a test cannot act on the box after
// the call. RunBox therefore hands the test's callback to a script that runs while the box is
// open. The callback describes the box, then answers it, and the test checks the copied values
// afterwards.
class tst_MessageBox : public QObject {
    Q_OBJECT

    TOwner* Owner { nullptr };

    // Opens a box from the owner, lets `act` look at it and answer it, and gives the answer.
    TModalResult RunBox(const std::string& text, TMsgButtons buttons,
                        const std::function<void(QWidget&)>& act)
    {
        // The step has to be queued and started before MessageBox is called, since that call does
        // not come back until the box is answered. The callback must end by answering or closing
        // the box.
        Script script;
        script.Then(
            "a box", [] { return testing::ActiveBox() != nullptr; }, [&] { act(*testing::ActiveBox()); });
        script.Start();
        const TModalResult result = Application->MessageBox(text, buttons);
        // A script that did not finish turns the result into mrNone, which matches none of the
        // expected answers, and the warning tells which step was stuck. QVERIFY is no help here,
        // as the function returns a value.
        if (!script.Finished())
            qWarning("%s", qPrintable(script.Failure()));
        return script.Finished() ? result : mrNone;
    }

private Q_SLOTS:
    void initTestCase()
    {
        Application->CreateForm(Owner);
        Owner->Show();
        QVERIFY(QTest::qWaitForWindowActive(WidgetOf(Owner)));
    }

    void answers_data()
    {
        QTest::addColumn<int>("buttons");
        // Qt's modifiers occupy high bits that the key codes leave free, so both fit into one int:
        // Alt+N is 0x4E | 0x08000000 = 0x0800004E.
        QTest::addColumn<QList<int>>("keys"); // each a key with its modifiers
        QTest::addColumn<int>("expected");
        const int alt = int(Qt::AltModifier);
        QTest::newRow("OK by Enter") << int(mbOK) << QList<int> { Qt::Key_Return } << int(mrOk);
        // Escape gives the answer of the last button. With OK as the sole button that is mrOk, not
        // mrCancel.
        QTest::newRow("OK by Escape") << int(mbOK) << QList<int> { Qt::Key_Escape } << int(mrOk);
        QTest::newRow("OK by Space on its button") << int(mbOK) << QList<int> { Qt::Key_Space } << int(mrOk);
        QTest::newRow("Ja by Enter, the first")
            << int(mbYesNo) << QList<int> { Qt::Key_Return } << int(mrYes);
        QTest::newRow("Nein by Escape") << int(mbYesNo) << QList<int> { Qt::Key_Escape } << int(mrNo);
        QTest::newRow("Ja by j") << int(mbYesNo) << QList<int> { Qt::Key_J } << int(mrYes);
        QTest::newRow("Nein by n") << int(mbYesNo) << QList<int> { Qt::Key_N } << int(mrNo);
        QTest::newRow("Nein by Alt+N") << int(mbYesNo) << QList<int> { Qt::Key_N | alt } << int(mrNo);
        QTest::newRow("Ja by Alt+J") << int(mbYesNo) << QList<int> { Qt::Key_J | alt } << int(mrYes);
        // Enter presses the focused button, not a fixed default: after one Tab that is Nein.
        QTest::newRow("Nein by Tab and Enter")
            << int(mbYesNo) << QList<int> { Qt::Key_Tab, Qt::Key_Return } << int(mrNo);
        QTest::newRow("Nein by Right and Space")
            << int(mbYesNo) << QList<int> { Qt::Key_Right, Qt::Key_Space } << int(mrNo);
        // With two buttons the second Tab wraps back to Ja.
        QTest::newRow("Ja by Tab round and Enter")
            << int(mbYesNo) << QList<int> { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return } << int(mrYes);
        // Pressing Alt by itself must not make the box swallow the Enter that follows.
        QTest::newRow("Alt alone, then Enter")
            << int(mbYesNo) << QList<int> { Qt::Key_Alt, Qt::Key_Return } << int(mrYes);
        // X belongs to neither button, so the box has to stay open for Escape to give the answer.
        QTest::newRow("Alt+X takes nothing, then Escape")
            << int(mbYesNo) << QList<int> { Qt::Key_X | alt, Qt::Key_Escape } << int(mrNo);
    }

    void answers()
    {
        QFETCH(int, buttons);
        QFETCH(QList<int>, keys);
        QFETCH(int, expected);
        BoxLook look;
        const TModalResult result = RunBox("Eine Frage?", TMsgButtons(buttons), [&](QWidget& box) {
            look = Describe(box);
            // Just the last key of a row may answer the box; a key after that would be sent to a
            // box that is already closing. The masks take the packed int apart again: 0x0800004E
            // gives key 0x4E and Alt.
            for (const int key : keys)
                testing::Key(&box, key & ~Qt::KeyboardModifierMask,
                             Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
        });
        QCOMPARE(int(result), expected);
        QCOMPARE(look.caption, QStringLiteral("Grübelcheck"));
        QCOMPARE(look.label, QStringLiteral("Eine Frage?"));
        // The captions keep their ampersands, because text() returns them as set.
        const QStringList captions = buttons == mbOK ? QStringList { "OK" } : QStringList { "&Ja", "&Nein" };
        QCOMPARE(look.buttons, captions);
        // The look was taken before the first key, so this is the focus with which the box opens:
        // the first button, even where a row tabs on afterwards.
        QCOMPARE(look.focused, captions.front());
        // The box must no longer block the other windows once the answer is there.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void closeBoxAnswersAsTheLast_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("expected");
        QTest::newRow("OK") << int(mbOK) << int(mrOk);
        QTest::newRow("Ja/Nein") << int(mbYesNo) << int(mrNo);
    }

    void closeBoxAnswersAsTheLast()
    {
        QFETCH(int, buttons);
        QFETCH(int, expected);
        // Closing the window without a key must count as the last button, the same as Escape.
        QCOMPARE(int(RunBox("Schließen?", TMsgButtons(buttons), [](QWidget& box) { box.close(); })),
                 expected);
    }

    // The classic box: text at the top left, its lines as far apart as the font's line spacing
    // and nothing of them cut off, the buttons centred below; the whole centred on the work area.
    void looksLikeTheClassicBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("buttons");
        // The number of lines expected; -1 where it depends on the font's widths, and then at
        // least two are required.
        QTest::addColumn<int>("lines");
        QTest::newRow("one line, Ja/Nein") << "Wirklich?" << int(mbYesNo) << 1;
        QTest::newRow("three lines, OK")
            << "Erste Zeile.\nZweite Zeile, länger als die erste.\nDritte." << int(mbOK) << 3;
        // One line of 499 characters without a line break, too long to be shown unwrapped.
        QTest::newRow("wrapped") << QString(QStringLiteral("Wort ")).repeated(100).trimmed() << int(mbOK)
                                 << -1;
    }

    void looksLikeTheClassicBox()
    {
        QFETCH(QString, text);
        QFETCH(int, buttons);
        QFETCH(int, lines);
        BoxLook look;
        RunBox(text.toStdString(), TMsgButtons(buttons), [&](QWidget& box) {
            look = Describe(box);
            // Escape answers both kinds of box. The result is not looked at here, since answers
            // covers it.
            testing::Key(&box, Qt::Key_Escape);
        });
        // The label's text contains the breaks made by wrapping as line feeds, so two line feeds
        // mean three lines.
        const int shownLines = int(look.label.count(u'\n')) + 1;
        if (lines > 0)
            QCOMPARE(shownLines, lines);
        else
            QVERIFY2(shownLines >= 2, qPrintable(look.label));
        // Wrapping may turn a space into a line feed but must not lose, double or reorder a
        // character. With the line feeds turned back into spaces on both sides, the texts have to
        // be equal.
        QCOMPARE(QString(look.label).replace(u'\n', u' '), QString(text).replace(u'\n', u' '));

        // Exact, not a minimum: at a line spacing of 13, three lines make 39 pixels.
        QCOMPARE(look.inside.height(), shownLines * look.lineSpacing);
        // The label's own wish for space must fit into what it was given, or letters would be cut
        // off at the edge.
        QVERIFY2(look.labelHint.width() <= look.inside.width()
                     && look.labelHint.height() <= look.inside.height(),
                 qPrintable(QStringLiteral("text needs %1x%2, has %3x%4")
                                .arg(look.labelHint.width())
                                .arg(look.labelHint.height())
                                .arg(look.inside.width())
                                .arg(look.inside.height())));
        QCOMPARE(look.inside.topLeft(), QPoint(12, 12));
        // bottom() is the last row inside the label, so the first free row is one further down.
        QVERIFY(look.buttonRow.top() >= look.inside.bottom() + 1);
        // Columns run from 0 to the width less 1, so a box 200 wide has its middle at 99. One
        // pixel is allowed for rounding when widths are odd.
        QVERIFY(qAbs(look.buttonRow.center().x() - (look.boxWidth - 1) / 2) <= 1);
        QVERIFY(look.workArea.contains(look.outer));
        const QPoint offCentre = look.outer.center() - look.workArea.center();
        // Measured with the classic frame included, so a box centred by its client area alone
        // would be off by half the difference between the top and bottom insets.
        QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1,
                 qPrintable(QStringLiteral("off centre by %1,%2").arg(offCentre.x()).arg(offCentre.y())));
    }

    // Assistive technology finds an alert, named as the program, that reads the whole text.
    void isAnAlertForAssistiveTechnology()
    {
        // Long enough to be wrapped, and without line feeds of its own: a description taken from
        // the wrapped label would differ from it.
        const QString text
            = QStringLiteral("Herzlichen Glückwunsch! Sie haben den Grübelcheck bestanden! "
                             "Wollen Sie ihn jetzt beenden? Noch ein paar Worte, damit umbrochen "
                             "wird, was umbrochen werden kann.");
        QAccessible::Role role = QAccessible::NoRole;
        QString name;
        QString description;
        RunBox(text.toStdString(), mbYesNo, [&](QWidget& box) {
            // The values are copied out while the box is open, because the interface belongs to
            // the box. If there is none, the role stays NoRole and the comparison below fails.
            if (QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&box)) {
                role = alert->role();
                name = alert->text(QAccessible::Name);
                description = alert->text(QAccessible::Description);
            }
            testing::Key(&box, Qt::Key_Escape);
        });
        QCOMPARE(role, QAccessible::AlertMessage);
        QCOMPARE(name, QStringLiteral("Grübelcheck"));
        QCOMPARE(description, text);
        // Other windows stay windows.
        QAccessibleInterface* owner = QAccessible::queryAccessibleInterface(WidgetOf(Owner));
        // The counterpart: the role of alert must be given to the message boxes and not to an
        // ordinary window of the program.
        QVERIFY(owner);
        QVERIFY(owner->role() != QAccessible::AlertMessage);
    }

    void focusReturnsWhereItWas_data()
    {
        QTest::addColumn<bool>("buttonFocused");
        QTest::newRow("a focused button") << true;
        QTest::newRow("the window itself") << false;
    }

    void focusReturnsWhereItWas()
    {
        QFETCH(bool, buttonFocused);
        auto* ask = Part<TButton>(Owner, "Ask");
        if (buttonFocused)
            ask->SetFocus();
        else if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        // Makes sure of the starting state, as the same value is expected again after the box.
        QCOMPARE(ask->Focused(), buttonFocused);

        // The box opens from a key handler, as the program's boxes do.
        Owner->OnKeyPress = [](char32_t&) { Application->MessageBox("Diese Taste tut leider nicht!", mbOK); };
        // The box opens within the key handler, which waits in MessageBox, so the answer has to
        // come from the script's next step while that handler is still running.
        Script script;
        script.Do("type", [this] { testing::Char(WidgetOf(Owner), 'x'); });
        script.AnswerBox(QStringLiteral("Diese Taste tut leider nicht!"), Qt::Key_Return);
        script.Start();
        // Keeps handling events while it waits; the script needs them to go on.
        QTRY_VERIFY(script.Finished());
        // The owner may become active again a little after the box has closed, and until then Qt
        // reports no focus widget for it.
        QTRY_COMPARE(QApplication::activeWindow(), WidgetOf(Owner));
        QCOMPARE(ask->Focused(), buttonFocused);
        // In the unfocused case no widget at all may have gained the focus, not merely a different
        // one from the button.
        QCOMPARE(QApplication::focusWidget() == nullptr, !buttonFocused);
    }

    // Has to stay the last test: once the application is terminated, MessageBox answers at once,
    // and the tests that wait for a box would find none.
    void afterTerminationABoxClosesAtOnce()
    {
        // What the user would see: every box shown, however briefly.
        testing::BoxWatch shown;
        Application->Terminate();
        // No script stands by here, so a box that did wait would have nobody to answer it. Both
        // kinds give mrCancel, which differs from the answers that their buttons give.
        QCOMPARE(Application->MessageBox("Sie haben den Grübelcheck nicht bestanden!", mbOK), mrCancel);
        QCOMPARE(Application->MessageBox("Wirklich?", mbYesNo), mrCancel);
        // The watch was set up before Terminate, so even a box that opened and closed again within
        // the two calls would be listed.
        QCOMPARE(shown.shown, QStringList());
    }
};

GRUEBELCHECK_TEST_MAIN(tst_MessageBox)
#include "tst_messagebox.moc"
