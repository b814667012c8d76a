#include "app/core/window/shareable_change_notifier.h"

#include "error_guard/error_guard.h"

#include <QTimer>

namespace qorvi::window {

namespace detail {

namespace {

QCoro::Task<void> finishShare(async::Completer<void> done, QCoro::Task<void> shared) {
  try {
    co_await std::move(shared);
  } catch (...) {
    // A window that did not take the state does not concern the sender.
    ErrorGuard::instance().reportCurrent();
  }
  done.complete();
}

QCoro::Task<void> sendShare(async::Completer<void> done, QString handle, Json state, bool partial) {
  QCoro::Task<void> shared = partial ? ChangeNotifierWMethod::shareMap(std::move(handle), std::move(state))
                                     : ChangeNotifierWMethod::share(std::move(handle), std::move(state));
  return finishShare(std::move(done), std::move(shared));
}

}  // namespace

QCoro::Task<void> ShareCore::shareData() {
  if (!_scheduled) {
    _scheduled.emplace();
    _pending.removeIf([](const async::SharedFuture<void>& share) { return share.isCompleted(); });
    _pending.append(_scheduled->future());
    QTimer::singleShot(0, _owner, [this] { sendScheduled(); });
  }
  const async::SharedFuture<void> done = _scheduled->future();
  try {
    co_await done;
  } catch (const async::BrokenPromise&) {
    // The object went before its share was sent: there is nothing to share.
  }
}

void ShareCore::sendScheduled() {
  if (!_scheduled) {
    return;
  }
  async::Completer<void> done = std::move(*_scheduled);
  _scheduled.reset();
  // A state whose text is made already goes out as it is: encoding a large
  // one again here would hold the window's thread.
  if (std::optional<std::string> text = _holder->changedDataText()) {
    async::spawn(finishShare(std::move(done), ChangeNotifierWMethod::shareText(_holder->handle(), std::move(*text))));
    return;
  }
  Json state = _holder->changedData();
  const bool partial = _holder->isPartialShare(state);
  async::spawn(sendShare(std::move(done), _holder->handle(), std::move(state), partial));
}

QCoro::Task<void> ShareCore::onShareCompleted(std::function<void()> callback) {
  const QList<async::SharedFuture<void>> waiting = _pending;
  for (const async::SharedFuture<void>& share : waiting) {
    if (share.isCompleted()) {
      continue;
    }
    try {
      co_await share;
    } catch (const async::BrokenPromise&) {
    }
  }
  callback();
}

int ShareCore::pendingShares() {
  _pending.removeIf([](const async::SharedFuture<void>& share) { return share.isCompleted(); });
  return static_cast<int>(_pending.size());
}

}  // namespace detail

}  // namespace qorvi::window
