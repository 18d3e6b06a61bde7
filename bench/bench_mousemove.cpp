// The mouse-move path: one pointer movement over the Ja button, from the window system's
// event to the button at its new place. Run with -callgrind for instruction counts.

#include "support/Program.h"
#include "support/TestMain.h"

using namespace testing;

class bench_MouseMove : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        CreateWindows(*ui::Application);
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(Form1)));
    }

    void jumpOverJa()
    {
        QWidget* ja = WidgetOf(Form1->Button1);
        const QPoint centre = ja->rect().center();
        QBENCHMARK
        {
            MoveMouse(ja, centre);
        }
        QVERIFY(Form1->Button1->Left() != 24 || Form1->Button1->Top() != 72);
    }

    void moveBesideTheButtons()
    {
        QWidget* window = WidgetOf(Form1);
        int y = 300;
        QBENCHMARK
        {
            MoveMouse(window, QPoint(700, y));
            y = y == 300 ? 301 : 300;
        }
    }
};

GRUEBELCHECK_TEST_MAIN(bench_MouseMove)
#include "bench_mousemove.moc"
