// Where each window's controls are drawn, rendered offscreen at scale 1: positions and sizes
// as the designs give them, on the classic button face.

#include "support/Program.h"
#include "support/TestMain.h"

#include <QImage>
#include <QMenuBar>

using namespace testing;

namespace {

// Compared for exact equality with QColor, so a single step in one channel already counts as
// drawing, not as face.
const QColor Face(0xD4, 0xD0, 0xC8);
const QColor White(255, 255, 255);
const QColor Shadow(0x80, 0x80, 0x80);
const QColor DarkShadow(0x40, 0x40, 0x40);

ui::TForm* WindowNamed(const QString& name)
{
    // A name other than Form1 and Form2 gives Form3, so the data rows must spell the window names
    // exactly.
    if (name == "Form1")
        return Form1;
    if (name == "Form2")
        return Form2;
    return Form3;
}

// The designs count y from below the menu bar, while the grabbed image starts at the top of the
// widget, bar included. The bar's height is the shift between the two, and 0 for a window without
// one.
int MenuHeight(ui::TForm* form)
{
    auto* bar = WidgetOf(form)->findChild<QMenuBar*>();
    return bar ? bar->height() : 0;
}

// Pixels inside the rectangle that differ from the button face.
int InkIn(const QImage& image, const QRect& rect)
{
    int ink = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <=. A strip 3 wide
    // from x = 7 visits 7, 8 and 9.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            ink += image.pixelColor(x, y) != Face;
    }
    return ink;
}

} // namespace

// The windows are created once and shared by all rows. A row names a window, Render shows it and
// grabs it, and the test then reads single pixels from that image.
class tst_Designs : public QObject {
    Q_OBJECT

    QImage Render(ui::TForm* form)
    {
        form->Show();
        // QVERIFY cannot be used in a function that returns a value, so a window that isn't
        // exposed in time is reported as a null image, which the caller has to check.
        if (!QTest::qWaitForWindowExposed(WidgetOf(form)))
            return {};
        // Without an alpha channel pixelColor gives opaque colours, which is what the constants
        // above are compared as.
        return WidgetOf(form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The rectangles in the rows are plain pixels and are not scaled here, so they hold at 96
        // dots per inch alone. If this fails, Qt Test runs none of the test functions.
        QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96.0);
        CreateWindows(*ui::Application);
    }

    void controlsWhereTheDesignPutsThem_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("rect"); // in the window's client area
        // Chooses the pixel check: "raised", "sunken" or "rule"; another value is treated as text.
        QTest::addColumn<QString>("look");

        // The start window's controls lie in a panel whose sunken border is 2 pixels wide.
        const QPoint inPanel(2, 2);
        // The design's 8,8 inside the panel becomes 10,10 in the window.
        QTest::newRow("start: Label1") << "Form3"
                                       << "Label1" << QRect(QPoint(8, 8) + inPanel, QSize(87, 13)) << "text";
        QTest::newRow("start: Label2")
            << "Form3"
            << "Label2" << QRect(QPoint(8, 24) + inPanel, QSize(299, 13)) << "text";
        QTest::newRow("start: Label3")
            << "Form3"
            << "Label3" << QRect(QPoint(8, 56) + inPanel, QSize(361, 26)) << "text";
        QTest::newRow("start: Label4")
            << "Form3"
            << "Label4" << QRect(QPoint(8, 96) + inPanel, QSize(385, 26)) << "text";
        QTest::newRow("start: Label5")
            << "Form3"
            << "Label5" << QRect(QPoint(8, 128) + inPanel, QSize(385, 14)) << "text";
        QTest::newRow("start: Label6")
            << "Form3"
            << "Label6" << QRect(QPoint(8, 160) + inPanel, QSize(385, 19)) << "text";
        QTest::newRow("start: Bevel1")
            << "Form3"
            << "Bevel1" << QRect(QPoint(8, 152) + inPanel, QSize(385, 9)) << "rule";
        QTest::newRow("start: Button1")
            << "Form3"
            << "Button1" << QRect(QPoint(112, 192) + inPanel, QSize(83, 25)) << "raised";
        QTest::newRow("start: Button2")
            << "Form3"
            << "Button2" << QRect(QPoint(208, 192) + inPanel, QSize(81, 25)) << "raised";
        // The panel itself is not shifted: it fills the client area, the same 403 x 229 that
        // windowsOnTheButtonFace expects.
        QTest::newRow("start: Panel1") << "Form3"
                                       << "Panel1" << QRect(0, 0, 403, 229) << "sunken";
        QTest::newRow("test: Button2") << "Form1"
                                       << "Button2" << QRect(248, 90, 233, 151) << "raised";
        QTest::newRow("test: Button1") << "Form1"
                                       << "Button1" << QRect(24, 72, 33, 33) << "raised";
        QTest::newRow("about: Label1") << "Form2"
                                       << "Label1" << QRect(8, 8, 87, 13) << "text";
        QTest::newRow("about: Label2") << "Form2"
                                       << "Label2" << QRect(8, 32, 96, 13) << "text";
        QTest::newRow("about: Label3") << "Form2"
                                       << "Label3" << QRect(8, 56, 181, 13) << "text";
        QTest::newRow("about: Label4") << "Form2"
                                       << "Label4" << QRect(8, 96, 229, 19) << "text";
    }

    void controlsWhereTheDesignPutsThem()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QRect, rect);
        QFETCH(QString, look);
        ui::TForm* form = WindowNamed(window);
        const QImage image = Render(form);
        QVERIFY(!image.isNull());
        // For Button2 of the test window, y = 90 becomes 90 plus the height of the menu bar.
        const QRect drawn = rect.translated(0, MenuHeight(form));

        auto* part = dynamic_cast<ui::TControl*>(form->FindComponent(control.toStdString()));
        QVERIFY(part);
        // mapTo goes through the parents in between, so a control inside the panel is measured
        // from the window as well.
        QCOMPARE(QRect(WidgetOf(part)->mapTo(WidgetOf(form), QPoint(0, 0)), WidgetOf(part)->size()), drawn);

        if (look == "raised") {
            // Light falls from the top left: a white corner there, and at the bottom right two
            // darker lines, the outermost the darkest. Button2 at 248,90 with 233 x 151 has its
            // last pixel at 480,240 and the lighter shadow at 479,239, before the menu shift.
            QCOMPARE(image.pixelColor(drawn.topLeft()), White);
            QCOMPARE(image.pixelColor(drawn.bottomRight()), DarkShadow);
            QCOMPARE(image.pixelColor(drawn.bottomRight() - QPoint(1, 1)), Shadow);
        } else if (look == "sunken") {
            QCOMPARE(image.pixelColor(drawn.topLeft()), Shadow);
            QCOMPARE(image.pixelColor(drawn.bottomRight()), White);
        } else if (look == "rule") {
            // Read 10 pixels in, away from the line's end. One row of shadow, one of white, then
            // the face again: a groove two pixels high at the top of the control's rectangle.
            QCOMPARE(image.pixelColor(drawn.left() + 10, drawn.top()), Shadow);
            QCOMPARE(image.pixelColor(drawn.left() + 10, drawn.top() + 1), White);
            QCOMPARE(image.pixelColor(drawn.left() + 10, drawn.top() + 2), Face);
        } else {
            QVERIFY2(InkIn(image, drawn) > 20, "no text drawn in the label's place");
            // The text starts at the label's left edge (or is centred in it) and stays inside.
            const QRect around = drawn.adjusted(-3, 0, 3, 0);
            // Three columns on either side must be bare. Label1 of the start window covers x = 10
            // to 96, so the strips are 7 to 9 and 97 to 99.
            QCOMPARE(InkIn(image, QRect(around.left(), drawn.top(), 3, drawn.height())), 0);
            QCOMPARE(InkIn(image, QRect(drawn.right() + 1, drawn.top(), 3, drawn.height())), 0);
        }
    }

    void windowsOnTheButtonFace_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("client");
        QTest::newRow("start window") << "Form3" << QSize(403, 229);
        // 258 - 8 = 250 wide and 158 - 27 = 131 high.
        QTest::newRow("about window, 258 x 158 with a classic frame")
            << "Form2" << QSize(258 - 2 * 4, 158 - 4 - 19 - 4);
    }

    void windowsOnTheButtonFace()
    {
        QFETCH(QString, window);
        QFETCH(QSize, client);
        ui::TForm* form = WindowNamed(window);
        const QImage image = Render(form);
        QCOMPARE(image.size(), client);
        // Four pixels above the bottom misses the panel's 2 pixel border in the start window: the
        // point is 201,225, below the buttons, which end at y = 218.
        QCOMPARE(image.pixelColor(client.width() / 2, client.height() - 4), Face);
    }
};

GRUEBELCHECK_TEST_MAIN(tst_Designs)
#include "tst_designs.moc"
