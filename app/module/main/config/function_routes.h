// The route table of "/function": the function-centre entries, all actions
// that open windows, web windows or dialogs or run a short flow, reached as
// qorv://invoke/function/<name>. Each entry is defined here together with
// what it opens; none reads its arguments.
#pragma once

#include "app/core/controller/module.h"

namespace qorvi::module::main {

class FunctionRouteList final : public controller::Module {
public:
  FunctionRouteList();

  // "/moneyRate": early interest repayment.
  std::shared_ptr<controller::Action> moneyRate;
};

}  // namespace qorvi::module::main
