// Looks for a window's title bar in a screenshot taken on Wayland: the frame the layer draws
// there, rendered here offscreen for a window of that caption and width, must appear in the
// picture (active or inactive), and the same frame with minimise, maximise and close buttons
// must not, so that the check tells the two apart.
// Usage: framecheck SCREENSHOT CAPTION WIDTH; prints where it found the title bar.

#include "platform/Application.h"
#include "platform/Frame.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace ui;

namespace {

QImage Render(const QString& caption, int width, TBorderIcons icons, bool active)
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
    QImage image(width, frame.Insets().Top, QImage::Format_RGB32);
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

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: framecheck SCREENSHOT CAPTION WIDTH\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString caption = QString::fromUtf8(argv[2]);
    const int width = std::atoi(argv[3]);
    TApplication application(argc, argv);
    const QImage shot = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (shot.isNull()) {
        std::fprintf(stderr, "FAIL: cannot read %s\n", argv[1]);
        return 1;
    }
    for (const bool active : { true, false }) {
        if (const auto buttons = Find(shot, Render(caption, width, AllBorderIcons, active))) {
            std::fprintf(stderr, "FAIL: a title bar with buttons at %d,%d\n", buttons->x(), buttons->y());
            return 1;
        }
    }
    for (const bool active : { true, false }) {
        if (const auto found = Find(shot, Render(caption, width, 0, active))) {
            std::printf("title bar without buttons at %d,%d, %s\n", found->x(), found->y(),
                active ? "active" : "inactive");
            return 0;
        }
    }
    std::fprintf(stderr, "FAIL: no title bar \"%s\" %d pixels wide in %s\n", argv[2], width, argv[1]);
    return 1;
}
