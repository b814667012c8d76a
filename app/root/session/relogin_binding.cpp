#include "app/root/session/relogin_binding.h"

#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/request/relogin_handler.h"
#include "app/module/utils/biometric/biometric.h"
#include "app/module/utils/base/window_util.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app/widgets/dialog/relogin_dialog.h"
#include "app/widgets/loading/qorv_loading.h"

#include <map>

namespace qorvi {

namespace {

using ReloginTextOf = QString (*)(const l10n::L10n&);

QString reloginText(const QString& key) {
  static const std::map<QString, ReloginTextOf> texts = {
      {QStringLiteral("disconnect_relogin_title"), [](const l10n::L10n& l) { return l.disconnect_relogin_title(); }},
      {QStringLiteral("disconnect_relogin_titleDesc"), [](const l10n::L10n& l) { return l.disconnect_relogin_titleDesc(); }},
      {QStringLiteral("disconnect_relogin_desc1"), [](const l10n::L10n& l) { return l.disconnect_relogin_desc1(); }},
      {QStringLiteral("disconnect_relogin_desc2"), [](const l10n::L10n& l) { return l.disconnect_relogin_desc2(); }},
      {QStringLiteral("disconnect_relogin_desc3"), [](const l10n::L10n& l) { return l.disconnect_relogin_desc3(); }},
      {QStringLiteral("disconnect_relogin_desc4"), [](const l10n::L10n& l) { return l.disconnect_relogin_desc4(); }},
      {QStringLiteral("disconnect_relogin_desc5"), [](const l10n::L10n& l) { return l.disconnect_relogin_desc5(); }},
      {QStringLiteral("disconnect_relogin_desc6"), [](const l10n::L10n& l) { return l.disconnect_relogin_desc6(); }},
      {QStringLiteral("disconnect_relogin_submit"), [](const l10n::L10n& l) { return l.disconnect_relogin_submit(); }},
      {QStringLiteral("internet_account_kickout_tip_1"), [](const l10n::L10n& l) { return l.internet_account_kickout_tip_1(); }},
      {QStringLiteral("internet_account_logout_tips"), [](const l10n::L10n& l) { return l.internet_account_logout_tips(); }},
      {QStringLiteral("trade_session_kickout_by_mobile"), [](const l10n::L10n& l) { return l.trade_session_kickout_by_mobile(); }},
      {QStringLiteral("trade_session_kickout_by_pc"), [](const l10n::L10n& l) { return l.trade_session_kickout_by_pc(); }},
      {QStringLiteral("trade_session_kickout_by_web"), [](const l10n::L10n& l) { return l.trade_session_kickout_by_web(); }},
      {QStringLiteral("trade_session_kickout_unbind"), [](const l10n::L10n& l) { return l.trade_session_kickout_unbind(); }},
      {QStringLiteral("tradeSessionKickOutTips"), [](const l10n::L10n& l) { return l.tradeSessionKickOutTips(); }},
      {QStringLiteral("hotKeyAlert_ensure"), [](const l10n::L10n& l) { return l.hotKeyAlert_ensure(); }},
  };
  const auto it = texts.find(key);
  return it == texts.end() ? QString() : it->second(l10n::L10nHelper::l10n());
}

}  // namespace

void bindReloginHost() {
  core::ReloginHost host;
  host.text = reloginText;
  host.showLoginPage = [] { return providers::UserManager::shared().showLoginPage(); };
  host.overlayShowing = [] { return ui::QORVLoading::isShow(); };
  host.dismissOverlay = [] { ui::QORVLoading::dismiss(); };
  host.showDialog = &ui::showReloginDialog;
  host.setWindowUnLogin = []() -> QCoro::Task<void> {
    QCoro::Task<module::WindowResult> layout = module::WindowUtil::shared().setWindowUnLogin();
    (void)co_await std::move(layout);
  };
  host.clearAllBiometric = [] { return module::Biometric::clearAllInfo(); };
  host.clearBiometricInfo = [](QString account) { return module::Biometric::clearInfo(std::move(account)); };
  host.clearAllAccountLoginInfo = [] { providers::AccountManager::shared().clearAllAccountLoginInfo(); };
  host.cleanSession = [] { providers::UserManager::shared().cleanSession(); };
  host.handleSessionInvalid = [](QString account) { providers::AccountManager::shared().handleSessionInvalid(account); };
  host.fetchAccounts = [] { return providers::AccountManager::shared().fetchAccounts(); };
  core::ReloginHost::install(std::move(host));

  core::BrokerRequestHooks hooks = core::BrokerRequestHooks::installed();
  hooks.sessionCode = &core::SessionCodeHandlers::dispatch;
  core::BrokerRequestHooks::install(std::move(hooks));
}

}  // namespace qorvi
