#include "Frame.h"

namespace ui {

TInsets ClassicFrame(TBorderStyle style, scaling::TDesignScale scale, bool maximized)
{
    // At 96 dpi: a caption of 19 pixels, a border of 4 (sizeable) or 3 (single).
    const int caption = style == bsNone ? 0 : scale(19);
    const int border = maximized ? 0 : scale(style == bsSizeable ? 4 : style == bsSingle ? 3 : 0);
    return { border, border + caption, border, border };
}

} // namespace ui
