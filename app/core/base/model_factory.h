// The definer of a screen model's states: each state declared with state()
// takes the next key ("0", "1", ...) and waits in the factory until the model
// collects them (resetStates), which starts the keys at "0" again.
#pragma once

#include "app/core/base/state.h"

#include <QString>
#include <cstddef>
#include <utility>
#include <vector>

namespace qorvi::base {

class ModelFactory final {
public:
  ModelFactory() = default;
  ModelFactory(const ModelFactory&) = delete;
  ModelFactory& operator=(const ModelFactory&) = delete;

  template <class T>
  [[nodiscard]] State<T> state(T initial) {
    return State<T>(*this, std::move(initial));
  }
  template <class T>
  [[nodiscard]] State<T> state() {
    return State<T>(*this, T{});
  }

  // The states defined since the last reset, in order; leaves none behind.
  [[nodiscard]] std::vector<StateBase*> resetStates();
  [[nodiscard]] std::size_t sequence() const { return _sequence; }

private:
  friend class StateBase;
  QString define(StateBase* state);

  std::vector<StateBase*> _defining;
  std::size_t _sequence = 0;
};

}  // namespace qorvi::base
