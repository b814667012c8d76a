// The route table of "/userAccount": user sign-in, trading sign-in, account
// retrieval, profile and consent routes. Each route is defined here together
// with its page.
#pragma once

#include "app/core/controller/module.h"

namespace qorvi::module::user_account {

class RouterList final : public controller::Module {
public:
  RouterList();

  // "/user_login": the sign-in dialog; yields true once a user signed in
  // through it, false or nothing otherwise.
  std::shared_ptr<controller::Action> userLogin;
  // "/account_login": the trade sign-in dialog (in a sub-window, opened in the
  // main window); none after a sign-in, true after a passed trade-password
  // check, false from its close icon.
  std::shared_ptr<controller::Action> accountLogin;
  // "/region_list": yields the tapped region, nothing on back.
  std::shared_ptr<controller::PageRouter> regionList;
};

}  // namespace qorvi::module::user_account
