// Starting work nobody awaits. The task runs to its end on its own; anything
// it throws goes to the error guard instead of vanishing with the task.
#pragma once

#include "error_guard/error_guard.h"

#include <QCoro/QCoroTask>

#include <atomic>
#include <concepts>
#include <exception>
#include <type_traits>
#include <utility>

namespace qorvi::async {

namespace detail {

inline std::atomic<int> detachedRunning{0};

// Held in a detached task's frame: counts it while it runs.
struct DetachedMark {
  DetachedMark() { detachedRunning.fetch_add(1, std::memory_order_relaxed); }
  ~DetachedMark() { detachedRunning.fetch_sub(1, std::memory_order_relaxed); }
  DetachedMark(const DetachedMark&) = delete;
  DetachedMark& operator=(const DetachedMark&) = delete;
};

template <class T>
QCoro::Task<void> runDetached(QCoro::Task<T> task) {
  const DetachedMark mark;
  try {
    co_await task;
  } catch (...) {
    qorvi::reportUncaught(std::current_exception());
  }
}

// The callable is a parameter, so it lives in this frame until the task ends:
// a coroutine lambda's captures stay valid across its suspensions.
template <class F>
QCoro::Task<void> runDetachedCallable(F fn) {
  const DetachedMark mark;
  try {
    co_await fn();
  } catch (...) {
    qorvi::reportUncaught(std::current_exception());
  }
}

template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<QCoro::Task<T>> : std::true_type {};

}  // namespace detail

// Spawned tasks not yet ended: a test waits for none before the next one, so
// the work one test started does not land in the next one's state.
[[nodiscard]] inline int detachedRunning() { return detail::detachedRunning.load(std::memory_order_relaxed); }

template <class T>
void spawn(QCoro::Task<T> task) {
  // Dropping the wrapper does not stop it: a QCoro task runs to completion.
  (void)detail::runDetached(std::move(task));
}

// spawn([this, id]() -> QCoro::Task<> { ... }): the lambda is kept alive until
// its task finishes.
template <class F>
  requires std::invocable<F&> && detail::IsTask<std::invoke_result_t<F&>>::value
void spawn(F&& fn) {
  (void)detail::runDetachedCallable(std::decay_t<F>(std::forward<F>(fn)));
}

}  // namespace qorvi::async
