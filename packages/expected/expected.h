// A value or the error that prevented it: how house libraries answer
// operations that can fail, without exceptions.
#pragma once

#include <cassert>
#include <utility>
#include <variant>

namespace qorvi {

template <class T, class E>
class Expected final {
public:
  // An error (E's default) until assigned; lets results travel through code
  // that needs a default, such as awaiting a task.
  Expected() : _v(std::in_place_index<1>, E{}) {}
  Expected(T value) : _v(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit by design
  Expected(E error) : _v(std::in_place_index<1>, std::move(error)) {}  // NOLINT

  [[nodiscard]] bool ok() const noexcept { return _v.index() == 0; }
  explicit operator bool() const noexcept { return ok(); }

  [[nodiscard]] const T& value() const& {
    assert(ok());
    return std::get<0>(_v);
  }
  [[nodiscard]] T& value() & {
    assert(ok());
    return std::get<0>(_v);
  }
  [[nodiscard]] T&& value() && {
    assert(ok());
    return std::get<0>(std::move(_v));
  }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }

  [[nodiscard]] const E& error() const {
    assert(!ok());
    return std::get<1>(_v);
  }

  template <class U>
  [[nodiscard]] T valueOr(U&& fallback) const& {
    return ok() ? value() : static_cast<T>(std::forward<U>(fallback));
  }

private:
  std::variant<T, E> _v;
};

template <class E>
class Expected<void, E> final {
public:
  Expected() = default;
  Expected(E error) : _error(std::move(error)), _ok(false) {}  // NOLINT

  [[nodiscard]] bool ok() const noexcept { return _ok; }
  explicit operator bool() const noexcept { return _ok; }
  [[nodiscard]] const E& error() const {
    assert(!_ok);
    return _error;
  }

private:
  E _error{};
  bool _ok = true;
};

}  // namespace qorvi
