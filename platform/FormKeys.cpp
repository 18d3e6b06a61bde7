// The keyboard of a form: the tab order, where the focus goes when the window opens, and the
// routing of every key typed into the window before the focused control sees it:
//  1. Tab and the arrow keys move the focus between tab stops; they never type a character.
//  2. Enter, without Shift, Ctrl or Alt, presses the focused button.
//  3. A letter that is the accelerator of an enabled, visible button presses it, Alt held or not.
//  4. With Alt, a menu accelerator chooses that command; nothing else typed with Alt goes on.
//  5. With KeyPreview, OnKeyPress sees the typed character; keys that type nothing skip it.
//  6. The focused control gets the key: Space presses a focused button when released.

#include "Form.h"

#include "Button.h"
#include "Menu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

char32_t TypedCharacter(const QKeyEvent& event)
{
    if (event.modifiers() & Qt::ControlModifier) {
        if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
            return char32_t(event.key() - Qt::Key_A + 1);
    }
    const QList<uint> text = event.text().toUcs4();
    if (text.isEmpty() || text.front() == 0x7f) // Delete types nothing
        return 0;
    return text.front();
}

// The letter a key stands for, in upper case, for comparing with accelerators.
char32_t KeyLetter(const QKeyEvent& event)
{
    const int key = event.key();
    if (key <= 0x20 || key >= 0x10000)
        return 0;
    return QChar(char16_t(key)).toUpper().unicode();
}

} // namespace

TButton* TForm::FocusedButton() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    for (const auto& component : m_components) {
        auto* button = dynamic_cast<TButton*>(component.get());
        if (button && button->Widget() == focus)
            return button;
    }
    return nullptr;
}

void TForm::FocusFirstTabStop()
{
    // A window opens with the focus on its first tab stop that can take it, else on itself.
    if (Widget()->focusWidget())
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
    std::ptrdiff_t index = current == stops.end() ? (forward ? -1 : 0) : current - stops.begin();
    const auto count = std::ptrdiff_t(stops.size());
    index = ((index + (forward ? 1 : -1)) % count + count) % count;
    stops[std::size_t(index)]->SetFocus();
}

// The rules in the order of this file's first comment.
bool TForm::RouteKey(QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers
        = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool alt = modifiers & Qt::AltModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;

    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!alt && !ctrl)
            MoveFocus(event.key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (modifiers == Qt::NoModifier)
            MoveFocus(event.key() == Qt::Key_Right || event.key() == Qt::Key_Down);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers == Qt::NoModifier) {
            if (TButton* button = FocusedButton()) {
                button->Click();
                return true;
            }
        }
        break;
    default:
        break;
    }

    if (const char32_t letter = KeyLetter(event); letter && !ctrl) {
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

    if (m_keyPreview && OnKeyPress) {
        char32_t key = TypedCharacter(event);
        if (key) {
            OnKeyPress(key);
            if (key == 0)
                return true;
        }
    }
    return false;
}

} // namespace ui
