// Waiting for several tasks at once. Every task settles before the result is
// given; results keep the order of the input. If any task failed, the failure
// that happened first is rethrown (after all have settled).
#pragma once

#include "async/completer.h"

#include <QCoro/QCoroTask>

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::async {

namespace detail {

template <class T>
struct WhenAllState {
  std::vector<std::optional<Stored<T>>> results;
  std::exception_ptr firstError;
  std::size_t remaining = 0;
  Completer<void> done;
};

template <class T>
QCoro::Task<void> settleOne(QCoro::Task<T> task, std::shared_ptr<WhenAllState<T>> state, std::size_t index) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await task;
      state->results[index].emplace();
    } else {
      state->results[index].emplace(co_await task);
    }
  } catch (...) {
    if (!state->firstError) {
      state->firstError = std::current_exception();
    }
  }
  if (--state->remaining == 0) {
    state->done.complete();
  }
}

template <class T>
QCoro::Task<std::shared_ptr<WhenAllState<T>>> settleAll(std::vector<QCoro::Task<T>> tasks) {
  auto state = std::make_shared<WhenAllState<T>>();
  state->results.resize(tasks.size());
  state->remaining = tasks.size();
  if (tasks.empty()) {
    co_return state;
  }
  // Started side by side (the tasks already run); each records its outcome.
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    (void)settleOne(std::move(tasks[i]), state, i);
  }
  co_await state->done.future();
  co_return state;
}

}  // namespace detail

template <class T>
  requires(!std::is_void_v<T>)
QCoro::Task<std::vector<T>> whenAll(std::vector<QCoro::Task<T>> tasks) {
  auto state = co_await detail::settleAll(std::move(tasks));
  if (state->firstError) {
    std::rethrow_exception(state->firstError);
  }
  std::vector<T> out;
  out.reserve(state->results.size());
  for (auto& r : state->results) {
    out.push_back(std::move(*r));
  }
  co_return out;
}

inline QCoro::Task<void> whenAll(std::vector<QCoro::Task<void>> tasks) {
  auto state = co_await detail::settleAll(std::move(tasks));
  if (state->firstError) {
    std::rethrow_exception(state->firstError);
  }
}

}  // namespace qorvi::async
