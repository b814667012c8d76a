// The route table of "/main": the root page of the desktop main window, which
// is also the controller's main route (main/).
#pragma once

#include "app/core/controller/module.h"

namespace qorvi::module::main {

class RouterList final : public controller::Module {
public:
  RouterList();

  // "/": the desktop home page, shown at once; description "首页".
  std::shared_ptr<controller::PageRouter> home;
};

}  // namespace qorvi::module::main
