/*
 * Plays queued steps against a running program from a repeating timer, so that tests can act
 * inside modal runs. Steps are appended first, then Start begins polling; Poll tests the current
 * step's condition and, once it holds, hands the action to a zero-delay timer. m_next, m_acting
 * and m_waitedMs carry the progress between ticks, and the first text put in m_failure stays and
 * stops the script. The free functions find the window concerned and send it input.
 */
#include "Script.h"

#include "platform/Application.h"
#include "platform/qt/QtParts.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

namespace testing {

namespace {
constexpr int PollMs = 2;

// Child widgets usually have no window handle of their own, so input goes to the top level's; that
// is null until the native window has been created.
QWindow* WindowOf(QWidget* widget)
{
    QWidget* top = widget->window();
    return top->windowHandle();
}
} // namespace

Script::Script(int stepTimeoutMs)
    : m_timeoutMs(stepTimeoutMs)
{
    m_poll.setInterval(PollMs);
    connect(&m_poll, &QTimer::timeout, this, &Script::Poll);
}

Script& Script::Then(QString what, std::function<bool()> ready, std::function<void()> act)
{
    m_steps.push_back({ std::move(what), std::move(ready), std::move(act) });
    return *this;
}

Script& Script::Do(QString what, std::function<void()> act)
{
    // Ready at once, yet it may run before the previous action has returned, inside a modal run
    // which that action opened.
    const auto now = [] { return true; };
    return Then(std::move(what), now, std::move(act));
}

Script& Script::WaitFor(QString what, std::function<bool()> ready)
{
    return Then(std::move(what), std::move(ready), [] {});
}

Script& Script::AnswerBox(int key)
{
    return Then(
        QStringLiteral("a message box"), [] { return ActiveBox() != nullptr; },
        [this, key] {
            QWidget* box = ActiveBox();
            // Read before the key is sent, since the key may close the box.
            m_boxes << BoxText(box);
            Key(box, key);
        });
}

Script& Script::AnswerBox(const QString& text, int key)
{
    return Then(
        QStringLiteral("the message box \"%1\"").arg(text), [] { return ActiveBox() != nullptr; },
        [this, text, key] {
            QWidget* box = ActiveBox();
            m_boxes << BoxText(box);
            if (BoxText(box) != text && m_failure.isEmpty())
                m_failure = QStringLiteral("expected box \"%1\", got \"%2\"").arg(text, BoxText(box));
            Key(box, key);
        });
}

void Script::Start()
{
    m_poll.start();
}

void Script::Poll()
{
    if (m_acting || !m_failure.isEmpty() || m_next >= m_steps.size()) {
        if (!m_acting)
            m_poll.stop();
        return;
    }
    Step& step = m_steps[m_next];
    if (!step.ready()) {
        m_waitedMs += PollMs;
        // Waiting is counted in ticks, not clock time: with 5000 ms, 2500 unready polls reach
        // exactly 5000 and the next one fails.
        if (m_waitedMs > m_timeoutMs) {
            m_failure = QStringLiteral("timed out waiting for %1 (step %2)").arg(step.what).arg(m_next + 1);
            m_poll.stop();
            // Unwind whatever modal run the program is waiting in.
            ui::Application->Terminate();
        }
        return;
    }
    m_waitedMs = 0;
    // Advanced before the action runs, so polls made inside its modal run look at the following
    // step.
    ++m_next;
    // The action runs from a timer of its own: it may open a modal run, inside which this
    // poll has to go on, and a timer is never fired again while it is still being handled.
    m_acting = true;
    QTimer::singleShot(0, this, [this, act = step.act, what = step.what] {
        // Cleared before the call: if the action opens a box, it returns only after a later step
        // has answered it.
        m_acting = false;
        act();
        // Actions can nest; the inner one returns first, so its name is the one kept.
        if (QTest::currentTestFailed() && m_failure.isEmpty()) {
            // A check inside the step failed: stop here and let the program unwind.
            m_failure = QStringLiteral("a check failed in \"%1\"").arg(what);
            m_poll.stop();
            ui::Application->Terminate();
        }
    });
}

bool RunToTheEnd(Script& script)
{
    script.Start();
    ui::Application->Run();
    return script.Finished();
}

void Settle()
{
    for (int pass = 0; pass < 8; ++pass)
        QCoreApplication::processEvents();
}

bool IsBox(const QWidget* window)
{
    return ui::qt::IsAlert(window);
}

QString BoxText(const QWidget* box)
{
    return box->accessibleDescription();
}

QWidget* ActiveBox()
{
    QWidget* box = QApplication::activeModalWidget();
    return IsBox(box) && box->isVisible() ? box : nullptr;
}

QWidget* InputWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void Key(QWidget* window, int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(WindowOf(window), Qt::Key(key), modifiers);
}

void Char(QWidget* window, char character, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(WindowOf(window), character, modifiers);
}

void Click(QWidget* widget, QPoint at)
{
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    QWindow* window = WindowOf(widget);
    // The window expects its own coordinates: point (10, 5) of a child at (24, 72) becomes (34,
    // 77).
    const QPoint inWindow = widget->mapTo(widget->window(), at);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inWindow);
}

void MoveMouse(QWidget* widget, QPoint at)
{
    QTest::mouseMove(WindowOf(widget), widget->mapTo(widget->window(), at));
}

} // namespace testing
