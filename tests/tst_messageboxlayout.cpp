// The message box's text area: as wide as its longest line, wrapped only past five eighths of
// the screen's working width, its line breaks kept. Run at two screen widths.

#include "support/Script.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using namespace ui;
using testing::Script;

// A script runs while the message box is open, measures the label, the box and the buttons, and
// then closes the box with Return. The measurements go into locals captured by reference, so the
// checks run after MessageBox has returned. The first test compares them with its data rows, the
// second gives the box so much text that the five-eighths limit has to yield. Sizes derive from
// the primary screen and the fonts in use, not from fixed pixel counts.
class tst_MessageBoxLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs layout() once for each row. A row carries a line count for both widths, because
    // the screen is known only at run time.
    void layout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("linesAt800");
        QTest::addColumn<int>("linesAt1024");
        QTest::newRow("short") << "Das dachte ich mir!" << 1 << 1;
        QTest::newRow("the congratulation question")
            << "Herzlichen Glückwunsch! Sie haben den Grübelcheck bestanden! Wollen Sie ihn jetzt beenden?"
            << 1 << 1;
        QTest::newRow("wider than five eighths of the narrow screen only")
            << "Dieser Satz ist ein gutes Stück länger als die Frage nach dem Glückwunsch, aber auf den "
               "breiten Bildschirm passt er noch."
            << 2 << 1;
        QTest::newRow("wider than five eighths of either screen")
            << "Dieser Satz ist mit voller Absicht so lang geraten, dass er auf keinem der beiden "
               "Bildschirme in "
               "eine einzige Zeile des Kastens passt, sondern umbrochen wird."
            << 2 << 2;
        QTest::newRow("a line break") << "Erste Zeile.\nZweite Zeile." << 2 << 2;
    }

    void layout()
    {
        QFETCH(QString, text);
        QFETCH(int, linesAt800);
        QFETCH(int, linesAt1024);
        const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
        // There are expectations for these two widths only. They give limits of 500 and 640
        // pixels.
        QVERIFY(screenWidth == 800 || screenWidth == 1024);
        const int expectedLines = screenWidth == 800 ? linesAt800 : linesAt1024;
        const int limit = screenWidth * 5 / 8;

        int lines = 0;
        int textWidth = 0;
        int boxWidth = 0;
        int longest = 0;
        int buttonRow = 0;
        int caption = 0;
        Script script;
        // The step has to be queued and the script started before MessageBox, which does not
        // return until the box is closed.
        script.Then(
            "a box", [] { return testing::ActiveBox() != nullptr; },
            [&] {
                QWidget* box = testing::ActiveBox();
                auto* label = box->findChild<QLabel*>();
                QVERIFY(label);
                const QFontMetrics metrics(label->font());
                // Whole division ignores spare pixels: at a spacing of 15, a label 32 high still
                // counts as 2 lines.
                lines = label->height() / metrics.lineSpacing();
                textWidth = label->width();
                boxWidth = box->width();
                // Each line is measured on its own, since the widest one decides the width, not
                // the sum of them.
                for (const QString& line : text.split(u'\n'))
                    longest = std::max(longest, metrics.horizontalAdvance(line));
                caption = metrics.horizontalAdvance(box->windowTitle()) + 128;
                QRect row;
                // An empty rectangle united with a button's yields the button's, so the row grows
                // to span all buttons and the gaps between them.
                for (const QPushButton* button : box->findChildren<QPushButton*>())
                    row |= button->geometry();
                buttonRow = row.width();
                testing::Key(box, Qt::Key_Return);
            });
        script.Start();
        Application->MessageBox(text.toStdString(), mbOK);
        // Checked first, because without a finished script the measurements may still be zero.
        QVERIFY2(script.Finished(), qPrintable(script.Failure()));

        QCOMPARE(lines, expectedLines);
        // Text that fits must get its own width, give or take a pixel. Wrapped text breaks between
        // words and may fall short of the limit: at 800 pixels, 421 to 500 pass.
        if (longest <= limit)
            QVERIFY2(qAbs(textWidth - longest) <= 1,
                     qPrintable(QStringLiteral("text area %1 for a line of %2").arg(textWidth).arg(longest)));
        else
            QVERIFY2(textWidth <= limit && textWidth > limit - 80,
                     qPrintable(QStringLiteral("text area %1 for a limit of %2").arg(textWidth).arg(limit)));
        // The box is as wide as its text or its button row, whichever is wider, and its margins;
        // at least wide enough for its caption beside a title bar's icon and buttons.
        const int needed = std::max(textWidth, buttonRow);
        // With a needed width of 100 and a caption of 250, a box from 248 to 252 passes. With 300
        // needed and the same caption, the range is 300 to 350.
        QVERIFY2(boxWidth >= needed && boxWidth >= caption - 2
                     && boxWidth <= std::max(needed + 50, caption + 2),
                 qPrintable(QStringLiteral("box %1 for text %2, buttons %3 and caption %4")
                                .arg(boxWidth)
                                .arg(textWidth)
                                .arg(buttonRow)
                                .arg(caption)));
    }

    void tooTallAtFiveEighthsWidens()
    {
        // So many words that at five eighths of the width the text alone is taller than the screen.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QFontMetrics metrics(QApplication::font());
        const QString word = QStringLiteral("Wort ");
        // One line more than the screen holds, times the limit, divided by a word's width. On 800
        // by 600 with a spacing of 15 and words 30 wide, that is 41 * 500 / 30 = 683 words.
        const int words = (area.height() / metrics.lineSpacing() + 1) * (area.width() * 5 / 8)
            / metrics.horizontalAdvance(word);

        int textWidth = 0;
        QRect box;
        Script script;
        script.Then(
            "a box", [] { return testing::ActiveBox() != nullptr; },
            [&] {
                QWidget* active = testing::ActiveBox();
                textWidth = active->findChild<QLabel*>()->width();
                box = active->geometry();
                testing::Key(active, Qt::Key_Return);
            });
        script.Start();
        Application->MessageBox(word.repeated(words).toStdString(), mbOK);
        QVERIFY2(script.Finished(), qPrintable(script.Failure()));

        // On a screen 800 wide the text area must be between 501 and 700.
        QVERIFY2(
            textWidth > area.width() * 5 / 8 && textWidth <= area.width() * 7 / 8,
            qPrintable(QStringLiteral("text area %1 on a screen %2 wide").arg(textWidth).arg(area.width())));
        QVERIFY2(box.height() <= area.height(),
                 qPrintable(
                     QStringLiteral("box %1 high on a screen %2 high").arg(box.height()).arg(area.height())));
    }
};

GRUEBELCHECK_TEST_MAIN(tst_MessageBoxLayout)
#include "tst_messageboxlayout.moc"
