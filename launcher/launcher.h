// The launcher's start-up, apart from `main` so that tests can drive it.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace qorvi::launcher {

class AppDelegate;

// The value web pages see as the application's bridge version.
inline constexpr const char* kJsBridgeVersion = "VIZOZE_APP/v1.0.0-1";

// The main window's process ends with this code when App cannot be started.
inline constexpr int kExitAppNotStarted = 1;

// The process's arguments as it received them. The application object takes
// its own options (-platform, -style, -reverse and the like) out of argc and
// argv; a copy made before it exists keeps them for the browser runtime.
class ProcessArguments final {
public:
  ProcessArguments(int argc, const char* const* argv);
  ProcessArguments(const ProcessArguments&) = delete;
  ProcessArguments& operator=(const ProcessArguments&) = delete;

  [[nodiscard]] int argc() const { return static_cast<int>(_values.size()); }
  // Null-terminated, like main's.
  [[nodiscard]] char** argv() { return _pointers.data(); }

private:
  std::vector<std::string> _values;
  std::vector<char*> _pointers;
};

// The run loop of the main window's process: one terminal per user, the main
// window created hidden, then the loop. Returns the process's exit code;
// kExitAppNotStarted, with the reason on stderr, when App cannot be loaded.
int runMainWindowProcess(AppDelegate& delegate);

// The run loop of a sub-window's process (arguments "multi_window" and the id).
int runSubWindowProcess(int argc, char** argv);

// Whether the process arguments ask for a sub-window.
[[nodiscard]] bool isSubWindowInvocation(int argc, char** argv);

}  // namespace qorvi::launcher
