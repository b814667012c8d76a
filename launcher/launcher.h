// The launcher's start-up, apart from `main` so that tests can drive it.
#pragma once

#include <QString>

namespace qorvi::launcher {

class AppDelegate;

// The value web pages see as the application's bridge version.
inline constexpr const char* kJsBridgeVersion = "VIZOZE_APP/v1.0.0-1";

// The run loop of the main window's process: one terminal per user, the main
// window created hidden, then the loop. Returns the process's exit code.
int runMainWindowProcess(AppDelegate& delegate);

// The run loop of a sub-window's process (arguments "multi_window" and the id).
int runSubWindowProcess(int argc, char** argv);

// Whether the process arguments ask for a sub-window.
[[nodiscard]] bool isSubWindowInvocation(int argc, char** argv);

}  // namespace qorvi::launcher
