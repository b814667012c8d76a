#include "app/module/custom/card/asset_detail/asset_card_actions.h"

#include "app/config/statistic/trade_event.h"
#include "app/module/utils/function/service_windows.h"
#include "app/module/utils/user_account/account_setting_window.h"
#include "app/providers/account_manager.h"
#include "app/providers/models/account.h"
#include "async/spawn.h"

#include <QPointer>

namespace qorvi::module::custom {

namespace {

// `then` once the current account is signed in (the trade login first).
void afterTradeLogin(QWidget* context, std::function<QCoro::Task<bool>(QWidget*)> then) {
  async::spawn([guard = QPointer<QWidget>(context), then = std::move(then)]() -> QCoro::Task<> {
    if (!guard) co_return;
    QCoro::Task<std::optional<bool>> asked =
        providers::AccountManager::shared().interceptForCheckAccountStatus(guard, then, {});
    (void)co_await std::move(asked);
  });
}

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
