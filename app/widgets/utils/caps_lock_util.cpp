#include "app/widgets/utils/caps_lock_util.h"

#include "keylamp/keylamp.h"

namespace qorvi::ui {

QCoro::Task<bool> CapsLockUtil::capsLockIsOn() {
  const keylamp::CapsLockResult result = co_await keylamp::Keylamp().getCapsLockStatus();
  co_return result.ok() && result.value.value_or(std::nullopt).value_or(false);
}

}  // namespace qorvi::ui
