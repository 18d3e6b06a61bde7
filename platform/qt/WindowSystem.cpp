#include "WindowSystem.h"

#include <QGuiApplication>

namespace ui::qt {

bool OnWayland()
{
    // "wayland", or "wayland-egl" and the like where a variant is chosen.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace ui::qt
