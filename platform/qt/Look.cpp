#include "Look.h"

#include "platform/Keys.h"
#include "platform/Scaling.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QResource>
#include <QStyleFactory>
#include <QWidget>

#include <cmath>

namespace ui::look {

namespace {

// Where Debian's fonts-wine keeps the classic faces; fontconfig does not index that folder.
// Its bold Tahoma comes out thinner than the regular one, so bold is left to the renderer.
constexpr const char* ClassicFontDir = "/usr/share/wine/fonts";
constexpr const char* ClassicFontFiles[] = { "tahoma.ttf", "ms_sans_serif.ttf" };

const QColor ButtonFace { 0xD4, 0xD0, 0xC8 };

// Whether the renderer draws this font's text from plain outlines without emboldening it: a
// bold asked of a face that has no bold of its own is added by the renderer only to glyphs small
// enough for its glyph cache; larger ones it fills from the regular outlines.
bool BoldLostInOutlines(const QFont& font, const QTransform& transform)
{
    if (!font.bold())
        return false;
    // The face that stands in when the asked one is missing may well have a bold of its own.
    const QString family = QFontInfo(font).family();
    for (const QString& style : QFontDatabase::styles(family)) {
        if (QFontDatabase::weight(family, style) >= QFont::DemiBold)
            return false;
    }
    static const int cached = [] {
        const int fromEnvironment = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return fromEnvironment > 0 ? fromEnvironment : 64;
    }();
    const qreal pixels = QFontInfo(font).pixelSize() * std::sqrt(std::abs(transform.determinant()));
    return pixels > cached;
}

// One of the style's own icons, looked up when first drawn. The style reads them from pictures
// whose type Qt guesses by asking the image plugins, so the first one has every plugin looked
// up: more work than the rest of a window. The menu bar asks for its overflow arrow when it is
// made, though the arrow shows only where the menus do not fit.
class StandardIconEngine final : public QIconEngine {
public:
    StandardIconEngine(QStyle* style, QStyle::StandardPixmap which)
        : m_style(style)
        , m_which(which)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    bool isNull() override { return m_style.isNull(); }
    QIconEngine* clone() const override { return new StandardIconEngine(m_style, m_which); }

private:
    const QIcon& Icon()
    {
        if (m_icon.isNull() && m_style)
            m_icon = m_style->standardIcon(m_which);
        return m_icon;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    QIcon m_icon;
};

// The built-in "Windows" style with the habits of the desktop it imitates: accelerators always
// underlined, no menu navigation by a lone Alt, message box buttons centred in Windows order.
class ClassicStyle final : public QProxyStyle {
public:
    ClassicStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows")))
    {
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        switch (hint) {
        case SH_UnderlineShortcut:
            return 1;
        case SH_MenuBar_AltKeyNavigation:
            return 0;
        case SH_MessageBox_CenterButtons:
            return 1;
        case SH_DialogButtonLayout:
            return 0; // QDialogButtonBox::WinLayout
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new StandardIconEngine(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }

    // Bold text is bold at every size. Where the renderer would fill large glyphs from their
    // regular outlines, the outlines are thickened here as the renderer thickens small glyphs:
    // by a 24th of the font's size.
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole) const override
    {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        const QFont& font = painter->font();
        if (text.contains(u'\n') || (flags & Qt::TextWordWrap)
            || !BoldLostInOutlines(font, painter->transform()))
            return;
        QString shown = text;
        if (flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic))
            shown = QString::fromStdString(CaptionAsShown(text.toStdString()));
        const QFontMetricsF metrics(font);
        const QRectF bounds = metrics.boundingRect(QRectF(rect), flags & ~Qt::TextShowMnemonic, shown);
        QPainterPath outlines;
        outlines.addText(QPointF(bounds.left(), bounds.top() + metrics.ascent()), font, shown);

        painter->save();
        const QColor color = palette.color(enabled ? QPalette::Active : QPalette::Disabled,
                                           textRole == QPalette::NoRole ? QPalette::WindowText : textRole);
        painter->setPen(
            QPen(color, QFontInfo(font).pixelSize() / 24.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->drawPath(outlines);
        painter->restore();
    }
};

QPalette ClassicPalette()
{
    QPalette palette;
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor shadow(0x80, 0x80, 0x80);
    const QColor darkShadow(0x40, 0x40, 0x40);
    for (auto group : { QPalette::Active, QPalette::Inactive }) {
        palette.setColor(group, QPalette::Window, ButtonFace);
        palette.setColor(group, QPalette::Button, ButtonFace);
        palette.setColor(group, QPalette::WindowText, black);
        palette.setColor(group, QPalette::ButtonText, black);
        palette.setColor(group, QPalette::Text, black);
        palette.setColor(group, QPalette::Base, white);
        palette.setColor(group, QPalette::Light, white);
        palette.setColor(group, QPalette::Midlight, ButtonFace);
        palette.setColor(group, QPalette::Mid, shadow);
        palette.setColor(group, QPalette::Dark, shadow);
        palette.setColor(group, QPalette::Shadow, darkShadow);
        palette.setColor(group, QPalette::Highlight, QColor(0x0A, 0x24, 0x6A));
        palette.setColor(group, QPalette::HighlightedText, white);
    }
    palette.setColor(QPalette::Disabled, QPalette::Window, ButtonFace);
    palette.setColor(QPalette::Disabled, QPalette::Button, ButtonFace);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, shadow);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, shadow);
    palette.setColor(QPalette::Disabled, QPalette::Text, shadow);
    palette.setColor(QPalette::Disabled, QPalette::Light, white);
    palette.setColor(QPalette::Disabled, QPalette::Dark, shadow);
    palette.setColor(QPalette::Disabled, QPalette::Mid, shadow);
    palette.setColor(QPalette::Disabled, QPalette::Shadow, darkShadow);
    return palette;
}

void LoadClassicFonts()
{
    const QDir dir(QString::fromLatin1(ClassicFontDir));
    if (!dir.exists())
        return;
    for (const char* file : ClassicFontFiles) {
        const QString path = dir.filePath(QString::fromLatin1(file));
        if (QFileInfo::exists(path))
            QFontDatabase::addApplicationFont(path);
    }
}

// The program's icon: the renditions MAINICON-16, -32 and -48, what window lists show (the
// large ones are in the icon theme, for launchers; each rendition the window carries is sent to
// the display before it maps). They are compiled in as raw RGBA pixels, because reading a
// picture has the image plugins looked up and costs more than the icon's own pixels.
QIcon ApplicationIcon()
{
    QIcon icon;
    for (const int size : { 16, 32, 48 }) {
        const QByteArray pixels = QResource(QStringLiteral(":/MAINICON-%1").arg(size)).uncompressedData();
        if (pixels.size() != qsizetype(size) * size * 4)
            continue;
        const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), size, size,
                           QImage::Format_RGBA8888);
        icon.addPixmap(QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
    }
    return icon;
}

} // namespace

void Install(QApplication& application, int textHeight)
{
    LoadClassicFonts();
    if (const QIcon icon = ApplicationIcon(); !icon.isNull())
        QApplication::setWindowIcon(icon);
    application.setStyle(new ClassicStyle);
    application.setPalette(ClassicPalette());
    // Menus and message boxes use the system's 8-point Tahoma.
    QApplication::setFont(
        Font({ .Name = "Tahoma", .Height = 11 }, MulDiv(11, textHeight, scaling::DesignTextHeight)));
}

QColor Color(TColor color)
{
    switch (color) {
    case clBlack:
    case clWindowText:
        return QColor(0, 0, 0);
    case clBtnFace:
    case clDefault:
        break;
    }
    return ButtonFace;
}

QFont Font(const TFont& font, int pixelHeight)
{
    QFont result(QString::fromUtf8(font.Name ? font.Name : "MS Sans Serif"));
    result.setStyleHint(QFont::SansSerif);
    result.setPixelSize(std::max(1, pixelHeight));
    result.setBold(font.Bold);
    return result;
}

void ApplyFont(QWidget& widget, const TFont& font, int pixelHeight)
{
    widget.setFont(Font(font, pixelHeight));
    QPalette palette = widget.palette();
    const QColor text = Color(font.Color);
    // Most designs ask for the colour the palette has already; a palette of its own costs
    // each widget a copy and a resolve.
    if (palette.color(QPalette::Active, QPalette::WindowText) == text
        && palette.color(QPalette::Inactive, QPalette::WindowText) == text
        && palette.color(QPalette::Active, QPalette::ButtonText) == text
        && palette.color(QPalette::Inactive, QPalette::ButtonText) == text)
        return;
    palette.setColor(QPalette::Active, QPalette::WindowText, text);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, text);
    palette.setColor(QPalette::Active, QPalette::ButtonText, text);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, text);
    widget.setPalette(palette);
}

} // namespace ui::look
