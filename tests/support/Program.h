#pragma once

// Driving the program's own windows in tests: start-up as main() does it, the countdown,
// and typing as a person would.

#include "Native.h"
#include "Script.h"

#include "app/Roster.h"
#include "platform/Application.h"
#include "platform/Timer.h"
#include "platform/qt/TestHooks.h"
#include "windows/AboutWindow.h"
#include "windows/StartWindow.h"
#include "windows/TestWindow.h"

#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QTimerEvent>

namespace testing {

// One tick of a timer, delivered as the event loop delivers it; a stopped timer gives none.
inline bool Tick(ui::TTimer* timer)
{
    return ui::qt::DeliverTick(*timer);
}

// Counts how often a window is shown.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget* window) { window->installEventFilter(this); }
    int count { 0 };

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++count;
        return false;
    }
};

inline bool TestWindowRuns()
{
    return QApplication::activeModalWidget() == WidgetOf(Form1);
}

// The steps a person takes to reach the test: wait out the countdown and press Enter.
inline void StartTheTest(Script& script)
{
    script.WaitFor("the start window", [] { return WidgetOf(Form3)->isActiveWindow(); });
    script.Do("count down and press Enter", [] {
        for (int i = 0; i < 10; ++i)
            Tick(Form3->Timer1);
        Key(WidgetOf(Form3), Qt::Key_Return);
    });
    script.WaitFor("the test window", [] { return TestWindowRuns() && WidgetOf(Form1)->isActiveWindow(); });
}

// Types one key given by name: a single character as typed ("m", "M"), or a key name with
// optional modifiers ("Return", "Alt+I", "Ctrl+X").
inline void Type(QWidget* window, const QString& typed)
{
    if (typed.size() == 1) {
        const char character = typed.at(0).toLatin1();
        const bool upper = QChar(character).isUpper();
        Char(window, character, upper ? Qt::ShiftModifier : Qt::NoModifier);
        return;
    }
    Qt::KeyboardModifiers modifiers;
    QString name = typed;
    if (name.startsWith("Alt+")) {
        modifiers |= Qt::AltModifier;
        name.remove(0, 4);
    } else if (name.startsWith("Ctrl+")) {
        modifiers |= Qt::ControlModifier;
        name.remove(0, 5);
    }
    static const QMap<QString, int> keys {
        { "Return", Qt::Key_Return }, { "Escape", Qt::Key_Escape }, { "Space", Qt::Key_Space },
        { "Tab", Qt::Key_Tab },       { "Right", Qt::Key_Right },   { "F5", Qt::Key_F5 },
    };
    const int key = name.size() == 1 ? Qt::Key_A + (name.at(0).toUpper().unicode() - 'A') : keys.value(name);
    Key(window, key, modifiers);
}

// Clicks a command of a window's menu bar, by caption.
inline void ClickMenu(QWidget* window, const QString& caption)
{
    auto* bar = window->findChild<QMenuBar*>();
    for (QAction* action : bar->actions()) {
        if (action->text() == caption)
            Click(bar, bar->actionGeometry(action).center());
    }
}

inline const QString Refusal = QStringLiteral("Diese Taste tut leider nicht!");
inline const QString FirstNo = QStringLiteral("Das dachte ich mir!");
inline const QString SecondNo = QStringLiteral("Sie haben den Grübelcheck nicht bestanden!");
inline const QString LastNo
    = QStringLiteral("Es hat keinen Zweck. Geben Sie es auf! Sie sind einfach zu dumm!");
inline const QString Congratulation = QStringLiteral(
    "Herzlichen Glückwunsch! Sie haben den Grübelcheck bestanden! Wollen Sie ihn jetzt beenden?");

// Presses NEIN by `press` up to the third time, which ends the program, answering each box it
// draws with Enter; `pressed` counts the presses made before. `between` runs after each press
// that leaves the test going.
inline void PressNeinToTheEnd(Script& script, const std::function<void()>& press, int pressed = 0,
                              const std::function<void()>& between = {})
{
    for (; pressed < 2; ++pressed) {
        script.Do("press NEIN", press);
        script.AnswerBox(FirstNo, Qt::Key_Return).AnswerBox(SecondNo, Qt::Key_Return);
        if (between)
            script.Do("between the presses", between);
    }
    script.Do("press NEIN the third time", press);
    script.AnswerBox(LastNo, Qt::Key_Return);
}

} // namespace testing
