#include "app/module/launch_manager/after_account_login_popup_manager.h"

#include <memory>

namespace qorvi::module {

namespace {
std::unique_ptr<async::Completer<void>>& slot() {
  static std::unique_ptr<async::Completer<void>> completer;
  return completer;
}
}  // namespace

async::Completer<void>& AfterAccountLoginPopupManager::flowCompleter() {
  if (!slot()) {
    slot() = std::make_unique<async::Completer<void>>();
  }
  return *slot();
}

void AfterAccountLoginPopupManager::reset() { slot() = std::make_unique<async::Completer<void>>(); }

}  // namespace qorvi::module
