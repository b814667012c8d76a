// The base of screen models: a set of States that a screen owns directly and
// writes through its guarded setState.
//
//   class SearchModel final : public base::Model<SearchStates> {
//   public:
//     void clear() { state().keyword = QString(); }
//   };
//   // in the screen (a view_model::BaseState): _model.initSetState(*this);
//
// Every instance keys its states "0", "1", ...; two models are equal when
// their states hold equal values.
#pragma once

#include "app/core/base/model_state.h"
#include "app_core/view_model/base_state.h"

#include <concepts>
#include <cstddef>
#include <utility>

namespace qorvi::base {

template <class S>
  requires std::derived_from<S, ModelState>
class Model {
public:
  template <class... Args>
  explicit Model(Args&&... args) : _state(std::forward<Args>(args)...) {
    _state.definedStates(_state.factory().resetStates());
  }
  virtual ~Model() = default;
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  [[nodiscard]] S& state() { return _state; }
  [[nodiscard]] const S& state() const { return _state; }
  [[nodiscard]] ModelFactory& factory() { return _state.factory(); }

  // Binds every state to the screen's setState.
  void initSetState(const view_model::BaseState::SetStateFn& setState) { _state.initSetStateFn(setState); }
  void initSetState(view_model::BaseState& screen) { initSetState(screen.setStateFn()); }

  [[nodiscard]] std::size_t hashCode() const { return _state.hashCode(); }
  friend bool operator==(const Model& a, const Model& b) { return a._state == b._state; }

private:
  S _state;
};

}  // namespace qorvi::base
