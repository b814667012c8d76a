#include "app/module/main/pages/asset/asset_function_view_model.h"

#include "app/config/statistic/click_events.h"
#include "app/core/controller/app_controller.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/function/entry/entry_collect.h"
#include "app/module/utils/function/my_statement.h"
#include "app/module/utils/function/rollover_record.h"
#include "app/module/utils/function/service_windows.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_manager_window.h"
#include "app/module/utils/user_account/account_setting_window.h"
#include "app/module/utils/user_account/crpq.h"
#include "app/providers/account_manager.h"
#include "app/providers/after_trade_login.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/models/account.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/function_entry_style.h"
#include "async/spawn.h"

#include <QPointer>

namespace qorvi::module::main {

namespace {

using Action = std::function<QCoro::Task<void>(QWidget*)>;
using l10n::L10n;
using config::statistic::ClickEvents;

AssetFunctionViewModel::Openers& installedOpeners() {
  static AssetFunctionViewModel::Openers openers;
  return openers;
}

AssetFunctionViewModel::Guard& guardOverride() {
  static AssetFunctionViewModel::Guard guard;
  return guard;
}

// Runs `action` once the current trading account is signed in; nothing when
// the user cancels the trade login or another dialog is up.
void afterTradeLogin(QWidget* context, Action action) {
  if (guardOverride()) {
    guardOverride()(context, std::move(action));
    return;
  }
  providers::afterTradeLogin(context, [action = std::move(action)](QWidget* ctx) -> QCoro::Task<bool> {
    co_await action(ctx);
    co_return true;
  });
}

void runNow(QWidget* context, Action action) {
  QPointer<QWidget> guard(context);
  async::spawn([guard, action = std::move(action)]() -> QCoro::Task<> { co_await action(guard); });
}

void openLink(const QString& link) {
  async::spawn([link]() -> QCoro::Task<> {
    controller::AppController* app = controller::AppController::instance();
    if (!app) co_return;
    (void)co_await app->link(link);
  });
}

void notLanded(const char* what) {
  app_core::QORVLog::warning(QStringLiteral("function grid: %1 is not available in this build").arg(QLatin1String(what)));
}

QString accountNo() {
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  return account ? account->accountNo : QString();
}

AssertFunctionItem glyphTile(const QString& (L10n::*title)() const noexcept, char32_t glyph, const QColor& color,
                             std::function<void(QWidget*)> onTap) {
  return {[title](const QWidget* c) { return (L10n::of(c).*title)(); }, glyph, color,
          std::move(onTap), {}};
}

AssertFunctionItem pictureTile(const QString& (L10n::*title)() const noexcept, const char* picture, const QColor& color,
                               std::function<void(QWidget*)> onTap) {
  return {[title](const QWidget* c) { return (L10n::of(c).*title)(); }, std::nullopt, color,
          std::move(onTap), QStringLiteral("assets/images/%1.svg").arg(QLatin1String(picture))};
}

std::vector<AssertFunctionItem> tiles() {
  using function::EntryCollect;
  const theme::FunctionEntryStyle& colors = theme::functionEntryStyle();
  return {
      glyphTile(&L10n::function_fast_trade, 59079, colors.fastTrade,
                [](QWidget* c) {
                  (void)ClickEvents::fastTrade().report();
                  afterTradeLogin(c, [](QWidget*) -> QCoro::Task<void> {
                    const auto& open = installedOpeners().fastTrade;
                    if (!open) {
                      notLanded("the fast-trade window");
                      co_return;
                    }
                    CurrentStockManager& current = CurrentStockManager::instance();
                    std::optional<QString> symbol;
                    if (current.canTrade() && !current.symbol().isEmpty()) symbol = current.symbol();
                    co_await open(symbol);
                  });
                }),
      glyphTile(&L10n::function_history_order, 59071, colors.historyOrders,
                [](QWidget* c) {
                  (void)ClickEvents::historyOrders().report();
                  afterTradeLogin(c, [](QWidget*) -> QCoro::Task<void> {
                    co_await tables::TradeOrderManagerWindow::show(core::PositionOrderIndex::historyOrder);
                  });
                }),
      pictureTile(&L10n::function_cash_out, "function_cash_out", colors.cashOut,
                  [](QWidget*) {
                    (void)ClickEvents::storeCash().report();
                    openLink(QStringLiteral("qorv://invoke/function/withdraw"));
                  }),
      pictureTile(&L10n::function_cash_in, "function_cash_in", colors.cashIn,
                  [](QWidget*) {
                    (void)ClickEvents::storeCash().report();
                    openLink(QStringLiteral("qorv://invoke/function/deposit"));
                  }),
      glyphTile(&L10n::function_mystatement, 59074, colors.statements,
                [](QWidget* c) {
                  afterTradeLogin(c, [](QWidget* ctx) { return function::MyStatementWindow::show(ctx); });
                }),
      glyphTile(&L10n::tradeTab_entryName20, 59075, colors.riskQuestionnaire,
                [](QWidget* c) { runNow(c, [](QWidget* ctx) { return CrpqWindow::show(ctx); }); }),
      glyphTile(&L10n::marketTab_new_center, 59080, colors.newStockCentre,
                [](QWidget* c) {
                  const auto& open = installedOpeners().ipoCenter;
                  if (!open) {
                    notLanded("the IPO centre");
                    return;
                  }
                  runNow(c, open);
                }),
      glyphTile(&L10n::function_rollover, 59078, colors.rollover,
                [](QWidget* c) {
                  afterTradeLogin(c, [](QWidget* ctx) { return function::RolloverRecordWindow::show(ctx); });
                }),
      glyphTile(&L10n::function_person_profile, 59067, colors.personalProfile,
                [](QWidget* c) {
                  afterTradeLogin(c, [](QWidget* ctx) { return function::PersonProfileWindow::show(ctx); });
                }),
      glyphTile(&L10n::function_account_setting, 59072, colors.accountSetting,
                [](QWidget* c) { afterTradeLogin(c, [](QWidget*) { return AccountSettingWindow::show(); }); }),
      glyphTile(&L10n::function_today_order, 59073, colors.todayOrders,
                [](QWidget* c) {
                  (void)ClickEvents::todayOrders().report();
                  afterTradeLogin(c, [](QWidget*) -> QCoro::Task<void> {
                    co_await tables::TradeOrderManagerWindow::show(core::PositionOrderIndex::todayOrder);
                  });
                }),
      glyphTile(&L10n::function_cash_inout_record, 59070, colors.cashRecords,
                [](QWidget* c) {
                  afterTradeLogin(c, [](QWidget* ctx) {
                    return EntryCollect::requestEddaToken(ctx, EntryCollect::kCashInOutLogRoute);
                  });
                }),
      glyphTile(&L10n::function_edda, 59081, colors.edda,
                [](QWidget* c) {
                  (void)ClickEvents::pickUpCash().report();
                  afterTradeLogin(c, [](QWidget* ctx) {
                    return EntryCollect::requestEddaToken(ctx, EntryCollect::kEddaRoute);
                  });
                }),
      glyphTile(&L10n::function_exchange, 59069, colors.exchangeRates,
                [](QWidget* c) {
                  (void)ClickEvents::referenceExchangeRate().report();
                  runNow(c, [](QWidget*) { return function::ExchangeWindow::show(); });
                }),
      pictureTile(&L10n::function_currency_exchange, "currency_exchange", colors.currencyExchange,
                  [](QWidget* c) {
                    afterTradeLogin(c, [](QWidget* ctx) {
                      return function::CurrencyExchangeWindow::show(accountNo(), ctx);
                    });
                  }),
  };
}

}  // namespace

void AssetFunctionViewModel::setOpeners(Openers openers) { installedOpeners() = std::move(openers); }

const AssetFunctionViewModel::Openers& AssetFunctionViewModel::openers() { return installedOpeners(); }

void AssetFunctionViewModel::setGuardForTesting(Guard guard) { guardOverride() = std::move(guard); }

void AssetFunctionViewModel::initData() {
  _items = tiles();
  notifyListeners();
}

}  // namespace qorvi::module::main
