#include "Scaling.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace ui::scaling {

void Prepare()
{
    // Off, Qt would turn Xft.dpi 192 into a device pixel ratio of 2 and handlers' pixels into
    // logical ones. On Wayland the output scale stays the windows' device pixel ratio anyway.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

TDesignScale DesignScale()
{
    // The font resolution is the scale alone: on Wayland the device pixel ratio is the
    // compositor's, and counting it here would scale a design twice.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    return { std::max(1, dpi), 96 };
}

} // namespace ui::scaling
