// Bold text is bold at every size, however large the glyphs; regular text stays as it is.
// Each text of the three windows is drawn as the window draws it and in the other weight.

#include "support/Program.h"
#include "support/TestForm.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

using namespace testing;

namespace {

// The widget as it paints itself, on white.
QImage Render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

// The darkness of all pixels together.
qint64 Ink(const QImage& image)
{
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ink += 255 - qGray(line[x]);
    }
    return ink;
}

} // namespace

class tst_BoldText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        CreateWindows(*ui::Application);
        // The question stretches along the top of the test window: its width comes with the window.
        Form1->Show();
    }

    void weight_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("component");
        QTest::addColumn<bool>("bold");
        QTest::newRow("NEIN, 80 px bold") << "Form1"
                                          << "Button2" << true;
        QTest::newRow("the question, 19 px bold") << "Form1"
                                                  << "Label1" << true;
        QTest::newRow("freeware notice, 16 px bold") << "Form3"
                                                     << "Label6" << true;
        QTest::newRow("contact, 12 px bold") << "Form3"
                                             << "Label5" << true;
        QTest::newRow("about window's notice, 16 px bold") << "Form2"
                                                           << "Label4" << true;
        QTest::newRow("Ja, 11 px regular") << "Form1"
                                           << "Button1" << false;
        QTest::newRow("start window's title, 11 px regular") << "Form3"
                                                             << "Label1" << false;
    }

    void weight()
    {
        QFETCH(QString, window);
        QFETCH(QString, component);
        QFETCH(bool, bold);
        const ui::TForm* form = window == "Form1" ? static_cast<ui::TForm*>(Form1)
            : window == "Form2"                   ? static_cast<ui::TForm*>(Form2)
                                                  : static_cast<ui::TForm*>(Form3);
        QWidget* widget = WidgetOf(Part<ui::TControl>(form, component.toStdString()));
        auto* label = qobject_cast<QLabel*>(widget);
        auto* button = qobject_cast<QPushButton*>(widget);
        QVERIFY(label || button);
        const QString text = label ? label->text() : button->text();
        auto setText
            = [&](const QString& newText) { label ? label->setText(newText) : button->setText(newText); };

        const QFont font = widget->font();
        QCOMPARE(font.bold(), bold);
        QFont other = font;
        other.setBold(!bold);
        // The ink of the text alone: the widget with its text, less the widget without it.
        const QImage drawn = Render(*widget);
        setText(QString());
        const qint64 background = Ink(Render(*widget));
        setText(text);
        widget->setFont(other);
        const QImage drawnInOther = Render(*widget);
        widget->setFont(font);
        const qint64 ink = Ink(drawn) - background;
        const qint64 otherInk = Ink(drawnInOther) - background;
        QVERIFY(ink > 0 && otherInk > 0);

        if (bold) {
            const double ratio = double(ink) / double(otherInk);
            QVERIFY2(ratio >= 1.3,
                     qPrintable(QStringLiteral("bold carries %1 times the ink of regular").arg(ratio)));
        } else {
            // Drawn just as a plain regular font of that face and size draws it.
            QFont plain(font.family());
            plain.setPixelSize(font.pixelSize());
            widget->setFont(plain);
            const QImage drawnPlain = Render(*widget);
            widget->setFont(font);
            QCOMPARE(drawn, drawnPlain);
        }
    }
};

GRUEBELCHECK_TEST_MAIN(tst_BoldText)
#include "tst_boldtext.moc"
