#pragma once
#include <memory>

#include "scenario/lib/Scenario.h"
#include "ui/AppView.h"

namespace veltra::scenario {
// The GUI-mode driver: acts on the widgets of the views.
std::unique_ptr<Driver> MakeGuiDriver(App &app, ui::AppView &view);
}  // namespace veltra::scenario
