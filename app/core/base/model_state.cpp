#include "app/core/base/model_state.h"

namespace qorvi::base {

ModelState::~ModelState() = default;

void ModelState::definedStates(std::vector<StateBase*> states) {
  if (_states) return;
  _states = std::move(states);
}

void ModelState::initSetStateFn(const view_model::BaseState::SetStateFn& setState) {
  if (!_states) return;
  for (auto* s : *_states) s->setSetStateFn(setState);
}

const StateBase* ModelState::find(QStringView key) const {
  if (!_states) return nullptr;
  for (const auto* s : *_states) {
    if (s->key() == key) return s;
  }
  return nullptr;
}

std::size_t ModelState::hashCode() const {
  if (!_states) return std::hash<const void*>{}(this);
  std::size_t h = 0;
  for (const auto* s : *_states) h ^= s->hashCode();
  return h;
}

bool operator==(const ModelState& a, const ModelState& b) {
  if (&a == &b) return true;
  if (!a._states || !b._states) return false;
  if (a._states->size() != b._states->size()) return false;
  for (const auto* theirs : *b._states) {
    const StateBase* mine = a.find(theirs->key());
    if (!mine || !mine->equals(*theirs)) return false;
  }
  return true;
}

}  // namespace qorvi::base
