#include "app/widgets/utils/caps_lock_util.h"

#include "keylamp/keylamp.h"

#include <exception>

namespace qorvi::ui {

QCoro::Task<bool> CapsLockUtil::capsLockIsOn() {
  try {
    const keylamp::CapsLockResult result = co_await keylamp::Keylamp().getCapsLockStatus();
    co_return result.ok() && result.value.value_or(std::nullopt).value_or(false);
  } catch (const std::exception&) {
    // No engine to carry the question (a window being torn down, a bare
    // widget): the warning stays off.
    co_return false;
  }
}

}  // namespace qorvi::ui
