#include "app/core/base/model_factory.h"

namespace qorvi::base {

QString ModelFactory::define(StateBase* state) {
  _defining.push_back(state);
  return QString::number(_sequence++);
}

std::vector<StateBase*> ModelFactory::resetStates() {
  auto defined = std::move(_defining);
  _defining.clear();
  _sequence = 0;
  return defined;
}

}  // namespace qorvi::base
