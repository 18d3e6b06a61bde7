#pragma once

// What the Qt suites look at and send their input to: the Qt widget of a component, and of a
// window run modally.

#include "platform/qt/QtParts.h"

using ui::qt::WidgetOf;
