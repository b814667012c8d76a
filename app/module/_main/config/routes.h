// The route table of "/main2": the pages of the tab layout and the pages the
// main window shares with it. Each route is defined here together with its
// page.
#pragma once

#include "app/core/controller/module.h"

namespace qorvi::module::main2 {

class RouterList final : public controller::Module {
public:
  RouterList() = default;
};

}  // namespace qorvi::module::main2
