// The main window's root: the app-wide state objects offered by type to every
// screen ("TopProvider"), around AppMain. Runs only after initApp completed,
// so every object below has finished its awaited start-up steps.
#pragma once

class QWidget;

namespace qorvi::startup {

inline constexpr const char* kTopProvider = "TopProvider";

// Builds the root inside `view` (added to its layout when it has one).
QWidget* buildApp(QWidget* view);

}  // namespace qorvi::startup
