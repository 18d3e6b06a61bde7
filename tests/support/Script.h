#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

namespace testing {

// Acts from inside modal runs, as a person at the keyboard would: each step waits for its
// condition, then acts. A step that waits longer than the timeout fails the script and
// terminates the application, so that every modal run unwinds and the test can report.
class Script : public QObject {
public:
    explicit Script(int stepTimeoutMs = 5000);

    Script& Then(QString what, std::function<bool()> ready, std::function<void()> act);
    Script& Do(QString what, std::function<void()> act);
    Script& WaitFor(QString what, std::function<bool()> ready);

    // Waits for a message box, records its text and presses the key in it.
    Script& AnswerBox(int key);
    // As AnswerBox, checking the text first.
    Script& AnswerBox(const QString& text, int key);

    void Start();

    bool Finished() const { return m_next == m_steps.size() && m_failure.isEmpty(); }
    const QString& Failure() const { return m_failure; }
    const QStringList& Boxes() const { return m_boxes; }

private:
    struct Step {
        QString what;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    void Poll();

    std::vector<Step> m_steps;
    std::size_t m_next { 0 };
    bool m_acting { false };
    QTimer m_poll;
    int m_waitedMs { 0 };
    int m_timeoutMs;
    QString m_failure;
    QStringList m_boxes;
};

// Whether a window is a message box, and the text it was given (its lines may be wrapped).
bool IsBox(const QWidget* window);
QString BoxText(const QWidget* box);

// Records the text of every message box as it is shown, however briefly.
class BoxWatch : public QObject {
public:
    BoxWatch() { qApp->installEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Show && receiver->isWidgetType()
            && IsBox(static_cast<QWidget*>(receiver)))
            shown << BoxText(static_cast<QWidget*>(receiver));
        return false;
    }
};

// Starts the script, runs the application's main loop until the program ends, and says
// whether the script went through: QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure())).
bool RunToTheEnd(Script& script);

// Enough passes of the event loop for a pointer report and the reports that the handler's own
// changes (a jump) cause in turn.
void Settle();

// The message box that runs modally now and is shown, if any.
QWidget* ActiveBox();
// The window that takes input now: the top modal window, else the active one.
QWidget* InputWindow();

// Input through the window system's path, so that it reaches the focused control as real
// input would, passing the form's key routing and the toolkit's modality.
void Key(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void Char(QWidget* window, char character, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void Click(QWidget* widget, QPoint at = QPoint(-1, -1));
void MoveMouse(QWidget* widget, QPoint at);

} // namespace testing
