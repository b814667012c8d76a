#include "app/core/base/state.h"

#include "app/core/base/model_factory.h"

namespace qorvi::base {

SetStateNotInitialised::SetStateNotInitialised()
    : std::logic_error("value written before its model was bound to a screen: _setStateFn is not initialised") {}

StateBase::StateBase(ModelFactory& factory) : _key(factory.define(this)) {}

StateBase::~StateBase() = default;

void StateBase::ensureBound() const {
  if (!_setStateFn) throw SetStateNotInitialised();
}

}  // namespace qorvi::base
