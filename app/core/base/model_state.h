// The state class of a screen model: its members are the model's States,
// declared with state(initial).
//
//   struct SearchStates final : base::ModelState {
//     base::State<QString> keyword = state(QString());
//     base::State<QList<SearchResult>> results = state<QList<SearchResult>>();
//   };
//
// Two state objects are equal when they hold the same keys with equal values;
// before its model collected the states, one is equal only to itself.
#pragma once

#include "app/core/base/model_factory.h"
#include "app/core/base/state.h"
#include "app_core/view_model/base_state.h"

#include <QStringView>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace qorvi::base {

class ModelState {
public:
  ModelState() = default;
  virtual ~ModelState();
  ModelState(const ModelState&) = delete;
  ModelState& operator=(const ModelState&) = delete;

  // Keeps `states` as this object's states; a second map is ignored.
  void definedStates(std::vector<StateBase*> states);
  // Every state writes through `setState` from now on.
  void initSetStateFn(const view_model::BaseState::SetStateFn& setState);

  [[nodiscard]] bool hasStates() const { return _states.has_value(); }
  [[nodiscard]] std::size_t size() const { return _states ? _states->size() : 0; }
  [[nodiscard]] const StateBase* find(QStringView key) const;
  [[nodiscard]] ModelFactory& factory() { return _factory; }

  [[nodiscard]] std::size_t hashCode() const;
  friend bool operator==(const ModelState& a, const ModelState& b);

protected:
  template <class T>
  [[nodiscard]] State<T> state(T initial) {
    return _factory.state(std::move(initial));
  }
  template <class T>
  [[nodiscard]] State<T> state() {
    return _factory.state<T>();
  }

private:
  ModelFactory _factory;
  std::optional<std::vector<StateBase*>> _states;
};

}  // namespace qorvi::base
