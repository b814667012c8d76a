// Blocks on a task by running the event loop until it ends, and gives its
// result or rethrows its failure (QCoro 0.8's own waitFor never returns when
// the task throws). For tests and command-line tools only: the UI never runs
// nested loops.
#pragma once

#include "async/completer.h"

#include <QCoro/QCoroTask>

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

namespace qorvi::async {

class WaitTimeout final : public std::runtime_error {
public:
  WaitTimeout() : std::runtime_error("task did not finish in time") {}
};

namespace detail {

template <class T>
struct WaitState {
  std::optional<Stored<T>> value;
  std::exception_ptr error;
  bool finished = false;
  QEventLoop* loop = nullptr;
};

// Owns its state, so a task that ends after the wait gave up writes nowhere stale.
template <class T>
QCoro::Task<void> runToEnd(QCoro::Task<T> task, std::shared_ptr<WaitState<T>> state) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await task;
      state->value.emplace();
    } else {
      state->value.emplace(co_await task);
    }
  } catch (...) {
    state->error = std::current_exception();
  }
  state->finished = true;
  if (state->loop) {
    state->loop->quit();
  }
}

}  // namespace detail

template <class T>
T blockingWait(QCoro::Task<T> task, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
  auto state = std::make_shared<detail::WaitState<T>>();
  (void)detail::runToEnd(std::move(task), state);
  if (!state->finished) {
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(timeout);
    state->loop = &loop;
    loop.exec();
    state->loop = nullptr;
  }
  if (!state->finished) {
    throw WaitTimeout();
  }
  if (state->error) {
    std::rethrow_exception(state->error);
  }
  if constexpr (!std::is_void_v<T>) {
    return std::move(*state->value);
  }
}

}  // namespace qorvi::async
