#pragma once

#include "Types.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A window's design as data: one row per component, in declared order. The form makes each
// component, which then reads its own properties from its row (TComponent::ReadDesign) and
// asks the form for what the form decides (TDesignContext): the form scales every number once
// and binds each named handler once. A name that does not resolve is a programming error and
// stops the program at once.

namespace ui {

enum class TKind { Button, Label, Panel, Bevel, MainMenu, MenuItem, Timer };

struct TComponentDesign {
    std::string_view Name;
    TKind Kind;
    std::string_view Parent {}; // empty: the form itself
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    TAlign Align = alNone;
    std::string_view Caption {};
    TFont Font {};
    TAlignment Alignment = taLeftJustify;
    bool WordWrap = false;
    bool Enabled = true;
    int TabOrder = 0;
    bool TabStop = true;
    TBevelCut BevelOuter = bvRaised;
    TBorderStyle BorderStyle = bsNone;
    TBevelShape Shape = bsBox;
    int Interval = 1000;
    std::string_view OnClick {};
    std::string_view OnMouseMove {};
    std::string_view OnTimer {};
};

struct TFormDesign {
    std::string_view Name;
    std::string_view Caption;
    int Left = 0;
    int Top = 0;
    int ClientWidth = 0; // client area, or 0 when the outer size is given
    int ClientHeight = 0;
    int Width = 0; // outer size, frame included
    int Height = 0;
    TPosition Position = poDesigned;
    TBorderStyle BorderStyle = bsSizeable;
    TBorderIcons BorderIcons = AllBorderIcons;
    TWindowState WindowState = wsNormal;
    bool KeyPreview = false;
    std::string_view Menu {};
    TFont Font {};
    std::string_view OnClose {};
    std::string_view OnKeyPress {};
    std::string_view OnClick {};
    std::vector<TComponentDesign> Components;
};

using TNotifyEvent = std::function<void()>;
using TCloseEvent = std::function<void(TCloseAction& Action)>;
using TKeyPressEvent = std::function<void(char32_t& Key)>; // Key set to 0 swallows it

// The handlers a window class offers its design, by name.
using THandlers
    = std::map<std::string_view, std::variant<TNotifyEvent, TCloseEvent, TKeyPressEvent>, std::less<>>;

class TControl;

// What a component asks of the form it is being built into, while it reads its own row.
class TDesignContext {
public:
    // The handler of that name and kind, or none for an empty name. Throws std::logic_error
    // when the form offers no such handler.
    template <class Event> Event Handler(std::string_view name)
    {
        if (name.empty())
            return {};
        const THandlers::mapped_type* handler = Take(name);
        if (!handler || !std::holds_alternative<Event>(*handler))
            throw std::logic_error("no handler " + std::string(name) + " of that kind");
        return std::get<Event>(*handler);
    }

    // Puts a control where its row says, scaled; gives it the row's font, or the form's; and
    // lets the form route its keys.
    virtual void Place(TControl& control, const TComponentDesign& row) = 0;

protected:
    ~TDesignContext() = default;
    // The handler of that name, now counted as bound; nullptr if there is none.
    virtual const THandlers::mapped_type* Take(std::string_view name) = 0;
};

} // namespace ui
