/*
 * Computes the design scale from a given density or the current screen's.
 */
#include "Scaling.h"

#include "Widgetset.h"

#include <algorithm>

namespace ui::scaling {

TDesignScale DesignScale(const TScreenDensity& density)
{
    // A density of zero or less counts as 1.
    return { std::max(1, density.FontDpi), 96 };
}

TDesignScale DesignScale()
{
    return DesignScale(CurrentWidgetset().ScreenDensity());
}

} // namespace ui::scaling
