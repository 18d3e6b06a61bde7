// The keyboard of a form: the tab order, where the focus goes when the window opens, and the
// routing of every key typed into the window before the focused control sees it:
//  1. Tab and the arrow keys move the focus between tab stops; they never type a character.
//  2. Enter, without Shift, Ctrl or Alt, presses the focused button.
//  3. A letter that is the accelerator of an enabled, visible button presses it, Alt held or not.
//  4. With Alt, a menu accelerator chooses that command; nothing else typed with Alt goes on.
//  5. With KeyPreview, OnKeyPress sees the typed character; keys that type nothing skip it.
//  6. The focused control gets the key: Space presses a focused button when released.
// Rules 1 and 2 look at the key going down (KeyDown), rules 3 to 5 at the character it types
// (KeyChar), as a toolkit that reports them apart (the classic desktop) has them. The input
// funnel (Input.h) hands KeyChar a character typed with AltGr as one typed plain.

#include "Form.h"

#include "Button.h"
#include "Menu.h"

#include <algorithm>
#include <utility>

namespace ui {

TButton* TForm::FocusedButton() const
{
    for (const auto& component : m_components) {
        auto* button = dynamic_cast<TButton*>(component.get());
        if (button && button->Focused())
            return button;
    }
    return nullptr;
}

bool TForm::PushFocusedButton()
{
    TButton* button = FocusedButton();
    if (!button)
        return false;
    if (m_pushed && m_pushed != button)
        m_pushed->ShowPushed(false);
    m_pushed = button;
    button->ShowPushed(true);
    return true;
}

void TForm::ReleasePushedButton(bool click)
{
    TButton* button = std::exchange(m_pushed, nullptr);
    if (!button)
        return;
    button->ShowPushed(false);
    if (click && button->Focused() && button->CanFocus())
        button->Click();
}

void TForm::FocusFirstTabStop()
{
    // A window opens with the focus on its first tab stop that can take it, else on itself.
    if (!Part() || FormPart()->HasFocusedControl())
        return;
    for (TWinControl* control : TabStops()) {
        if (control->CanFocus()) {
            control->SetFocus();
            return;
        }
    }
}

std::vector<TWinControl*> TForm::TabStops() const
{
    std::vector<TWinControl*> stops;
    auto visit = [&stops](auto& self, const TWinControl& container) -> void {
        std::vector<TWinControl*> children;
        for (TControl* control : container.Controls()) {
            if (auto* child = dynamic_cast<TWinControl*>(control))
                children.push_back(child);
        }
        std::stable_sort(children.begin(), children.end(), [](const TWinControl* a, const TWinControl* b) {
            return a->TabOrder() < b->TabOrder();
        });
        for (TWinControl* child : children) {
            if (child->TabStop())
                stops.push_back(child);
            self(self, *child);
        }
    };
    visit(visit, *this);
    return stops;
}

void TForm::MoveFocus(bool forward)
{
    std::vector<TWinControl*> stops = TabStops();
    std::erase_if(stops, [](const TWinControl* control) { return !control->CanFocus(); });
    if (stops.empty())
        return;
    const auto current
        = std::find_if(stops.begin(), stops.end(), [](const TWinControl* c) { return c->Focused(); });
    // From a control that is no tab stop (the Ja button, given the focus by its letter), Tab goes
    // to the first tab stop and Shift+Tab to the last.
    const std::ptrdiff_t index = current == stops.end() ? (forward ? -1 : 0) : current - stops.begin();
    stops[StepRound(index, stops.size(), forward)]->SetFocus();
}

bool TForm::KeyDown(const TKeyDown& key)
{
    const TShiftState shift = key.Shift & (ssShift | ssCtrl | ssAlt);
    const bool plain = !(shift & (ssAlt | ssCtrl));
    switch (key.Key) {
    case vkTab:
        if (plain)
            MoveFocus(!(shift & ssShift));
        return true;
    case vkLeft:
    case vkUp:
    case vkRight:
    case vkDown:
        if (shift == 0)
            MoveFocus(key.Key == vkRight || key.Key == vkDown);
        return true;
    case vkReturn:
        if (shift == 0) {
            if (TButton* button = FocusedButton()) {
                button->Click();
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}

bool TForm::KeyChar(const TKeyChar& key)
{
    const bool alt = key.Shift & ssAlt;
    const bool ctrl = key.Shift & ssCtrl;
    const bool typesNothing = key.Char == 0 || key.Char == 0x7f; // Delete types nothing

    if (key.Char > U' ' && !typesNothing && !ctrl) {
        const char32_t letter = UpperCase(key.Char);
        for (const auto& component : m_components) {
            auto* button = dynamic_cast<TButton*>(component.get());
            if (button && button->Accelerator() == letter && button->CanFocus()) {
                button->Click();
                return true;
            }
        }
        if (alt && m_menu) {
            if (TMenuItem* item = m_menu->ItemWithAccelerator(letter)) {
                item->Click();
                return true;
            }
        }
    }
    if (alt)
        return true;

    if (m_keyPreview && OnKeyPress && !typesNothing) {
        char32_t typed = key.Char;
        OnKeyPress(typed);
        if (typed == 0)
            return true;
    }
    return false;
}

} // namespace ui
