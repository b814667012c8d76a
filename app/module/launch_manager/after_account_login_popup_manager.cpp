#include "app/module/launch_manager/after_account_login_popup_manager.h"

#include "error_guard/error_guard.h"

#include <memory>
#include <vector>

namespace qorvi::module {

namespace {
std::unique_ptr<async::Completer<void>>& slot() {
  static std::unique_ptr<async::Completer<void>> completer;
  return completer;
}
std::vector<std::function<QCoro::Task<void>()>>& steps() {
  static std::vector<std::function<QCoro::Task<void>()>> list;
  return list;
}
}  // namespace

void AfterAccountLoginPopupManager::addStep(std::function<QCoro::Task<void>()> step) {
  steps().push_back(std::move(step));
}

QCoro::Task<void> AfterAccountLoginPopupManager::showAfterAccountLoginDialog() {
  const std::vector<std::function<QCoro::Task<void>()>> running = steps();
  for (const auto& step : running) {
    try {
      QCoro::Task<void> shown = step();
      co_await std::move(shown);
    } catch (...) {
      qorvi::reportUncaught(std::current_exception());
    }
  }
  flowCompleter().complete();
}

async::Completer<void>& AfterAccountLoginPopupManager::flowCompleter() {
  if (!slot()) {
    slot() = std::make_unique<async::Completer<void>>();
  }
  return *slot();
}

void AfterAccountLoginPopupManager::reset() { slot() = std::make_unique<async::Completer<void>>(); }

}  // namespace qorvi::module
