// The route table of "/mine": theme setting and developer options. Each route
// is defined here together with its page.
#pragma once

#include "app/core/controller/module.h"

namespace qorvi::module::mine {

class RouterList final : public controller::Module {
public:
  // "/developer": the developer options, a development route (no link or
  // data path reaches it in a production build).
  RouterList();
};

}  // namespace qorvi::module::mine
