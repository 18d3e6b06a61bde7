#pragma once

#include "Control.h"
#include "Design.h"
#include "Widgetset.h"

namespace ui {

class TMenuItem;

// A menu bar of top-level commands above a form's client area.
class TMainMenu : public TComponent {
public:
    explicit TMainMenu(std::string_view name);
    ~TMainMenu() override;

    // The enabled item whose accelerator is the given upper-case letter, if any.
    TMenuItem* ItemWithAccelerator(char32_t letter) const;

    const std::vector<TMenuItem*>& Items() const { return m_items; }

    void HandleNeeded() override;
    // The native menu, once made (the form that shows it places it).
    IMenuPart* Part() const { return m_part.get(); }

private:
    friend class TMenuItem;
    std::unique_ptr<IMenuPart> m_part;
    std::vector<TMenuItem*> m_items;
};

class TMenuItem : public TComponent {
public:
    TMenuItem(std::string_view name, TMainMenu& menu);
    ~TMenuItem() override;

    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string_view caption);
    char32_t Accelerator() const { return m_accelerator; }
    bool Enabled() const { return m_enabled; }

    void Click();
    TNotifyEvent OnClick;

    void ReadDesign(const TComponentDesign& row, TDesignContext& form) override;
    void HandleNeeded() override;

private:
    TMainMenu& m_menu;
    std::unique_ptr<IMenuItemPart> m_part;
    std::string m_caption;
    char32_t m_accelerator { 0 };
    bool m_enabled { true };
};

} // namespace ui
