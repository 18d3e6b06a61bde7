#pragma once

#include "Control.h"
#include "Design.h"
#include "Widgetset.h"

namespace ui {

// A plain container on the button face, with an optional outer bevel and a sunken border.
class TPanel : public TWinControl {
public:
    TPanel(std::string_view name, TWinControl* parent);

    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut bevel);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle style);

    // The width of the sunken border of BorderStyle bsSingle.
    static constexpr int SunkenBorderWidth = 2;

    void ReadDesign(const TComponentDesign& row, TDesignContext& form) override;

protected:
    TInsets ClientInsets() const override;
    std::unique_ptr<IControlPart> CreatePart(TWidgetset& widgetset, IControlPart* parent) override;

private:
    TBevelCut m_bevelOuter { bvRaised };
    TBorderStyle m_borderStyle { bsNone };
};

// A line or frame for the eye alone.
class TBevel : public TControl {
public:
    TBevel(std::string_view name, TWinControl* parent);

    void SetShape(TBevelShape shape);
    TBevelShape Shape() const { return m_shape; }

    void ReadDesign(const TComponentDesign& row, TDesignContext& form) override;

protected:
    std::unique_ptr<IControlPart> CreatePart(TWidgetset& widgetset, IControlPart* parent) override;

private:
    TBevelShape m_shape { bsBox };
};

} // namespace ui
