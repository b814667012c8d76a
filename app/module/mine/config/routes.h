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

  // "/themed-setting": the theme page; arguments are not read.
  std::shared_ptr<controller::PageRouter> themedSetting;
};

}  // namespace qorvi::module::mine
