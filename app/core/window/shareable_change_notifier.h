// A change-notifying state object mirrored in every window. The main window
// owns the real state and starts the object; a sub-window pulls the main
// window's state when its copy starts; every change, in any window, goes out
// whole to all other windows. A received state is applied and notified
// locally, never shared back, so two windows cannot bounce a change.
//
// The using class supplies handle(), sharedData(), onDataShared() (which must
// not notify) and, optionally, init(); it calls initChangeNotifier() at the end
// of its constructor (and again when it starts over), and notifies after a
// change. Every notification shares, however it is reached: notifyListeners()
// through a base class, or a value written through a view model's store.
#pragma once

#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/window_flag.h"
#include "async/completer.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "state/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>

namespace qorvi::window {

namespace detail {

// The sharing of one object, apart from its base class. Changes made in one
// turn of the event loop go out as one share, read when it is sent.
class ShareCore final {
public:
  ShareCore(QObject* owner, SharedStateHolder* holder) : _owner(owner), _holder(holder) {}
  ShareCore(const ShareCore&) = delete;
  ShareCore& operator=(const ShareCore&) = delete;

  // Completes when the share that carries the current state is over,
  // reached every window or not; never fails (failures are reported).
  QCoro::Task<void> shareData();
  // Waits for the shares pending now, then runs `callback`.
  QCoro::Task<void> onShareCompleted(std::function<void()> callback);
  [[nodiscard]] int pendingShares();

private:
  void sendScheduled();

  QObject* _owner;
  SharedStateHolder* _holder;
  // The share of this turn, not yet sent: later changes join it.
  std::optional<async::Completer<void>> _scheduled;
  QList<async::SharedFuture<void>> _pending;
};

template <class T>
struct TaskValue;
template <class T>
struct TaskValue<QCoro::Task<T>> {
  using type = T;
};

template <class F>
QCoro::Task<void> runVoidInMain(F fn) {
  if (inMainWindow()) {
    co_await fn();
  }
}

template <class T, class F>
QCoro::Task<std::optional<T>> runValueInMain(F fn) {
  if (!inMainWindow()) {
    co_return std::nullopt;
  }
  co_return co_await fn();
}

}  // namespace detail

template <std::derived_from<state::ChangeNotifier> Base>
class ShareableChangeNotifierMixin : public Base, public SharedStateHolder {
public:
  using Base::Base;
  ~ShareableChangeNotifierMixin() override {
    if (!_registeredHandle.isEmpty()) {
      ChangeNotifierWMethod::unregisterHandler(_registeredHandle, this);
    }
  }

  // Applies a received state; must not notify.
  virtual void onDataShared(const Json& data) = 0;
  // Starts the object in the main window (loads, fetches, subscribes).
  virtual QCoro::Task<void> init() { co_return; }

  // Registers the object under its handle; then the main window starts it
  // (not awaited) and a sub-window pulls the main window's state and applies
  // it. A failed pull leaves the initial state and fails this task.
  QCoro::Task<void> initChangeNotifier() {
    _registeredHandle = handle();
    ChangeNotifierWMethod::registerHandler(_registeredHandle, this);
    if (inMainWindow()) {
      async::spawn(init());
      co_return;
    }
    QCoro::Task<void> pulled = pullSharedState();
    co_await std::move(pulled);
  }

  // Pushes the current state to every other window.
  QCoro::Task<void> shareData() { return _share.shareData(); }

  // Shares, then notifies the local listeners once every window has the state.
  QCoro::Task<void> notifyAfterSharedData() {
    const async::Alive alive = async::guard(this);
    QCoro::Task<void> shared = shareData();
    co_await std::move(shared);
    if (alive) {
      this->notifyLocalListeners();
    }
  }

  // Runs `callback` once the shares pending now are over (at once when none).
  QCoro::Task<void> onShareCompleted(std::function<void()> callback) {
    return _share.onShareCompleted(std::move(callback));
  }
  [[nodiscard]] int pendingShares() { return _share.pendingShares(); }

  // Runs `fn` (a task) in the main window and yields its result; in a
  // sub-window does nothing (a value-yielding task gives nothing).
  template <class F>
    requires std::invocable<F&>
  static auto runOnlyInMain(F fn) {
    using T = typename detail::TaskValue<std::invoke_result_t<F&>>::type;
    if constexpr (std::is_void_v<T>) {
      return detail::runVoidInMain(std::move(fn));
    } else {
      return detail::runValueInMain<T>(std::move(fn));
    }
  }

  // Leaves the registry, then disposes the base.
  void dispose() {
    ChangeNotifierWMethod::unregisterHandler(handle());
    Base::dispose();
  }

  void applySharedData(const Json& data) final {
    // A change names only what changed; the state a pull brings is at least
    // as new as the share it was sent after, so the pull still applies.
    if (_pulling && !this->isPartialShare(data)) {
      _changedWhilePulling = true;
    }
    onDataShared(data);
    this->notifyLocalListeners();
  }

protected:
  // The local listeners have heard of a change: the other windows get the
  // state (not awaited).
  void didNotifyListeners() override {
    if (_pulling) {
      _changedWhilePulling = true;
    }
    async::spawn(shareData());
  }

  // Asks the main window for the whole state and applies it, then notifies
  // locally (a sub-window's start, or a receiver that missed a change).
  // A failed pull leaves the state and fails this task.
  QCoro::Task<void> pullSharedState() {
    const async::Alive alive = async::guard(this);
    const QString handleNow = _registeredHandle;
    // A share that lands, or a change made here, while the pull is on its
    // way is at least as new as the answer (the main window may have answered
    // before it saw that change), so the answer then is dropped: the change
    // made here has already gone out to every window.
    _pulling = true;
    _changedWhilePulling = false;
    QCoro::Task<Json> pulled = ChangeNotifierWMethod::init(handleNow);
    Json state;
    try {
      state = co_await std::move(pulled);
    } catch (...) {
      if (alive) {
        _pulling = false;
      }
      throw;
    }
    if (alive) {
      _pulling = false;
      if (!_changedWhilePulling) {
        onDataShared(state);
        this->notifyLocalListeners();
      }
    }
  }
  [[nodiscard]] bool pullingSharedState() const { return _pulling; }

private:
  detail::ShareCore _share{this, this};
  QString _registeredHandle;
  bool _pulling = false;
  bool _changedWhilePulling = false;
};

// The plain change notifier with sharing.
using ShareableChangeNotifier = ShareableChangeNotifierMixin<state::ChangeNotifier>;

}  // namespace qorvi::window
