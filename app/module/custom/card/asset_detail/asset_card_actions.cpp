#include "app/module/custom/card/asset_detail/asset_card_actions.h"

#include "app/config/statistic/trade_event.h"
#include "app/module/utils/function/service_windows.h"
#include "app/module/utils/user_account/account_setting_window.h"
#include "app/providers/account_manager.h"
#include "app/providers/after_trade_login.h"
#include "app/providers/models/account.h"


namespace qorvi::module::custom {

namespace {

using providers::afterTradeLogin;

AssetCardActions cardActions() {
  AssetCardActions a;
  a.unlock = [](QWidget* context) {
    (void)config::statistic::TradeEvent::clickUnlockAssets().report();
    afterTradeLogin(context, {});
  };
  a.accountSetting = [](QWidget* context) {
    afterTradeLogin(context, [](QWidget*) -> QCoro::Task<bool> {
      co_await AccountSettingWindow::show();
      co_return true;
    });
  };
  a.currencyExchange = [](QWidget* context) {
    afterTradeLogin(context, [](QWidget* ctx) -> QCoro::Task<bool> {
      const providers::AccountPtr& account = providers::AccountManager::shared().account();
      co_await function::CurrencyExchangeWindow::show(account ? account->accountNo : QString(), ctx);
      co_return true;
    });
  };
  return a;
}

std::optional<AssetCardActions>& testActions() {
  static std::optional<AssetCardActions> actions;
  return actions;
}

}  // namespace

const AssetCardActions& AssetCardActions::current() {
  static const AssetCardActions own = cardActions();
  return testActions() ? *testActions() : own;
}

void AssetCardActions::setForTesting(std::optional<AssetCardActions> actions) { testActions() = std::move(actions); }

}  // namespace qorvi::module::custom
