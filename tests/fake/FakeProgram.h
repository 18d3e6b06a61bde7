#pragma once

// The application object over the fake realisation, for the neutral suites.

#include "Fake.h"

#include "platform/Application.h"

#include <functional>
#include <memory>

namespace fake {

struct FakeProgram {
    // `configure` sets up the fake screen before the application exists.
    explicit FakeProgram(const std::function<void(FakeWidgetset&)>& configure = {})
    {
        auto widgetset = std::make_unique<FakeWidgetset>();
        Set = widgetset.get();
        if (configure)
            configure(*Set);
        Application = std::make_unique<ui::TApplication>(std::move(widgetset));
        Application->SetTitle("Grübelcheck");
    }

    FakeWidgetset* Set;
    std::unique_ptr<ui::TApplication> Application;
};

} // namespace fake
