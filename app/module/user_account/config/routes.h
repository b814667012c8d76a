// The route table of "/userAccount": user sign-in, trading sign-in, account
// retrieval, profile and consent routes. Each route is defined here together
// with its page.
#pragma once

#include "app/core/controller/module.h"

namespace qorvi::module::user_account {

class RouterList final : public controller::Module {
public:
  RouterList() = default;
};

}  // namespace qorvi::module::user_account
