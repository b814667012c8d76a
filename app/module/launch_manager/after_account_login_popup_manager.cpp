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
// A window that says it is not the main one (an unmarked process, as in
// tests, counts as the main window).
bool inSubWindow() {
  const ErrorGuard& guard = ErrorGuard::instance();
  return !guard.windowFlag().isEmpty() && !guard.inMainWindow();
}
// The end of the last sequence started: the next one waits for it.
std::shared_ptr<async::Completer<void>>& lastSequence() {
  static std::shared_ptr<async::Completer<void>> last;
  return last;
}

class SequenceEnd final {
public:
  explicit SequenceEnd(std::shared_ptr<async::Completer<void>> end) : _end(std::move(end)) {}
  ~SequenceEnd() { _end->complete(); }
  SequenceEnd(const SequenceEnd&) = delete;
  SequenceEnd& operator=(const SequenceEnd&) = delete;

private:
  std::shared_ptr<async::Completer<void>> _end;
};
}  // namespace

void AfterAccountLoginPopupManager::addStep(std::function<QCoro::Task<void>()> step) {
  steps().push_back(std::move(step));
}

void AfterAccountLoginPopupManager::clearSteps() { steps().clear(); }

std::size_t AfterAccountLoginPopupManager::stepCount() { return steps().size(); }

bool AfterAccountLoginPopupManager::isRunning() { return lastSequence() && !lastSequence()->isCompleted(); }

QCoro::Task<void> AfterAccountLoginPopupManager::showAfterAccountLoginDialog() {
  // A sub-window shows none of these; whoever waits there goes on at once.
  if (inSubWindow()) {
    (void)flowCompleter().complete();
    co_return;
  }
  // Two logins in quick succession: the second sequence starts once the first ended.
  const std::shared_ptr<async::Completer<void>> previous = lastSequence();
  auto mine = std::make_shared<async::Completer<void>>();
  lastSequence() = mine;
  const SequenceEnd end(mine);
  if (previous && !previous->isCompleted()) {
    const async::SharedFuture<void> done = previous->future();
    co_await done;
  }
  const std::vector<std::function<QCoro::Task<void>()>> running = steps();
  for (const auto& step : running) {
    try {
      QCoro::Task<void> shown = step();
      co_await std::move(shown);
    } catch (...) {
      qorvi::reportUncaught(std::current_exception());
    }
  }
  (void)flowCompleter().complete();
}

async::Completer<void>& AfterAccountLoginPopupManager::flowCompleter() {
  if (!slot()) {
    slot() = std::make_unique<async::Completer<void>>();
    // No sequence ever runs in a sub-window: its gate is open from the start.
    if (inSubWindow()) (void)slot()->complete();
  }
  return *slot();
}

void AfterAccountLoginPopupManager::reset() {
  slot().reset();
  lastSequence().reset();
}

}  // namespace qorvi::module
