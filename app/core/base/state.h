// One observable value of a screen model (Model). Writing it goes through the
// screen's guarded setState (view_model::BaseState): applied at once, after
// the frame when written during one, or dropped (the value stays) when the
// screen has gone. The state's own listeners hear of every write at once,
// whether or not the value has been applied yet. Writing before the model was
// bound to its screen (Model::initSetState) fails with SetStateNotInitialised.
#pragma once

#include "app_core/view_model/base_state.h"
#include "app_core/view_model/value_state.h"
#include "state/change_notifier.h"

#include <QPointer>
#include <QString>
#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace qorvi::base {

class ModelFactory;

class SetStateNotInitialised final : public std::logic_error {
public:
  SetStateNotInitialised();
};

class StateBase : public state::ChangeNotifier {
  Q_OBJECT

public:
  ~StateBase() override;

  // "0", "1", ... in declaration order within its model.
  [[nodiscard]] const QString& key() const { return _key; }
  [[nodiscard]] bool isBound() const { return static_cast<bool>(_setStateFn); }
  void setSetStateFn(view_model::BaseState::SetStateFn fn) { _setStateFn = std::move(fn); }

  [[nodiscard]] virtual bool equals(const StateBase& other) const = 0;
  [[nodiscard]] virtual std::size_t hashCode() const = 0;

protected:
  explicit StateBase(ModelFactory& factory);
  void ensureBound() const;
  void setState(view_model::BaseState::Change change) const { _setStateFn(std::move(change)); }

private:
  QString _key;
  view_model::BaseState::SetStateFn _setStateFn;
};

template <class T>
class State final : public StateBase {
public:
  [[nodiscard]] const T& value() const { return _value; }
  [[nodiscard]] const T& operator*() const { return _value; }
  [[nodiscard]] const T* operator->() const { return &_value; }

  void setValue(T value) {
    ensureBound();
    setState([self = QPointer<State>(this), value = std::move(value)]() mutable {
      if (self) self->_value = std::move(value);
    });
    notifyListeners();
  }
  State& operator=(T value) {
    setValue(std::move(value));
    return *this;
  }

  [[nodiscard]] bool equals(const StateBase& other) const override {
    const auto* same = dynamic_cast<const State*>(&other);
    return same && view_model::detail::equalValues(_value, same->_value);
  }
  [[nodiscard]] std::size_t hashCode() const override { return view_model::detail::hashOf(_value); }
  friend bool operator==(const State& a, const State& b) { return view_model::detail::equalValues(a._value, b._value); }

private:
  friend class ModelFactory;
  State(ModelFactory& factory, T initial) : StateBase(factory), _value(std::move(initial)) {}

  T _value;
};

}  // namespace qorvi::base
