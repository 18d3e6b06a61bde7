#pragma once

#include "Control.h"
#include "Design.h"

class QAction;
class QMenuBar;

namespace ui {

class TMenuItem;

// A menu bar of top-level commands above a form's client area.
class TMainMenu : public TComponent {
public:
    explicit TMainMenu(std::string_view name);
    ~TMainMenu() override;

    // The enabled item whose accelerator is the given upper-case letter, if any.
    TMenuItem* ItemWithAccelerator(char32_t letter) const;

    // The toolkit's bar, shown by the form that uses this menu.
    QMenuBar* Bar() const { return m_bar; }

private:
    friend class TMenuItem;
    QMenuBar* m_bar;
    std::vector<TMenuItem*> m_items;
};

class TMenuItem : public TComponent {
public:
    TMenuItem(std::string_view name, TMainMenu& menu);

    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string_view caption);
    char32_t Accelerator() const { return m_accelerator; }
    bool Enabled() const;

    void Click();
    TNotifyEvent OnClick;

    void ReadDesign(const TComponentDesign& row, TDesignContext& form) override;

private:
    QAction* m_action;
    std::string m_caption;
    char32_t m_accelerator { 0 };
};

} // namespace ui
