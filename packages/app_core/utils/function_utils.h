// Scope helper: apply a function to a value inline.
#pragma once

#include <functional>
#include <utility>

namespace qorvi::app_core {

// f(value); lets an expression's result be named and used in one step.
template <typename T, typename F>
constexpr decltype(auto) let(T&& value, F&& f) {
  return std::invoke(std::forward<F>(f), std::forward<T>(value));
}

}  // namespace qorvi::app_core
