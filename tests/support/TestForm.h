#pragma once

#include "Native.h"

#include "platform/Form.h"

#include <QtTest>

#include <string_view>

namespace testing {

// A window built from a design that the test owns; handlers are set by the test directly.
template <const ui::TFormDesign& Design> class TDesigned : public ui::TForm {
public:
    TDesigned()
        : TForm(Design, {})
    {
        HandleNeeded();
    }
};

// A component of a form, by name and kind; fails the test when there is none.
template <class T> T* Part(const ui::TForm* form, std::string_view name)
{
    auto* part = dynamic_cast<T*>(form->FindComponent(name));
    if (!part)
        qFatal("no component %s of that kind", std::string(name).c_str());
    return part;
}

} // namespace testing
