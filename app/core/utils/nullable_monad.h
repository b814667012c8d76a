// Applying a function to a value that may be absent: absent stays absent (the
// function is not called); otherwise the function's result, itself possibly
// absent.
//
//   std::optional<QString> code = flatMap(symbol, [](const QString& s) { return SymbolUtils::code(s); });
#pragma once

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace qorvi::core {

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

template <class T, class F>
[[nodiscard]] auto flatMap(const std::optional<T>& value, F&& fn) {
  using R = std::decay_t<std::invoke_result_t<F, const T&>>;
  using Out = std::conditional_t<detail::IsOptional<R>::value, R, std::optional<R>>;
  if (!value) return Out{};
  return Out(std::invoke(std::forward<F>(fn), *value));
}

template <class T, class F>
[[nodiscard]] auto flatMap(std::optional<T>&& value, F&& fn) {
  using R = std::decay_t<std::invoke_result_t<F, T&&>>;
  using Out = std::conditional_t<detail::IsOptional<R>::value, R, std::optional<R>>;
  if (!value) return Out{};
  return Out(std::invoke(std::forward<F>(fn), std::move(*value)));
}

}  // namespace qorvi::core
