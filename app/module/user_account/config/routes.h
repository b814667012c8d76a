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
  // "/test_home": the account test page, a development route (no link or
  // data path reaches it in a production build).
  std::shared_ptr<controller::PageRouter> testHome;
  // "/bcan_page": the BCAN consent dialog (720 × 600 or the "size" given);
  // yields true after a recorded consent, false otherwise.
  std::shared_ptr<controller::Action> bcanPage;
  // "/bcan_agree_page": the consent-submitted notice (400 × 288 or "size").
  std::shared_ptr<controller::Action> bcanAgreePage;
  // "/user_mobile_phone": the user's mobile number; yields true once it changed.
  std::shared_ptr<controller::PageRouter> userMobilePhone;
  // "/update_mobile_phone" {"captchaToken"}: the new number; yields true once stored.
  std::shared_ptr<controller::PageRouter> updateMobilePhone;
  // "/user_info": the user's personal information.
  std::shared_ptr<controller::PageRouter> userInfo;
  // "/personal_profile": the client data of the current trading account.
  std::shared_ptr<controller::PageRouter> personalProfile;
  // The retrieval pages: the SMS code step, the account number sent, the
  // trade-password identity step and the new password.
  std::shared_ptr<controller::PageRouter> retrieveAccountOtp;
  std::shared_ptr<controller::PageRouter> retrieveAccountSuccess;
  std::shared_ptr<controller::PageRouter> retrieveAccountPassword;
  std::shared_ptr<controller::PageRouter> retrieveAccountPasswordReset;
  // "/retrieve-account-password-only_reset": a signed-in account's own change
  // of its trade password.
  std::shared_ptr<controller::PageRouter> retrieveAccountPasswordOnlyReset;
  // "/update-account-info": the alias page; yields the new alias.
  std::shared_ptr<controller::PageRouter> updateAccountInfo;
  // "/account_manage" {"account"}: one bound account's management page.
  std::shared_ptr<controller::PageRouter> accountManage;
};

}  // namespace qorvi::module::user_account
