// Handlers of the system-wide actions, run when their binding is pressed
// while any application (or none) has the keyboard.
#pragma once

#include <QCoro/QCoroTask>
#include <optional>

namespace qorvi::core {

// The multi-window platform as far as showing and hiding the application goes.
class WindowVisibility {
public:
  virtual ~WindowVisibility() = default;
  // Whether any window of the application is visible; none when unknown.
  [[nodiscard]] virtual QCoro::Task<std::optional<bool>> anyWindowVisible() = 0;
  virtual void hideAllWindows() = 0;
  virtual void showAllWindows() = 0;
};

class SystemHotkey {
public:
  virtual ~SystemHotkey() = default;
  [[nodiscard]] virtual QCoro::Task<void> onKey() = 0;
};

// Hides every window when one is visible (an unknown answer counts as
// visible), else shows them all.
class ShowOrHide final : public SystemHotkey {
public:
  explicit ShowOrHide(WindowVisibility& windows) : _windows(&windows) {}
  [[nodiscard]] QCoro::Task<void> onKey() override;

private:
  WindowVisibility* _windows;
};

}  // namespace qorvi::core
