// Keys typed ahead: a burst of keys that is already queued for the test window when a message
// box opens goes to the box, in order and once, so that nothing typed is lost.

#include "support/Program.h"
#include "support/TestMain.h"

#include <QKeyEvent>
#include <QWindow>

using namespace testing;

namespace {

// Queues presses and releases of the keys for the window at once, behind the events already
// waiting, as a fast typist's keys wait for a window that has not taken the focus yet.
void QueueBurst(QWindow* window, const QStringList& keys)
{
    static const QMap<QString, std::pair<int, QString>> named {
        { "Return", { Qt::Key_Return, "\r" } },
        { "Escape", { Qt::Key_Escape, "\x1b" } },
    };
    for (const QString& name : keys) {
        auto [key, text] = named.value(name, { Qt::Key_A + name.at(0).toUpper().unicode() - 'A', name });
        QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    }
}

} // namespace

class tst_TypeAhead : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { CreateWindows(*ui::Application); }

    void burstReachesTheBoxes_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<bool>("jaFocused");

        QTest::newRow("x Return, three times") << QStringList { "x", "Return", "x", "Return", "x", "Return" }
                                               << QStringList { Refusal, Refusal, Refusal } << false << false;
        QTest::newRow("n Return Return, twice")
            << QStringList { "n", "Return", "Return", "n", "Return", "Return" }
            << QStringList { FirstNo, SecondNo, FirstNo, SecondNo } << false << false;
        QTest::newRow("n Return Return, three times: the end")
            << QStringList { "n", "Return", "Return", "n", "Return", "Return", "n", "Return", "Return" }
            << QStringList { FirstNo, SecondNo, FirstNo, SecondNo, LastNo } << true << false;
        QTest::newRow("m Return, then Escape for No")
            << QStringList { "m", "Return", "Escape" } << QStringList { Congratulation } << false << true;
    }

    void burstReachesTheBoxes()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, boxes);
        QFETCH(bool, ends);
        QFETCH(bool, jaFocused);

        BoxWatch watch;
        Script script;
        StartTheTest(script);
        script.Do("type the burst", [&] { QueueBurst(WidgetOf(Form1)->windowHandle(), keys); });
        if (ends) {
            // Nothing to wait for but the end; a box left open fails the step.
            script.WaitFor("the program to end", [] { return false; });
        } else {
            script.WaitFor("every box answered",
                           [&] { return watch.shown.size() >= boxes.size() && ActiveBox() == nullptr; });
            script.Do("look, then end", [&] {
                QVERIFY(TestWindowRuns());
                QCOMPARE(Form1->Button1->Focused(), jaFocused);
                Type(WidgetOf(Form1), "Alt+B");
            });
        }
        const bool finished = RunToTheEnd(script);
        QVERIFY2(ends ? script.Failure().isEmpty() : finished, qPrintable(script.Failure()));
        QVERIFY(ui::Application->Terminated());
        QCOMPARE(watch.shown, boxes);
    }

    // Keys that reach a box after the Return that closes it, while its run winds up, are held
    // for that box; the box is gone when they are delivered, and they go on to the test window.
    void keysForABoxThatClosedGoOn()
    {
        BoxWatch watch;
        Script script;
        StartTheTest(script);
        script.Do("x", [] { QueueBurst(WidgetOf(Form1)->windowHandle(), { "x" }); });
        script.WaitFor("the box", [] { return ActiveBox() != nullptr; });
        const QStringList keys { "Return", "x", "Return" };
        script.Do("Return, x, Return at the box", [keys] { QueueBurst(ActiveBox()->windowHandle(), keys); });
        script.WaitFor("every box answered",
                       [&] { return watch.shown.size() >= 2 && ActiveBox() == nullptr; });
        script.Do("end", [] { Type(WidgetOf(Form1), "Alt+B"); });
        QVERIFY2(RunToTheEnd(script), qPrintable(script.Failure()));
        QCOMPARE(watch.shown, (QStringList { Refusal, Refusal }));
    }
};

GRUEBELCHECK_TEST_MAIN(tst_TypeAhead)
#include "tst_typeahead.moc"
