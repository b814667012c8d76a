// The route table of "/ipo": IPO centre, detail, subscription flow and records.
// Each route is defined here together with its page.
#pragma once

#include "app/core/controller/module.h"

namespace qorvi::module::ipo {

class RouterList final : public controller::Module {
public:
  RouterList();

  // "/ipoBanner": a banner's web page; arguments "webTitle" and "webUrl".
  std::shared_ptr<controller::PageRouter> ipoBanner;
};

}  // namespace qorvi::module::ipo
