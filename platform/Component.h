#pragma once

#include <string>
#include <string_view>

namespace ui {

class TDesignContext;
struct TComponentDesign;

// Anything a design names: controls, menus, timers. A component holds its properties; its
// native part, made by the toolkit's realisation (Widgetset.h), follows them once it exists.
class TComponent {
public:
    virtual ~TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return m_name; }

    // Takes the properties its design row gives it; the form calls this once, right after
    // making the component. Each kind reads its own properties after its base's.
    virtual void ReadDesign(const TComponentDesign& /*row*/, TDesignContext& /*form*/) {}

    // Makes the native part, if it is not made yet, and gives it the component's properties.
    // The form calls this once the window is whole, for itself and then each component.
    virtual void HandleNeeded() {}

protected:
    explicit TComponent(std::string_view name)
        : m_name(name)
    {
    }

private:
    std::string m_name;
};

} // namespace ui
