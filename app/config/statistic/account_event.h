// Actions of the account settings, multi-account binding and the user and trade logins.
// Every member names its page, element and key; see event_table.h for the kinds.
#pragma once

#include "app/config/statistic/event_table.h"

#include <QStringList>
#include <optional>

namespace qorvi::config::statistic {

class AccountEvent final {
public:
  AccountEvent() = delete;

  static ClickEventMessage clickSecondaryConfirm(bool value);
  static const ClickEventMessage& clickSettingLogout();
  static const ClickEventMessage& clickSettingChangePwd();
  static ClickEventMessage clickExpireTime(const QString& text);
  static const ClickEventMessage& clickSettingUnbind();
  static const ClickEventMessage& clickSettingAlias();
  static const ClickEventMessage& clickSettingInfo();
  static ClickEventMessage clickAddTradeAccount();
  static ClickEventMessage clickBindTradeAccount();
  static const ClickEventMessage& clickTradeLoginFindAccountButton();
  static const ClickEventMessage& clickTradeLoginForgetPwdButton();
  static const ClickEventMessage& clickTradeLoginButton();
  static const ClickEventMessage& clickCancelLogin();
  static const ClickEventMessage& clickAutoLogin();
  static const ClickEventMessage& clickUserPolicy();
  static const ClickEventMessage& clickSendVerifyCode();
  static const ClickEventMessage& clickLoginButton();
  static const ClickEventMessage& clickSwitchLoginType();

  // Every member, in table order.
  static std::span<const EventRow> rows();
};

}  // namespace qorvi::config::statistic
