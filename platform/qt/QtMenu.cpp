// The menu bar in Qt: a bar of its own in the window, not the desktop's global menu.

#include "QtParts.h"
#include "QtWidgetset.h"

#include "platform/Menu.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>

namespace ui::qt {

namespace {

class QtMenuItemPart final : public IMenuItemPart {
public:
    QtMenuItemPart(TMenuItem& item, QMenuBar& bar)
        : m_action(bar.addAction(QString()))
    {
        QObject::connect(m_action, &QAction::triggered, m_action, [&item] { item.Click(); });
    }

    void SetCaption(std::string_view caption) override
    {
        m_action->setText(QString::fromUtf8(caption.data(), qsizetype(caption.size())));
    }

private:
    QAction* m_action; // the bar's
};

class QtMenuPart final : public IMenuPart, public QtWidgetPart {
public:
    explicit QtMenuPart(const TMainMenu& menu)
        : QtWidgetPart(new QMenuBar)
        , m_menu(menu)
    {
        Bar().setNativeMenuBar(false);
        // The menu font, set while the bar is still empty, where it costs nothing: a bar that
        // took its window's font when it joins it lays its items out again, in a face nothing
        // shows.
        Bar().setFont(QApplication::font());
        Register(menu, Widget());
    }

    ~QtMenuPart() override
    {
        Unregister(m_menu);
        delete Widget();
    }

    std::unique_ptr<IMenuItemPart> AddItem(TMenuItem& item) override
    {
        return std::make_unique<QtMenuItemPart>(item, Bar());
    }
    int BarHeight() const override { return Widget()->sizeHint().height(); }
    void PlaceBar(const TRect& bounds) override
    {
        Widget()->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
        Widget()->show();
    }

private:
    QMenuBar& Bar() const { return static_cast<QMenuBar&>(*Widget()); }

    const TMainMenu& m_menu;
};

} // namespace

std::unique_ptr<IMenuPart> QtWidgetset::CreateMainMenu(TMainMenu& menu)
{
    return std::make_unique<QtMenuPart>(menu);
}

} // namespace ui::qt
