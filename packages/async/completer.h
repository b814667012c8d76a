// A value (or failure) that arrives once and can be awaited by any number of
// coroutines, before or after it arrives. The producer holds a Completer; the
// consumers hold SharedFutures. A Completer dropped without completing fails
// its waiters with BrokenPromise instead of leaving them suspended forever,
// except while the application object is being destroyed: then the waiters
// stay suspended (see ProducerToken).
#pragma once

#include "error_guard/error_guard.h"

#include <QCoro/QCoroTask>

#include <QCoreApplication>
#include <QtGlobal>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace qorvi::async {

class BrokenPromise final : public std::logic_error {
public:
  BrokenPromise() : std::logic_error("completer dropped without a result") {}
};

namespace detail {

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
class SharedState {
public:
  SharedState() = default;
  SharedState(const SharedState&) = delete;
  SharedState& operator=(const SharedState&) = delete;
  ~SharedState() {
    // A failure nobody ever awaited would otherwise vanish.
    if (_error && !_errorSeen) {
      qorvi::reportUncaught(_error);
    }
  }

  [[nodiscard]] bool done() const noexcept { return _done; }

  bool setValue(Stored<T> value) {
    if (_done) {
      return false;
    }
    _value.emplace(std::move(value));
    finish();
    return true;
  }
  // `mustBeSeen`: report the error if no awaiter ever takes it.
  bool setError(std::exception_ptr error, bool mustBeSeen = true) {
    if (_done) {
      return false;
    }
    _error = std::move(error);
    _errorSeen = !mustBeSeen;
    finish();
    return true;
  }
  // Done with `error`, the waiters let go unresumed (their frames are never
  // destroyed either: that, too, would run code of objects already gone).
  void abandon(std::exception_ptr error) {
    if (_done) {
      return;
    }
    _error = std::move(error);
    _errorSeen = true;
    _done = true;
    _waiters.clear();
  }

  void addWaiter(std::coroutine_handle<> h) { _waiters.push_back(h); }

  Stored<T> result() {
    if (_error) {
      _errorSeen = true;
      std::rethrow_exception(_error);
    }
    return *_value;  // a copy: every awaiter gets its own
  }

private:
  void finish() {
    _done = true;
    // Waiters resume right here, in order. Moved out first: a resumed coroutine
    // may await this state again (it is done then, so it will not suspend).
    auto waiters = std::move(_waiters);
    _waiters.clear();
    for (auto h : waiters) {
      h.resume();
    }
  }

  std::optional<Stored<T>> _value;
  std::exception_ptr _error;
  std::vector<std::coroutine_handle<>> _waiters;
  bool _done = false;
  bool _errorSeen = false;
};

// Breaks the promise when the last Completer copy goes away uncompleted.
template <class T>
struct ProducerToken {
  explicit ProducerToken(std::shared_ptr<SharedState<T>> s) : state(std::move(s)) {}
  ProducerToken(const ProducerToken&) = delete;
  ProducerToken& operator=(const ProducerToken&) = delete;
  ~ProducerToken() {
    if (state->done()) {
      return;
    }
    auto keep = state;
    // While the application object goes, the last copy usually dies with an
    // event or a connection deleted unrun, and the waiters' owners are being
    // destroyed around it: resuming them there corrupts the heap.
    if (QCoreApplication::closingDown()) {
      keep->abandon(std::make_exception_ptr(BrokenPromise()));
      return;
    }
    // Nobody can complete it any more; the waiters learn that rather than hang.
    keep->setError(std::make_exception_ptr(BrokenPromise()), false);
  }
  std::shared_ptr<SharedState<T>> state;
};

}  // namespace detail

template <class T>
class SharedFuture final {
public:
  SharedFuture() = default;
  explicit SharedFuture(std::shared_ptr<detail::SharedState<T>> state) : _state(std::move(state)) {}

  [[nodiscard]] bool isValid() const noexcept { return static_cast<bool>(_state); }
  [[nodiscard]] bool isCompleted() const noexcept { return _state && _state->done(); }

  auto operator co_await() const noexcept {
    struct Awaiter {
      std::shared_ptr<detail::SharedState<T>> state;
      bool await_ready() const noexcept { return state->done(); }
      void await_suspend(std::coroutine_handle<> h) { state->addWaiter(h); }
      T await_resume() {
        if constexpr (std::is_void_v<T>) {
          state->result();
        } else {
          return state->result();
        }
      }
    };
    Q_ASSERT(_state);
    return Awaiter{_state};
  }

  // The same result as a task (for APIs that take tasks, like whenAll).
  [[nodiscard]] QCoro::Task<T> task() const {
    auto state = _state;
    co_return co_await SharedFuture(std::move(state));
  }

private:
  std::shared_ptr<detail::SharedState<T>> _state;
};

template <class T = void>
class Completer final {
public:
  Completer()
      : _state(std::make_shared<detail::SharedState<T>>()),
        _token(std::make_shared<detail::ProducerToken<T>>(_state)) {}

  // Each returns false (and changes nothing) when already completed. Waiters
  // resume inside the call, in the order they started waiting.
  bool complete(detail::Stored<T> value) const
    requires(!std::is_void_v<T>)
  {
    auto keep = _state;  // a resumed waiter may drop this completer
    return keep->setValue(std::move(value));
  }
  bool complete() const
    requires std::is_void_v<T>
  {
    auto keep = _state;
    return keep->setValue(std::monostate{});
  }
  bool completeError(std::exception_ptr error) const {
    auto keep = _state;
    return keep->setError(std::move(error));
  }

  [[nodiscard]] bool isCompleted() const noexcept { return _state->done(); }
  [[nodiscard]] SharedFuture<T> future() const { return SharedFuture<T>(_state); }

private:
  std::shared_ptr<detail::SharedState<T>> _state;
  std::shared_ptr<detail::ProducerToken<T>> _token;
};

}  // namespace qorvi::async
