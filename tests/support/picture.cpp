// Pictures for the end-to-end tests:
//   picture frame SCREENSHOT CAPTION WIDTH [SCALE]   (the scale may be fractional: 1.5)
//     Looks for a window's title bar in a screenshot taken on Wayland, as the classic frame has
//     it: for a window of that width (logical pixels) at the output's scale, a bar of the
//     caption's gradient (active or inactive) in which only the caption's text stands out, and
//     nothing at its right end, where buttons would be. Says where it found the window.
//   picture grab OUT.png
//     Saves the whole screen of the display the tool is started on.
//   picture diff A.png B.png
//     Prints the bounding box of the pixels that differ, as "left top width height".

#include "platform/Application.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace ui;

namespace {

// The classic desktop's caption: a gradient from the first colour at the left end to the second
// at the right, active or not; the caption's text is lighter than the gradient behind it.
struct Caption {
    QColor from, to;
    const char* state;
};
const Caption Captions[] = { { QColor(0x0A, 0x24, 0x6A), QColor(0xA6, 0xCA, 0xF0), "active" },
                             { QColor(0x80, 0x80, 0x80), QColor(0xC0, 0xC0, 0xC0), "inactive" } };

QColor Along(const Caption& caption, int column, int columns)
{
    const double t = columns > 1 ? double(column) / (columns - 1) : 0;
    return QColor::fromRgbF(caption.from.redF() + t * (caption.to.redF() - caption.from.redF()),
                            caption.from.greenF() + t * (caption.to.greenF() - caption.from.greenF()),
                            caption.from.blueF() + t * (caption.to.blueF() - caption.from.blueF()));
}

bool Near(QRgb have, const QColor& want)
{
    return std::abs(qRed(have) - want.red()) <= 24 && std::abs(qGreen(have) - want.green()) <= 24
        && std::abs(qBlue(have) - want.blue()) <= 24;
}

int Lightness(QRgb colour)
{
    return qRed(colour) + qGreen(colour) + qBlue(colour);
}

// A title bar of a window `width` logical pixels wide with a single 3-pixel border, from the
// design of the classic frame alone: 19 pixels high less a line, between the borders, filled
// with the caption's gradient. In it only the caption's text may stand out, at the left; the
// right end, where a close button and the others would sit, shows the gradient alone.
int FindFrame(const QString& path, const QString& caption, int width, double scale)
{
    const QImage shot = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (shot.isNull()) {
        std::fprintf(stderr, "FAIL: cannot read %s\n", qPrintable(path));
        return 1;
    }
    // At a fractional scale the bar's edges fall between device pixels and blend with what is
    // beside them: only whole pixels count, and the last row may be such an edge.
    const bool fractional = scale != int(scale);
    const int columns = int((width - 6) * scale), rows = int(18 * scale) - (fractional ? 1 : 0);
    // Three buttons of the caption's height would sit at the right end.
    const int buttons = int(3 * 18 * scale);
    for (const Caption& look : Captions) {
        for (int top = 0; top + rows <= shot.height(); ++top) {
            const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(top));
            for (int left = 0; left + columns <= shot.width(); ++left) {
                // The gradient's ends on the bar's top line, where no text reaches.
                if (!Near(line[left], look.from) || !Near(line[left + columns - 1], look.to))
                    continue;
                int rightmostOther = -1, others = 0, dark = 0;
                bool bar = true;
                for (int y = top; y < top + rows && bar; ++y) {
                    const auto* row = reinterpret_cast<const QRgb*>(shot.constScanLine(y)) + left;
                    for (int x = 0; x < columns; ++x) {
                        const QColor behind = Along(look, x, columns);
                        if (Near(row[x], behind))
                            continue;
                        ++others;
                        rightmostOther = std::max(rightmostOther, x);
                        if (Lightness(row[x]) < Lightness(behind.rgb()))
                            ++dark;
                    }
                    // The bar's top line is gradient alone.
                    bar = y != top || others == 0;
                }
                if (!bar)
                    continue;
                if (others == 0) {
                    std::fprintf(stderr, "FAIL: a title bar at %d,%d without the caption \"%s\"\n", left, top,
                                 qPrintable(caption));
                    return 1;
                }
                if (rightmostOther >= columns - buttons || dark > others / 10) {
                    std::fprintf(
                        stderr,
                        "FAIL: the title bar at %d,%d has more than its caption: %d of %d pixels darker "
                        "than the caption's colours, the last one %d pixels from its right end\n",
                        left, top, dark, others, columns - 1 - rightmostOther);
                    return 1;
                }
                std::printf("title bar without buttons at %d,%d, %s\n", left - qRound(3 * scale),
                            top - qRound(3 * scale), look.state);
                return 0;
            }
        }
    }
    std::fprintf(stderr, "FAIL: no title bar \"%s\" %d pixels wide in %s\n", qPrintable(caption), width,
                 qPrintable(path));
    return 1;
}

int Grab(const QString& path)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->grabWindow(0).save(path) ? 0 : 1;
}

int Diff(const QString& first, const QString& second)
{
    const QImage a = QImage(first).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(second).convertToFormat(QImage::Format_RGB32);
    if (a.isNull() || a.size() != b.size())
        return 1;
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    std::printf("%d %d %d %d\n", box.x(), box.y(), box.width(), box.height());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    const bool usable = (mode == "frame" && (argc == 5 || argc == 6)) || (mode == "grab" && argc == 3)
        || (mode == "diff" && argc == 4);
    if (!usable) {
        std::fprintf(
            stderr,
            "usage: picture frame SCREENSHOT CAPTION WIDTH [SCALE] | grab OUT.png | diff A.png B.png\n");
        return 2;
    }
    QStringList arguments;
    for (int i = 2; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int qtArgc = 1;
    TApplication application(qtArgc, argv);
    if (mode == "frame")
        return FindFrame(arguments[0], arguments[1], arguments[2].toInt(),
                         arguments.value(3, "1").toDouble());
    if (mode == "grab")
        return Grab(arguments[0]);
    return Diff(arguments[0], arguments[1]);
}
