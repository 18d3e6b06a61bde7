/*
 * Links menu items to their menu and finds an item by its accelerator. An item registers itself on
 * construction, and its native part is made on demand, after the menu's.
 */
#include "Menu.h"

namespace ui {

TMainMenu::TMainMenu(std::string_view name)
    : TComponent(name)
{
}

TMainMenu::~TMainMenu() = default;

void TMainMenu::HandleNeeded()
{
    if (!m_part)
        m_part = CurrentWidgetset().CreateMainMenu(*this);
}

TMenuItem* TMainMenu::ItemWithAccelerator(char32_t letter) const
{
    for (TMenuItem* item : m_items) {
        // Both sides must be upper case; the first match in order of construction wins.
        if (item->Accelerator() == letter && item->Enabled())
            return item;
    }
    return nullptr;
}

TMenuItem::TMenuItem(std::string_view name, TMainMenu& menu)
    : TComponent(name)
    , m_menu(menu)
{
    menu.m_items.push_back(this);
}

TMenuItem::~TMenuItem() = default;

void TMenuItem::HandleNeeded()
{
    if (m_part)
        return;
    // AddItem is called on the menu's part, so that has to exist first.
    m_menu.HandleNeeded();
    m_part = m_menu.m_part->AddItem(*this);
    m_part->SetCaption(m_caption);
}

void TMenuItem::ReadDesign(const TComponentDesign& row, TDesignContext& form)
{
    SetCaption(row.Caption);
    OnClick = form.Handler<TNotifyEvent>(row.OnClick);
}

void TMenuItem::SetCaption(std::string_view caption)
{
    m_caption = caption;
    // Kept in step with the caption here, so that a key lookup need not parse it.
    m_accelerator = AcceleratorOf(caption);
    if (m_part)
        m_part->SetCaption(caption);
}

void TMenuItem::Click()
{
    if (OnClick)
        OnClick();
}

} // namespace ui
