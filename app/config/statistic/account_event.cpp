#include "app/config/statistic/account_event.h"

#include "app/config/route_paths.h"
#include "app/config/statistic/event_description.h"

#include <iterator>

namespace qorvi::config::statistic {

using namespace Qt::StringLiterals;

namespace {

const std::vector<EventRow>& accountEventTable() {
  static const std::vector<EventRow> rows = {
      {"clickSecondaryConfirm", EventKind::parametrised, u"account_setting"_qs, u"点击交易二次确认开关"_qs, u"clickSecondaryConfirm"_qs},
      {"clickSettingLogout", EventKind::fixed, u"account_setting"_qs, u"点击帐户设置退出登录"_qs, u"clickSettingLogout"_qs},
      {"clickSettingChangePwd", EventKind::fixed, u"account_setting"_qs, u"点击帐户设置修改密码"_qs, u"clickSettingChangePwd"_qs},
      {"clickExpireTime", EventKind::parametrised, u"account_setting"_qs, u"点击登入有效期"_qs, u"clickExpireTime"_qs},
      {"clickSettingUnbind", EventKind::fixed, u"account_setting"_qs, u"点击帐户设置解绑"_qs, u"clickSettingUnbind"_qs},
      {"clickSettingAlias", EventKind::fixed, u"account_setting"_qs, u"点击帐户设置帐户别名"_qs, u"clickSettingAlias"_qs},
      {"clickSettingInfo", EventKind::fixed, u"account_setting"_qs, u"点击帐户设置个人资料"_qs, u"clickSettingInfo"_qs},
      {"clickAddTradeAccount", EventKind::operation, u"trade_account"_qs, u"多账户添加交易账户"_qs, u"clickAddTradeAccount"_qs},
      {"clickBindTradeAccount", EventKind::operation, u"trade_account"_qs, u"绑定交易账户"_qs, u"clickBindTradeAccount"_qs},
      {"clickTradeLoginFindAccountButton", EventKind::fixed, u"main/trade_login"_qs, u"点击交易登录找回帐户"_qs, u"clickTradeLoginFindAccountButton"_qs},
      {"clickTradeLoginForgetPwdButton", EventKind::fixed, u"main/trade_login"_qs, u"点击交易登录忘记密码"_qs, u"clickTradeLoginForgetPwdButton"_qs},
      {"clickTradeLoginButton", EventKind::fixed, u"main/trade_login"_qs, u"点击交易登录按钮"_qs, u"clickTradeLoginButton"_qs},
      {"clickCancelLogin", EventKind::fixed, u"main/login"_qs, u"点击取消登录"_qs, u"clickCancelLogin"_qs},
      {"clickAutoLogin", EventKind::fixed, u"main/login"_qs, u"自动登录"_qs, u"clickAutoLogin"_qs},
      {"clickUserPolicy", EventKind::fixed, u"main/login"_qs, u"查看用户服务协议"_qs, u"clickUserPolicy"_qs},
      {"clickSendVerifyCode", EventKind::fixed, u"main/login"_qs, u"点击发送验证码"_qs, u"clickSendVerifyCode"_qs},
      {"clickLoginButton", EventKind::fixed, u"main/login"_qs, u"点击登录按钮"_qs, u"clickLoginButton"_qs},
      {"clickSwitchLoginType", EventKind::fixed, u"main/login"_qs, u"点击切换登录方式"_qs, u"clickSwitchLoginType"_qs},
  };
  return rows;
}

const EventRow& accountEventRow(const char* member) { return findRow(accountEventTable(), member); }

}  // namespace

std::span<const EventRow> AccountEvent::rows() { return accountEventTable(); }

ClickEventMessage AccountEvent::clickSecondaryConfirm(bool value) {
  return accountEventRow("clickSecondaryConfirm").event(desc::boolText(value, "true", "false"));
}

const ClickEventMessage& AccountEvent::clickSettingLogout() {
  static const ClickEventMessage event = accountEventRow("clickSettingLogout").event();
  return event;
}

const ClickEventMessage& AccountEvent::clickSettingChangePwd() {
  static const ClickEventMessage event = accountEventRow("clickSettingChangePwd").event();
  return event;
}

ClickEventMessage AccountEvent::clickExpireTime(const QString& text) {
  return accountEventRow("clickExpireTime").event(text);
}

const ClickEventMessage& AccountEvent::clickSettingUnbind() {
  static const ClickEventMessage event = accountEventRow("clickSettingUnbind").event();
  return event;
}

const ClickEventMessage& AccountEvent::clickSettingAlias() {
  static const ClickEventMessage event = accountEventRow("clickSettingAlias").event();
  return event;
}

const ClickEventMessage& AccountEvent::clickSettingInfo() {
  static const ClickEventMessage event = accountEventRow("clickSettingInfo").event();
  return event;
}

ClickEventMessage AccountEvent::clickAddTradeAccount() { return accountEventRow("clickAddTradeAccount").event(); }

ClickEventMessage AccountEvent::clickBindTradeAccount() { return accountEventRow("clickBindTradeAccount").event(); }

const ClickEventMessage& AccountEvent::clickTradeLoginFindAccountButton() {
  static const ClickEventMessage event = accountEventRow("clickTradeLoginFindAccountButton").event();
  return event;
}

const ClickEventMessage& AccountEvent::clickTradeLoginForgetPwdButton() {
  static const ClickEventMessage event = accountEventRow("clickTradeLoginForgetPwdButton").event();
  return event;
}

const ClickEventMessage& AccountEvent::clickTradeLoginButton() {
  static const ClickEventMessage event = accountEventRow("clickTradeLoginButton").event();
  return event;
}

const ClickEventMessage& AccountEvent::clickCancelLogin() {
  static const ClickEventMessage event = accountEventRow("clickCancelLogin").event();
  return event;
}

const ClickEventMessage& AccountEvent::clickAutoLogin() {
  static const ClickEventMessage event = accountEventRow("clickAutoLogin").event();
  return event;
}

const ClickEventMessage& AccountEvent::clickUserPolicy() {
  static const ClickEventMessage event = accountEventRow("clickUserPolicy").event();
  return event;
}

const ClickEventMessage& AccountEvent::clickSendVerifyCode() {
  static const ClickEventMessage event = accountEventRow("clickSendVerifyCode").event();
  return event;
}

const ClickEventMessage& AccountEvent::clickLoginButton() {
  static const ClickEventMessage event = accountEventRow("clickLoginButton").event();
  return event;
}

const ClickEventMessage& AccountEvent::clickSwitchLoginType() {
  static const ClickEventMessage event = accountEventRow("clickSwitchLoginType").event();
  return event;
}

}  // namespace qorvi::config::statistic
