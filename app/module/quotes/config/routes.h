// The route table of "/quotes": quote pages: security detail, lists, rankings
// and company details. Each route is defined here together with its page.
#pragma once

#include "app/core/controller/module.h"

namespace qorvi::module::quotes {

class RouterList final : public controller::Module {
public:
  RouterList();
};

}  // namespace qorvi::module::quotes
