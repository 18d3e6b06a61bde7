// Buttons, labels, panels and bevels on the page: buttons are <button> elements, the rest divs,
// all drawn by the page's style (the classic face and 3-D edges).

#include "WebParts.h"
#include "WebWidgetset.h"

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/Scaling.h"

#include <string>

namespace ui::web {

namespace {

class WebButtonPart final : public WebControlPart<IButtonPart> {
public:
    WebButtonPart(TButton& owner, IControlPart& parent)
        : WebControlPart(NewElement("button"), parent)
        , m_owner(owner)
    {
        Element().set("type", val("button"));
        Element().set("tabIndex", -1);
    }

    void SetCaption(std::string_view caption) override
    {
        SetCaptionText(Element(), caption);
        SetKeyShortcut(Element(), caption);
    }
    void SetTabStop(bool /*tabStop*/) override {}
    // A button that becomes usable says so, once, with the caption it has when the handler that
    // enabled it is done.
    void SetEnabled(bool enabled) override
    {
        const bool ready = enabled && !Enabled();
        WebControlPart::SetEnabled(enabled);
        Element().set("disabled", !enabled);
        if (ready)
            val::module_property("page").call<void>("announce", Element(),
                                                    val(std::string("„%s“ ist jetzt bereit.")));
    }

    TPress PressKind() const override { return Enabled() ? PressButton : PressKept; }
    const TControl* Control() const override { return &m_owner; }
    void PointerMoved() override { m_owner.MouseMove(); }

    // A button takes the focus when it is pressed, whether it is a tab stop or not.
    void Press() override
    {
        SetFocus();
        ShowPressed(true);
    }
    void Release(bool over) override
    {
        ShowPressed(false);
        if (over && Enabled())
            m_owner.Click();
    }
    void Activated() override
    {
        if (m_owner.CanFocus())
            m_owner.Click();
    }
    // Space held on it, as the layer's rules say.
    void ShowPushed(bool pushed) override { WebNode::ShowPushed(pushed); }
    void FocusShown(bool focused) override { ToggleClass(Element(), "focused", focused); }

private:
    TButton& m_owner;
};

class WebLabelPart final : public WebControlPart<ILabelPart> {
public:
    explicit WebLabelPart(IControlPart& parent)
        : WebControlPart(NewElement("div", "label"), parent)
    {
    }

    void SetCaption(std::string_view caption) override
    {
        m_caption = caption;
        Element().set("textContent", val(m_caption));
    }
    void SetAlignment(TAlignment alignment) override
    {
        SetStyle(Element(), "text-align", alignment == taCenter ? "center" : "left");
    }
    void SetWordWrap(bool wordWrap) override
    {
        SetStyle(Element(), "white-space", wordWrap ? "normal" : "pre");
    }
    // Its lines lie the classic faces' line spacing apart, 13 pixels at a height of 11 as the
    // designs count it: the embedded faces' own is smaller, and the browsers differ in it.
    void SetFont(const TFont& font, int pixelHeight) override
    {
        WebControlPart::SetFont(font, pixelHeight);
        m_lineSpacing = MulDiv(pixelHeight, scaling::DesignTextHeight, 11);
        SetStyle(Element(), "line-height", Pixels(m_lineSpacing));
    }
    int TextWidth(std::string_view text) const override { return web::TextWidth(Font(), text); }
    int LineSpacing() const override { return m_lineSpacing; }

    // A label takes clicks itself, so they never reach the window beneath.
    TPress PressKind() const override { return PressKept; }

private:
    std::string m_caption;
    int m_lineSpacing { 0 };
};

class WebPanelPart final : public WebControlPart<IControlPart> {
public:
    WebPanelPart(const TPanel& owner, IControlPart& parent)
        : WebControlPart(NewElement("div", "panel"), parent)
    {
        ToggleClass(Element(), "sunken", owner.BorderStyle() == bsSingle);
        ToggleClass(Element(), "lowered", owner.BevelOuter() == bvLowered);
        ToggleClass(Element(), "raised", owner.BevelOuter() == bvRaised);
    }
};

class WebBevelPart final : public WebControlPart<IControlPart> {
public:
    WebBevelPart(const TBevel& owner, IControlPart& parent)
        : WebControlPart(NewElement("div", owner.Shape() == bsTopLine ? "bevel top-line" : "bevel box"),
                         parent)
    {
    }
};

} // namespace

std::unique_ptr<IButtonPart> WebWidgetset::CreateButton(TButton& button, IControlPart& parent)
{
    return std::make_unique<WebButtonPart>(button, parent);
}

std::unique_ptr<ILabelPart> WebWidgetset::CreateLabel(TLabel& /*label*/, IControlPart& parent)
{
    return std::make_unique<WebLabelPart>(parent);
}

std::unique_ptr<IControlPart> WebWidgetset::CreatePanel(TPanel& panel, IControlPart& parent)
{
    return std::make_unique<WebPanelPart>(panel, parent);
}

std::unique_ptr<IControlPart> WebWidgetset::CreateBevel(TBevel& bevel, IControlPart& parent)
{
    return std::make_unique<WebBevelPart>(bevel, parent);
}

} // namespace ui::web
