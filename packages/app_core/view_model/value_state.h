// One observable value of a view model. Writing it always notifies the view
// model that owns its store (also when the new value equals the old one);
// onlyUpdateValue changes it silently. Declared as a member initialised with
// state(initial) of a Store or a ViewModelNotifier:
//
//   class CounterViewModel final : public view_model::ViewModelNotifier {
//   public:
//     view_model::ValueState<int> count = state(0);
//   };
//   vm.count = vm.count.value() + 1;   // notifies
#pragma once

#include <QHashFunctions>
#include <QString>
#include <concepts>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>

namespace qorvi::view_model {

class Store;

// A value was written before any view model took its store: nobody could hear it.
class NotifierNotInitialised final : public std::logic_error {
public:
  NotifierNotInitialised();
};

namespace detail {

template <class T>
concept StdHashable = requires(const T& v) {
  { std::hash<T>{}(v) } -> std::convertible_to<std::size_t>;
};
template <class T>
concept QtHashable = requires(const T& v) {
  { qHash(v, std::size_t{0}) } -> std::convertible_to<std::size_t>;
};

// Equal values compare with ==; a type without == is equal only to itself.
template <class T>
[[nodiscard]] bool equalValues(const T& a, const T& b) {
  if constexpr (std::equality_comparable<T>) {
    return a == b;
  } else {
    return &a == &b;
  }
}

template <class T>
[[nodiscard]] std::size_t hashOf(const T& v) {
  if constexpr (!std::equality_comparable<T>) {
    return std::hash<const void*>{}(&v);
  } else if constexpr (StdHashable<T>) {
    return std::hash<T>{}(v);
  } else if constexpr (QtHashable<T>) {
    return qHash(v, std::size_t{0});
  } else {
    return 0;  // equal values must hash alike; without a hash they all do
  }
}

}  // namespace detail

class ValueStateBase {
public:
  ValueStateBase(const ValueStateBase&) = delete;
  ValueStateBase& operator=(const ValueStateBase&) = delete;

  // Decimal text of the engine-wide sequence number taken when it was declared.
  [[nodiscard]] const QString& key() const { return _key; }
  // Same value type and equal values.
  [[nodiscard]] virtual bool equals(const ValueStateBase& other) const = 0;
  [[nodiscard]] virtual std::size_t hashCode() const = 0;

protected:
  explicit ValueStateBase(Store* store);
  ~ValueStateBase();

  // Throws NotifierNotInitialised while no view model has taken the store.
  void ensureBound() const;
  void notify() const;

private:
  friend class Store;
  Store* _store;
  QString _key;
};

template <class T>
class ValueState final : public ValueStateBase {
public:
  [[nodiscard]] const T& value() const { return _value; }
  [[nodiscard]] const T& operator*() const { return _value; }
  [[nodiscard]] const T* operator->() const { return &_value; }

  // Stores `value`, then notifies.
  void setValue(T value) {
    ensureBound();
    _value = std::move(value);
    notify();
  }
  ValueState& operator=(T value) {
    setValue(std::move(value));
    return *this;
  }
  // Changes the value in place (a row appended to a list), then notifies.
  template <class F>
    requires std::invocable<F&, T&>
  void update(F mutate) {
    ensureBound();
    mutate(_value);
    notify();
  }
  // Stores `value` without telling anybody.
  void onlyUpdateValue(T value) { _value = std::move(value); }

  [[nodiscard]] bool equals(const ValueStateBase& other) const override {
    const auto* same = dynamic_cast<const ValueState*>(&other);
    return same && detail::equalValues(_value, same->_value);
  }
  [[nodiscard]] std::size_t hashCode() const override { return detail::hashOf(_value); }
  friend bool operator==(const ValueState& a, const ValueState& b) { return detail::equalValues(a._value, b._value); }

private:
  friend class Store;
  ValueState(Store* store, T initial) : ValueStateBase(store), _value(std::move(initial)) {}

  T _value;
};

}  // namespace qorvi::view_model
