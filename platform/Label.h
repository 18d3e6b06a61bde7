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

    // Widens a left-aligned label that does not wrap so that its widest line shows.
    void AdjustBounds();

    // Measures in its font, once its part is made: a line's width, the distance between lines.
    int TextWidth(std::string_view line) const { return LabelPart()->TextWidth(line); }
    int LineSpacing() const { return LabelPart()->LineSpacing(); }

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
