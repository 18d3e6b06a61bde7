#include "Menu.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>

namespace ui {

TMainMenu::TMainMenu(std::string_view name)
    : TComponent(name)
    , m_bar(new QMenuBar)
{
    m_bar->setNativeMenuBar(false);
    // The menu font, set while the bar is still empty, where it costs nothing: a bar that took
    // its window's font when it joins it lays its items out again, in a face nothing shows.
    m_bar->setFont(QApplication::font());
}

TMainMenu::~TMainMenu()
{
    // A form that showed the bar owns it and deletes it with its window.
    if (!m_bar->parent())
        delete m_bar;
}

TMenuItem* TMainMenu::ItemWithAccelerator(char32_t letter) const
{
    for (TMenuItem* item : m_items) {
        if (item->Accelerator() == letter && item->Enabled())
            return item;
    }
    return nullptr;
}

TMenuItem::TMenuItem(std::string_view name, TMainMenu& menu)
    : TComponent(name)
    , m_action(menu.m_bar->addAction(QString()))
{
    menu.m_items.push_back(this);
    QObject::connect(m_action, &QAction::triggered, m_action, [this] { Click(); });
}

void TMenuItem::ReadDesign(const TComponentDesign& row, TDesignContext& form)
{
    SetCaption(row.Caption);
    OnClick = form.Handler<TNotifyEvent>(row.OnClick);
}

void TMenuItem::SetCaption(std::string_view caption)
{
    m_caption = caption;
    m_accelerator = AcceleratorOf(caption);
    m_action->setText(QString::fromUtf8(caption.data(), qsizetype(caption.size())));
}

bool TMenuItem::Enabled() const
{
    return m_action->isEnabled();
}

void TMenuItem::Click()
{
    if (OnClick)
        OnClick();
}

} // namespace ui
