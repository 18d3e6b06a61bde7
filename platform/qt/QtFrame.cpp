/*
 * Paints a window's frame and title bar through its QStyle and turns presses on them into moves,
 * resizes and button actions. Painting and hit testing build the same style option from the
 * window's current title, state and activity, so a press finds a button where the style drew it.
 * EdgesAt likewise serves both the border's resize and the cursor that announces it. The frame
 * holds only values fixed at construction; the window is passed in on each call.
 */
#include "QtFrame.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>
#include <QWindow>
#include <qdrawutil.h>

#include <algorithm>

namespace ui::qt {

namespace {

// The caption colours of the classic desktop: a gradient from the first to the second.
const QColor ActiveCaption { 0x0A, 0x24, 0x6A };
const QColor ActiveCaptionEnd { 0xA6, 0xCA, 0xF0 };
const QColor InactiveCaption { 0x80, 0x80, 0x80 };
const QColor InactiveCaptionEnd { 0xC0, 0xC0, 0xC0 };
const QColor InactiveCaptionText { 0xD4, 0xD0, 0xC8 };

Qt::WindowFlags TitleBarFlags(TBorderIcons icons)
{
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint;
    if (icons & biSystemMenu) {
        // The close button comes with the system menu; minimise and maximise only with it.
        flags |= Qt::WindowSystemMenuHint;
        if (icons & biMinimize)
            flags |= Qt::WindowMinimizeButtonHint;
        if (icons & biMaximize)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

// Must name the same buttons as TitleBarFlags, since the style goes by both. Maximise and restore
// are asked for together: the style shows one or the other by the window state in the option.
QStyle::SubControls TitleBarControls(TBorderIcons icons)
{
    QStyle::SubControls controls = QStyle::SC_TitleBarLabel;
    if (icons & biSystemMenu) {
        controls |= QStyle::SC_TitleBarSysMenu | QStyle::SC_TitleBarCloseButton;
        if (icons & biMinimize)
            controls |= QStyle::SC_TitleBarMinButton;
        if (icons & biMaximize)
            controls |= QStyle::SC_TitleBarMaxButton | QStyle::SC_TitleBarNormalButton;
    }
    return controls;
}

} // namespace

// The top inset holds the border and the caption, so taking away the border's width, read from the
// left inset, leaves the caption's height: 23 at the top and 4 at the left give 19.
TFrame::TFrame(TBorderStyle style, TBorderIcons icons, TInsets insets)
    : m_style(style)
    , m_icons(icons)
    , m_insets(insets)
    , m_caption(insets.Top - insets.Left)
{
}

namespace {

QStyleOptionTitleBar TitleBarOption(const QWidget& window, TBorderIcons icons, QRect rect)
{
    QStyleOptionTitleBar option;
    option.initFrom(&window);
    option.rect = rect;
    option.text = window.windowTitle();
    if (icons & biSystemMenu)
        option.icon = window.windowIcon();
    option.titleBarFlags = TitleBarFlags(icons);
    option.subControls = TitleBarControls(icons);
    const bool active = window.isActiveWindow();
    option.titleBarState = int(window.windowState()) | (active ? int(QStyle::State_Active) : 0);
    // These roles carry the gradient's start, its end and the caption's text colour to the style.
    // They are set in the option's own palette, so the window's palette keeps its colours.
    option.palette.setColor(QPalette::Highlight, active ? ActiveCaption : InactiveCaption);
    option.palette.setColor(QPalette::Base, active ? ActiveCaptionEnd : InactiveCaptionEnd);
    option.palette.setColor(QPalette::HighlightedText, active ? Qt::white : InactiveCaptionText);
    return option;
}

} // namespace

void TFrame::Paint(QPainter& painter, const QWidget& window) const
{
    const QRect outer = window.rect();
    if (m_insets.Left > 0)
        qDrawWinPanel(&painter, outer, window.palette(), false);
    // The bar is one row shorter than the caption: with a border of 4 and a caption of 19 it
    // covers rows 4 to 21, and row 22 stays free beneath it.
    const QRect titleBar(m_insets.Left, m_insets.Left, outer.width() - m_insets.Left - m_insets.Right,
                         m_caption - 1);
    const QStyleOptionTitleBar option = TitleBarOption(window, m_icons, titleBar);
    QFont font = QApplication::font();
    font.setBold(true);
    painter.setFont(font);
    window.style()->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, &window);
}

namespace {

Qt::Edges EdgesAt(const QWidget& window, const QPoint& at, int border)
{
    // A corner resizes in both directions for 16 pixels along each edge (the border's width
    // where that is more), so that it is easier to catch than the thin border itself.
    const int corner = std::max(border, 16);
    Qt::Edges edges;
    if (at.x() < corner)
        edges |= Qt::LeftEdge;
    if (at.x() >= window.width() - corner)
        edges |= Qt::RightEdge;
    if (at.y() < corner)
        edges |= Qt::TopEdge;
    if (at.y() >= window.height() - corner)
        edges |= Qt::BottomEdge;
    // The corner zones reach inside the window but count only for a point on the border. In a 300
    // by 200 window with a border of 4, (2, 10) gives left and top, (2, 100) left alone, and (10,
    // 10) nothing.
    const bool onBorder = at.x() < border || at.y() < border || at.x() >= window.width() - border
        || at.y() >= window.height() - border;
    return onBorder ? edges : Qt::Edges();
}

} // namespace

bool TFrame::Press(QWidget& window, const QPoint& at) const
{
    QWindow* handle = window.windowHandle();
    // Without a native window there is nothing to move or resize, and the caller treats the press
    // as one on the form's surface.
    if (!handle)
        return false;
    if (m_style == bsSizeable && m_insets.Left > 0) {
        if (const Qt::Edges edges = EdgesAt(window, at, m_insets.Left)) {
            handle->startSystemResize(edges);
            return true;
        }
    }
    const QRect titleBar(m_insets.Left, m_insets.Left, window.width() - m_insets.Left - m_insets.Right,
                         m_caption);
    if (!titleBar.contains(at)) {
        // The rest of the frame takes the press and does nothing with it.
        return !window.rect()
                    .adjusted(m_insets.Left, m_insets.Top, -m_insets.Right, -m_insets.Bottom)
                    .contains(at);
    }
    // The rectangle Paint gives the style. The free row beneath it hits no button, so a press
    // there moves the window.
    const QStyleOptionTitleBar option = TitleBarOption(window, m_icons, titleBar.adjusted(0, 0, 0, -1));
    switch (window.style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, at, &window)) {
    case QStyle::SC_TitleBarCloseButton:
        // Only asks: FormWidget ignores the close event and hands the request to the layer, so the
        // window may stay open.
        window.close();
        break;
    case QStyle::SC_TitleBarMinButton:
        window.showMinimized();
        break;
    case QStyle::SC_TitleBarMaxButton:
        window.showMaximized();
        break;
    case QStyle::SC_TitleBarNormalButton:
        window.showNormal();
        break;
    default:
        handle->startSystemMove();
        break;
    }
    return true;
}

void TFrame::ShowCursor(QWidget& window, const QPoint& at) const
{
    if (m_style != bsSizeable || m_insets.Left == 0)
        return;
    const Qt::Edges edges = EdgesAt(window, at, m_insets.Left);
    // The arrow is set off the border too, which clears a resize shape left from an earlier move.
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
        shape = Qt::SizeFDiagCursor;
    else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
        shape = Qt::SizeBDiagCursor;
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        shape = Qt::SizeHorCursor;
    else if (edges)
        shape = Qt::SizeVerCursor;
    window.setCursor(shape);
}

} // namespace ui::qt
