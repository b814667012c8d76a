// The route table of "/quotes": quote pages: security detail, lists, rankings
// and company details. Each route is defined here together with its page.
#pragma once

#include "app/core/controller/module.h"
#include "app/core/controller/page_router.h"

#include <memory>

namespace qorvi::module::quotes {

class RouterList final : public controller::Module {
public:
  RouterList();

  std::shared_ptr<controller::PageRouter> warrantsCenter;
  std::shared_ptr<controller::PageRouter> allHkStock;
  std::shared_ptr<controller::PageRouter> industryConceptList;
  std::shared_ptr<controller::PageRouter> quoteEtf;
};

}  // namespace qorvi::module::quotes
