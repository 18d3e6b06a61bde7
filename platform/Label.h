#pragma once

#include "Control.h"
#include "Design.h"
#include "Widgetset.h"

namespace ui {

// Static text on the button face. A click on it stays with the label.
class TLabel : public TControl {
public:
    TLabel(std::string_view name, TWinControl* parent);

    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string_view caption);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wordWrap);

    // Widens a left-aligned, single-line label so that its whole text shows.
    void AdjustBounds();

    void ReadDesign(const TComponentDesign& row, TDesignContext& form) override;

protected:
    std::unique_ptr<IControlPart> CreatePart(TWidgetset& widgetset, IControlPart* parent) override;
    void ApplyProperties() override;

private:
    ILabelPart* LabelPart() const { return static_cast<ILabelPart*>(Part()); }

    std::string m_caption;
    TAlignment m_alignment { taLeftJustify };
    bool m_wordWrap { false };
};

} // namespace ui
