// Which engine this code runs in. The entry of each engine sets the error
// guard's "windowFlag": "main" for the main window, the window kind (or
// "sub_window") for a sub-window.
#pragma once

#include <QString>

namespace qorvi::window {

inline constexpr const char* kMainWindowFlag = "main";
inline constexpr const char* kSubWindowFlag = "sub_window";

// True only in the main window's engine: work that must run once for the
// whole application (fetches, sockets, timers, app-wide state) tests this.
[[nodiscard]] bool inMainWindow();

}  // namespace qorvi::window
