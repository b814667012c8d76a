// The route table of "/ipo": IPO centre, detail, subscription flow and records.
// Each route is defined here together with its page.
#pragma once

#include "app/core/controller/module.h"

namespace qorvi::module::ipo {

class RouterList final : public controller::Module {
public:
  RouterList() = default;
};

}  // namespace qorvi::module::ipo
