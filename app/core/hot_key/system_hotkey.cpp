#include "app/core/hot_key/system_hotkey.h"

namespace qorvi::core {

QCoro::Task<void> ShowOrHide::onKey() {
  WindowVisibility* windows = _windows;
  const std::optional<bool> visible = co_await windows->anyWindowVisible();
  if (visible.value_or(true)) {
    windows->hideAllWindows();
  } else {
    windows->showAllWindows();
  }
}

}  // namespace qorvi::core
