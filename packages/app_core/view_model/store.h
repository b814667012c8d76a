// The observable values of one view model. A store class declares each value
// as a member initialised with state(initial); a store without values is a
// plain Store. Every value gets the next key of one sequence shared by the
// whole engine ("0", "1", ...), in declaration order, so no two stores share a
// key. Until a view model takes the store (setNotifierFn), writing a value
// fails with NotifierNotInitialised.
//
// Stores compare equal when they hold the same keys with equal values: two
// different stores with values never are, two empty stores always are.
#pragma once

#include "app_core/view_model/value_state.h"

#include <QStringList>
#include <QStringView>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace qorvi::view_model {

class ViewModelNotifier;

class Store {
public:
  Store() = default;
  virtual ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  [[nodiscard]] std::size_t size() const { return _states.size(); }
  // In declaration order.
  [[nodiscard]] QStringList keys() const;
  [[nodiscard]] const ValueStateBase* find(QStringView key) const;

  // Every value of this store notifies through `notify` from now on.
  void setNotifierFn(std::function<void()> notify) { _notify = std::move(notify); }
  [[nodiscard]] bool hasNotifier() const { return static_cast<bool>(_notify); }

  // Exclusive-or of the values' hash codes; 0 for a store without values.
  [[nodiscard]] std::size_t hashCode() const;
  friend bool operator==(const Store& a, const Store& b);

protected:
  // For member initialisers of a store class: `ValueState<int> count = state(0);`
  template <class T>
  [[nodiscard]] ValueState<T> state(T initial) {
    return ValueState<T>(this, std::move(initial));
  }
  template <class T>
  [[nodiscard]] ValueState<T> state() {
    return ValueState<T>(this, T{});
  }

private:
  friend class ValueStateBase;
  friend class ViewModelNotifier;
  void adopt(ValueStateBase* value);
  void leave(const ValueStateBase* value) noexcept;
  void notify() const;

  std::vector<ValueStateBase*> _states;  // declaration order
  std::function<void()> _notify;
};

}  // namespace qorvi::view_model
