#include "Scaling.h"

#include "Application.h"
#include "Widgetset.h"

#include <algorithm>

namespace ui::scaling {

TDesignScale DesignScale(const TScreenDensity& density)
{
    return { std::max(1, density.FontDpi), 96 };
}

TDesignScale DesignScale()
{
    return DesignScale(Application->Widgetset().ScreenDensity());
}

} // namespace ui::scaling
