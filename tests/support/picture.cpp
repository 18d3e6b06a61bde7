// Pictures for the end-to-end tests:
//   picture frame SCREENSHOT CAPTION WIDTH [SCALE]
//     Looks for a window's title bar in a screenshot taken on Wayland: the frame the layer draws
//     there, rendered here offscreen for a window of that caption and width (logical pixels) at
//     the output's scale, must appear in the picture (active or inactive), and the same frame
//     with minimise, maximise and close buttons must not, so that the check tells the two
//     apart. At scale 2 a frame drawn at 1 and enlarged by the compositor does not match: text
//     is drawn at the screen's resolution. Says where it found it.
//   picture grab OUT.png
//     Saves the whole screen of the display the tool is started on.
//   picture diff A.png B.png
//     Prints the bounding box of the pixels that differ, as "left top width height".

#include "platform/Application.h"
#include "platform/Frame.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace ui;

namespace {

QImage Render(const QString& caption, int width, int scale, TBorderIcons icons, bool active)
{
    const TFrame frame(bsSingle, icons, false, {});
    QWidget window;
    window.setWindowTitle(caption);
    window.resize(width, frame.Insets().Top + 40);
    if (active) {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the offscreen window did not become active");
    }
    QImage image(width * scale, frame.Insets().Top * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(window.palette().color(QPalette::Window));
    QPainter painter(&image);
    frame.Paint(painter, window);
    return image;
}

// Equal but for a few pixels, each channel within a small step.
bool MatchesAt(const QImage& shot, const QImage& expected, int left, int top)
{
    const qsizetype allowed = qsizetype(expected.width()) * expected.height() / 100;
    qsizetype different = 0;
    for (int y = 0; y < expected.height(); ++y) {
        const auto* want = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        const auto* have = reinterpret_cast<const QRgb*>(shot.constScanLine(top + y)) + left;
        for (int x = 0; x < expected.width(); ++x) {
            const bool same = std::abs(qRed(want[x]) - qRed(have[x])) <= 16
                && std::abs(qGreen(want[x]) - qGreen(have[x])) <= 16
                && std::abs(qBlue(want[x]) - qBlue(have[x])) <= 16;
            if (!same && ++different > allowed)
                return false;
        }
    }
    return true;
}

std::optional<QPoint> Find(const QImage& shot, const QImage& expected)
{
    for (int top = 0; top + expected.height() <= shot.height(); ++top) {
        for (int left = 0; left + expected.width() <= shot.width(); ++left) {
            if (MatchesAt(shot, expected, left, top))
                return QPoint(left, top);
        }
    }
    return std::nullopt;
}

} // namespace

namespace {

int FindFrame(const QString& path, const QString& caption, int width, int scale)
{
    const QImage shot = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (shot.isNull()) {
        std::fprintf(stderr, "FAIL: cannot read %s\n", qPrintable(path));
        return 1;
    }
    for (const bool active : { true, false }) {
        if (const auto buttons = Find(shot, Render(caption, width, scale, AllBorderIcons, active))) {
            std::fprintf(stderr, "FAIL: a title bar with buttons at %d,%d\n", buttons->x(), buttons->y());
            return 1;
        }
    }
    for (const bool active : { true, false }) {
        if (const auto found = Find(shot, Render(caption, width, scale, 0, active))) {
            std::printf("title bar without buttons at %d,%d, %s\n", found->x(), found->y(),
                active ? "active" : "inactive");
            return 0;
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
        std::fprintf(stderr,
            "usage: picture frame SCREENSHOT CAPTION WIDTH [SCALE] | grab OUT.png | diff A.png B.png\n");
        return 2;
    }
    QStringList arguments;
    for (int i = 2; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int qtArgc = 1;
    TApplication application(qtArgc, argv);
    if (mode == "frame")
        return FindFrame(arguments[0], arguments[1], arguments[2].toInt(), arguments.value(3, "1").toInt());
    if (mode == "grab")
        return Grab(arguments[0]);
    return Diff(arguments[0], arguments[1]);
}
