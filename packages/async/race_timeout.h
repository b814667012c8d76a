// A task against a deadline on an injectable clock. Gives the task's value if
// it finishes first, nullopt if the time runs out first. QCoro tasks cannot be
// cancelled: the loser runs on to its end unobserved, and a failure it raises
// after the deadline still reaches the error guard.
#pragma once

#include "async/completer.h"
#include "clock/clock.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace qorvi::async {

namespace detail {

template <class T>
QCoro::Task<void> runRacer(QCoro::Task<T> task, Completer<std::optional<Stored<T>>> result) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await task;
      result.complete(std::optional<Stored<T>>(std::monostate{}));
    } else {
      result.complete(std::optional<Stored<T>>(co_await task));
    }
  } catch (...) {
    if (!result.completeError(std::current_exception())) {
      qorvi::reportUncaught(std::current_exception());  // lost the race, failed later
    }
  }
}

template <class T>
QCoro::Task<std::optional<Stored<T>>> race(QCoro::Task<T> task, std::chrono::milliseconds timeout,
                                            clock::Clock& clock) {
  Completer<std::optional<Stored<T>>> result;
  auto future = result.future();
  (void)runRacer(std::move(task), result);
  // The timer goes with this frame: whoever wins, it never fires late.
  clock::Timer timer;
  if (!future.isCompleted()) {
    timer = clock.singleShot(timeout, [result] { result.complete(std::nullopt); });
  }
  co_return co_await future;
}

}  // namespace detail

template <class T>
  requires(!std::is_void_v<T>)
QCoro::Task<std::optional<T>> raceTimeout(QCoro::Task<T> task, std::chrono::milliseconds timeout,
                                           clock::Clock& clock = clock::defaultClock()) {
  co_return co_await detail::race(std::move(task), timeout, clock);
}

// For a task without a value: true when it finished in time.
inline QCoro::Task<bool> raceTimeout(QCoro::Task<void> task, std::chrono::milliseconds timeout,
                                     clock::Clock& clock = clock::defaultClock()) {
  auto r = co_await detail::race(std::move(task), timeout, clock);
  co_return r.has_value();
}

}  // namespace qorvi::async
