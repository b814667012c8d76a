// The route table of "/function": the function-centre entries, mostly actions
// that open windows. Each entry is defined here together with what it opens.
#pragma once

#include "app/core/controller/module.h"

namespace qorvi::module::main {

class FunctionRouteList final : public controller::Module {
public:
  FunctionRouteList() = default;
};

}  // namespace qorvi::module::main
