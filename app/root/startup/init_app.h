// The main window's start-up sequence: the numbered steps in their fixed
// order, each awaited ("done") or left running ("started"). Only the main
// window runs it; a sub-window has its own start-up.
#pragma once

#include "app/root/startup/startup_step.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace qorvi::startup {

// The table initApp runs, built fresh for each call.
[[nodiscard]] StepTable mainWindowSteps();

// Runs the table. The failure, when a done step failed: it has been reported,
// and the steps after it have not run.
QCoro::Task<std::optional<StepFailure>> initApp();

// Watches the next runs of initApp (tests and the start-up benchmark); an
// empty probe stops watching.
void setStartupProbe(StepProbe probe);
// How many times initApp has started in this engine.
[[nodiscard]] int initAppRuns();

}  // namespace qorvi::startup
