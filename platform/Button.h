#pragma once

#include "Control.h"
#include "Design.h"
#include "Keys.h"
#include "Widgetset.h"

namespace ui {

// A push button. A '&' in the caption marks its accelerator, drawn underlined; the form, not
// the toolkit, decides when a key presses it.
class TButton : public TWinControl {
public:
    TButton(std::string_view name, TWinControl* parent);

    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string_view caption);

    // The accelerator letter in upper case, or 0 when the caption has none.
    char32_t Accelerator() const { return m_accelerator; }

    void SetTabStop(bool tabStop) override;

    void ReadDesign(const TComponentDesign& row, TDesignContext& form) override;

    // Runs OnClick, as a mouse click, Enter, Space or the accelerator would.
    void Click();
    // Drawn pushed in, as while Space holds it down.
    void ShowPushed(bool pushed);
    // The pointer moved over the button (or the button came to lie under a resting pointer).
    void MouseMove();
    bool TakesPointerMovements() const override { return true; }

    TNotifyEvent OnClick;
    // Every movement of the pointer over the button.
    TNotifyEvent OnMouseMove;

protected:
    std::unique_ptr<IControlPart> CreatePart(TWidgetset& widgetset, IControlPart* parent) override;
    void ApplyProperties() override;

private:
    IButtonPart* ButtonPart() const { return static_cast<IButtonPart*>(Part()); }

    std::string m_caption;
    char32_t m_accelerator { 0 };
};

} // namespace ui
