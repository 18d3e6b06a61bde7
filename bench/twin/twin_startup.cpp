// The program's start-up in plain Qt: the look, the start window with its countdown armed, the
// two hidden windows, then the start window shown and the event loop. With --single, only the
// start window, the one face it uses and no window icon: what the first visible window costs by
// itself.

#include "Twin.h"

#include <QApplication>
#include <QWidget>

#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    const bool single = argc > 1 && std::strcmp(argv[1], "--single") == 0;
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (single)
        twin::InstallLook(application, twin::Fonts::TahomaOnly, twin::Icon::None);
    else
        twin::InstallLook(application, twin::Fonts::BothClassicFaces);
    const std::unique_ptr<QWidget> start(twin::StartWindow());
    std::unique_ptr<QWidget> test;
    std::unique_ptr<QWidget> about;
    if (!single) {
        test.reset(twin::TestWindow());
        about.reset(twin::AboutWindow());
    }
    start->show();
    return QApplication::exec();
}
