// The outcome of a request: a Success holding the value asked for, or a
// Failure holding the error. Results are returned, never thrown; a caller tests
// which case it holds before reading it.
//
//   Result<Quote, CError> r = Success(quote);   // or Failure(error)
//   r.successF([](const Quote& q) { ... }).failureF([](const CError& e) { ... });
#pragma once

#include "app_core/request/result/text_form.h"

#include <QString>
#include <concepts>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace qorvi::app_core {

template <typename S>
struct Success {
  S value;
};
template <typename S>
Success(S) -> Success<S>;

template <typename E>
struct Failure {
  E error;
};
template <typename E>
Failure(E) -> Failure<E>;

template <typename S, typename E>
class Result final {
public:
  using ValueType = S;
  using ErrorType = E;

  template <typename U>
    requires std::constructible_from<S, U&&>
  Result(Success<U> success)  // NOLINT(google-explicit-constructor): `return Success(x);`
      : _state(std::in_place_index<0>, std::forward<U>(success.value)) {}

  template <typename U>
    requires std::constructible_from<E, U&&>
  Result(Failure<U> failure)  // NOLINT(google-explicit-constructor): `return Failure(e);`
      : _state(std::in_place_index<1>, std::forward<U>(failure.error)) {}

  [[nodiscard]] bool isSuccess() const { return _state.index() == 0; }
  [[nodiscard]] bool isFailure() const { return _state.index() == 1; }

  // The value of a Success. Reading it from a Failure is a programming error.
  [[nodiscard]] const S& success() const& {
    if (!isSuccess()) throw std::logic_error("Make sure that result [isSuccess] before accessing [success]");
    return std::get<0>(_state);
  }
  [[nodiscard]] S success() && {
    if (!isSuccess()) throw std::logic_error("Make sure that result [isSuccess] before accessing [success]");
    return std::get<0>(std::move(_state));
  }

  // The error of a Failure. Reading it from a Success is a programming error.
  [[nodiscard]] const E& failure() const& {
    if (!isFailure()) throw std::logic_error("Make sure that result [isFailure] before accessing [failure]");
    return std::get<1>(_state);
  }
  [[nodiscard]] E failure() && {
    if (!isFailure()) throw std::logic_error("Make sure that result [isFailure] before accessing [failure]");
    return std::get<1>(std::move(_state));
  }

  // A result of f(value) for a Success; the same error for a Failure (f is
  // not called). An exception thrown by f propagates.
  template <typename F>
  [[nodiscard]] auto map(F&& f) const& -> Result<std::decay_t<std::invoke_result_t<F, const S&>>, E> {
    using T2 = std::decay_t<std::invoke_result_t<F, const S&>>;
    if (isSuccess()) return Success<T2>{std::forward<F>(f)(std::get<0>(_state))};
    return Failure<E>{std::get<1>(_state)};
  }
  template <typename F>
  [[nodiscard]] auto map(F&& f) && -> Result<std::decay_t<std::invoke_result_t<F, S&&>>, E> {
    using T2 = std::decay_t<std::invoke_result_t<F, S&&>>;
    if (isSuccess()) return Success<T2>{std::forward<F>(f)(std::get<0>(std::move(_state)))};
    return Failure<E>{std::get<1>(std::move(_state))};
  }

  // Calls f with the value of a Success; returns this result for chaining.
  template <typename F>
  const Result& successF(F&& f) const {
    if (isSuccess()) std::forward<F>(f)(std::get<0>(_state));
    return *this;
  }

  // Calls f with the error of a Failure; returns this result for chaining.
  template <typename F>
  const Result& failureF(F&& f) const {
    if (isFailure()) std::forward<F>(f)(std::get<1>(_state));
    return *this;
  }

  // "Success: <value>" or "Failure: <error>".
  [[nodiscard]] QString toString() const {
    if (isSuccess()) return QStringLiteral("Success: ") + textForm(std::get<0>(_state));
    return QStringLiteral("Failure: ") + textForm(std::get<1>(_state));
  }

  // Same kind holding equal contents; a Success never equals a Failure.
  friend bool operator==(const Result& a, const Result& b)
    requires std::equality_comparable<S> && std::equality_comparable<E>
  {
    if (a._state.index() != b._state.index()) return false;
    return a.isSuccess() ? std::get<0>(a._state) == std::get<0>(b._state)
                         : std::get<1>(a._state) == std::get<1>(b._state);
  }

private:
  // Indexed, so a result whose value and error types coincide stays unambiguous.
  std::variant<S, E> _state;
};

}  // namespace qorvi::app_core
