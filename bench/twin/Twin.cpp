/*
 * Builds a start, a test and an about window from plain Qt widgets at fixed pixel positions, in a
 * classic Windows look. InstallLook sets the application-wide fonts, icon, style and palette, so
 * it needs a live QApplication and belongs before the windows are made. Each window function
 * returns a hidden, parentless widget that the caller must delete; its children, and the start
 * window's timer, go with it. The start window counts down by itself, while the test window's Ja
 * button moves in answer to mouse events.
 */
#include "Twin.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <qdrawutil.h>

namespace twin {

namespace {

const QColor ButtonFace { 0xD4, 0xD0, 0xC8 };

// Changes a few hints of Qt's "Windows" style and passes the other hints on to it. The proxy takes
// ownership of the base style it is given.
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
        // Shortcut letters stay underlined without Alt being held, and message box buttons are
        // centred.
        case SH_UnderlineShortcut:
        case SH_MessageBox_CenterButtons:
            return 1;
        // Zero turns off menu bar navigation by the Alt key; for the button layout it is the value
        // of QDialogButtonBox::WinLayout.
        case SH_MenuBar_AltKeyNavigation:
        case SH_DialogButtonLayout:
            return 0;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }
};

// Active and Inactive get the same colours, so a window looks no different when it loses the
// focus. A role added to the loop needs its Disabled counterpart set below as well if disabled
// widgets are to follow it.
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

// Sized in pixels, not points, so that text keeps its proportion to the fixed pixel bounds
// whatever the screen's DPI. The style hint guides the substitute when the face is not installed.
QFont Tahoma(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont WindowFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

QWidget* NewWindow(const QString& title)
{
    auto* window = new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->setWindowTitle(title);
    window->setAutoFillBackground(true);
    window->setFont(WindowFont());
    return window;
}

// The bounds are relative to the parent, which owns the label. Plain text keeps Qt from reading
// markup into a caption; callers change the wrapping or alignment on the returned pointer.
QLabel* NewLabel(QWidget* parent, const QString& text, QRect bounds, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(font);
    label->setGeometry(bounds);
    return label;
}

QPushButton* NewButton(QWidget* parent, const QString& text, QRect bounds, const QFont& font)
{
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    button->setFont(font);
    button->setGeometry(bounds);
    return button;
}

// The start window's sunken panel with its lowered bevel.
class SunkenPanel final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Draws edges only, so the background has to come from autoFillBackground. The outer bevel
    // takes two pixels on each side, hence the inner one starts two further in: in a 403 by 229
    // panel it frames 399 by 225.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        qDrawWinPanel(&painter, rect(), palette(), true);
        qDrawShadePanel(&painter, rect().adjusted(2, 2, -2, -2), palette(), true, 1);
    }
};

// A dark row above a light one reads as an engraved line. Only the top two pixel rows are painted,
// whatever the widget's height; the parent shows through below.
class TopLine final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(0, 0, width() - 1, 0);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(0, 1, width() - 1, 1);
    }
};

class JumpingButton final : public QPushButton {
public:
    JumpingButton(QWidget* parent, const QWidget& panel)
        : QPushButton(QStringLiteral("Ja"), parent)
        , m_panel(panel)
    {
        // Without tracking, Qt delivers move events only while a mouse button is held, and the
        // button would not jump from mere hovering.
        setMouseTracking(true);
        setAutoDefault(false);
        setFocusPolicy(Qt::ClickFocus);
    }

protected:
    // Each move event shifts the button by 29 and 23 pixels, then checks both limits on the new
    // position. From (24, 72) the first jump gives (53, 95). The 15th reaches y = 417, over 400,
    // and returns to 10 below the panel: 51 for a panel 41 high at y = 0. The 20th reaches x =
    // 604, over 600, and goes back to 10, with y at 166.
    void mouseMoveEvent(QMouseEvent* event) override
    {
        QPushButton::mouseMoveEvent(event);
        move(x() + 29, y());
        move(x(), y() + 23);
        if (y() > 400)
            move(x(), m_panel.y() + m_panel.height() + 10);
        if (x() > 600)
            move(10, y());
    }

private:
    // A sibling of the button, so its coordinates can be used for the button unconverted. It is
    // held by reference and must exist whenever a mouse move arrives.
    const QWidget& m_panel;
};

// Menu bar on top, the client area below it; the panel and its label stretch with the width.
class TestWindowWidget final : public QWidget {
public:
    TestWindowWidget()
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setWindowTitle(QStringLiteral("Grübelcheck"));
        setAutoFillBackground(true);
        setFont(WindowFont());
        // Keeps the bar inside the window, where resizeEvent places it, even on platforms with a
        // global menu bar.
        m_bar->setNativeMenuBar(false);
        // Set explicitly because a child otherwise takes over the window's font; after InstallLook
        // this is Tahoma at 11 pixels.
        m_bar->setFont(QApplication::font());
        m_bar->addAction(QStringLiteral("&Info"));
        m_bar->addAction(QStringLiteral("&Beenden"));
        NewButton(m_client, QStringLiteral("&NEIN"), { 248, 90, 233, 151 }, Tahoma(80, true))
            ->setFocusPolicy(Qt::ClickFocus);
        m_panel->setAutoFillBackground(true);
        m_panel->setGeometry(0, 0, 427, 41);
        m_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_label->setFont(Tahoma(19, true));
        m_label->setGeometry(0, 0, 427, 33);
        // Made after the panel and the NEIN button, so it stacks above both when it jumps across
        // them. The seventh jump, for one, puts it at (227, 233), over NEIN's lower left corner.
        m_ja = new JumpingButton(m_client, *m_panel);
        m_ja->setFont(Tahoma(11));
        m_ja->setGeometry(24, 72, 33, 33);
        resize(427, 254);
    }

    QPushButton* Ja() const { return m_ja; }

protected:
    // Qt sends this before the first showing too, so the constructor need not place the bar or the
    // client area. The bar's height follows its font: were it 20, a 427 by 254 window would leave
    // the client 234. Both buttons keep their places.
    void resizeEvent(QResizeEvent*) override
    {
        const int barHeight = m_bar->sizeHint().height();
        m_bar->setGeometry(0, 0, width(), barHeight);
        m_client->setGeometry(0, barHeight, width(), height() - barHeight);
        m_panel->resize(width(), m_panel->height());
        m_label->resize(width(), m_label->height());
    }

private:
    // These initialisers run in declaration order, before the constructor's body. Each parent must
    // therefore stay declared above its children: client, panel, label.
    QMenuBar* m_bar { new QMenuBar(this) };
    QWidget* m_client { new QWidget(this) };
    QWidget* m_panel { new QWidget(m_client) };
    QLabel* m_label { new QLabel(QStringLiteral("Sind Sie intelligent?"), m_panel) };
    QPushButton* m_ja { nullptr };
};

} // namespace

void InstallLook(QApplication& application, Fonts fonts, Icon icon)
{
    const QString dir = QStringLiteral("/usr/share/wine/fonts/");
    // The result is not checked: if a file cannot be loaded, Qt picks a substitute with the help
    // of the fonts' style hint.
    QFontDatabase::addApplicationFont(dir + QStringLiteral("tahoma.ttf"));
    if (fonts == Fonts::BothClassicFaces)
        QFontDatabase::addApplicationFont(dir + QStringLiteral("ms_sans_serif.ttf"));
    if (icon == Icon::AllRenditions) {
        QIcon renditions;
        for (const char* name : { ":/MAINICON", ":/MAINICON-32", ":/MAINICON-48", ":/MAINICON-256" })
            renditions.addFile(QString::fromLatin1(name));
        QApplication::setWindowIcon(renditions);
    }
    application.setStyle(new ClassicStyle);
    // Comes after the style, since setting a style can reset the application's palette.
    application.setPalette(ClassicPalette());
    QApplication::setFont(Tahoma(11));
}

QWidget* StartWindow()
{
    QWidget* window = NewWindow(QStringLiteral("Grübelcheck"));
    window->setFixedSize(403, 229);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centres an outer size of 409 by 254, which is 6 and 25 more than the fixed client size. On a
    // 1920 by 1080 screen that gives (755, 413); max keeps the corner at zero or above on a
    // smaller one.
    window->move(std::max(0, (screen.width() - 409) / 2), std::max(0, (screen.height() - 254) / 2));

    auto* panel = new SunkenPanel(window);
    panel->setAutoFillBackground(true);
    panel->setGeometry(0, 0, 403, 229);
    const QFont regular = Tahoma(11);
    NewLabel(panel, QStringLiteral("Grübelcheck 1.0"), { 10, 10, 87, 13 }, regular);
    NewLabel(panel, QStringLiteral("Ein Test Ihrer Intelligenz, gemacht vom Grübelcheck-Team."),
             { 10, 26, 299, 13 }, regular);
    NewLabel(panel,
             QStringLiteral(
                 "Sie sollen und dürfen dieses Programm an Freunde/Bekannte weitergeben, solange Sie kein "
                 "Geld dafür verlangen."),
             { 10, 58, 361, 26 }, regular)
        ->setWordWrap(true);
    NewLabel(panel,
             QStringLiteral(
                 "Wenn Sie Kritik, Anregungen, Lob oder Ideen für die nächste Version haben, schreiben Sie "
                 "bitte eine eMail an:"),
             { 10, 98, 385, 26 }, regular)
        ->setWordWrap(true);
    NewLabel(panel, QString::fromUtf8(GRUEBELCHECK_CONTACT), { 10, 130, 385, 14 }, Tahoma(12, true))
        ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    NewLabel(panel, QStringLiteral("Grübelcheck ist freeware!"), { 10, 162, 385, 19 }, Tahoma(16, true))
        ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPushButton* ok = NewButton(panel, QStringLiteral("10 Sekunden"), { 114, 194, 83, 25 }, regular);
    ok->setEnabled(false);
    NewButton(panel, QStringLiteral("&Beenden"), { 210, 194, 81, 25 }, regular);
    (new TopLine(panel))->setGeometry(10, 154, 385, 9);

    // The countdown starts when the window is built, not when it is shown, and advances only while
    // an event loop runs. A coarse timer may be off by about 5 percent, which lets the system
    // group wake-ups.
    auto* timer = new QTimer(window);
    timer->setTimerType(Qt::CoarseTimer);
    // The lambda keeps its own tick count. Tick 1 sets "9 Sekunden", tick 8 "2 Sekunden", tick 9
    // the singular, and tick 10 ends the countdown.
    QObject::connect(timer, &QTimer::timeout, ok, [ok, timer, ticks = 0]() mutable {
        ++ticks;
        // Paints at once, still with the old caption; setText below merely schedules a later
        // paint.
        ok->repaint();
        if (ticks == 10) {
            // Must precede setFocus, because a disabled widget cannot take the focus.
            ok->setEnabled(true);
            timer->stop();
            ok->setText(QStringLiteral("&OK"));
            ok->setFocus();
        } else {
            ok->setText(ticks == 9 ? QStringLiteral("1 Sekunde")
                                   : QStringLiteral("%1 Sekunden").arg(10 - ticks));
        }
    });
    timer->start(1000);
    return window;
}

QWidget* TestWindow()
{
    return new TestWindowWidget;
}

// The cast is unchecked: pass only a widget that came from TestWindow, as any other is undefined
// behaviour.
QPushButton* JaButton(QWidget* testWindow)
{
    return static_cast<TestWindowWidget*>(testWindow)->Ja();
}

QWidget* AboutWindow()
{
    QWidget* window = NewWindow(QStringLiteral("Über Grübelcheck..."));
    // Places the client area, without the frame, whereas the start window's move() places the
    // frame's corner.
    window->setGeometry(203, 150, 250, 131);
    const QFont regular = Tahoma(11);
    NewLabel(window, QStringLiteral("Grübelcheck 1.0"), { 8, 8, 87, 13 }, regular);
    NewLabel(window, QStringLiteral("Grübelcheck-Team"), { 8, 32, 96, 13 }, regular);
    NewLabel(window, QStringLiteral("Gemacht 2026 in Deutschland"), { 8, 56, 181, 13 }, regular);
    NewLabel(window, QStringLiteral("Grübelcheck ist freeware!"), { 8, 96, 229, 19 }, Tahoma(16, true));
    return window;
}

} // namespace twin
