#include "app/module/main/pages/trade/trade_window_function/order/window/trade_order_window_info.h"

#include "app/config/settings.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/trade/trade_window_function/order/trade_order_window_container.h"
#include "app/module/main/pages/trade/trade_window_function/order/window/trade_order_method_group.h"
#include "app/module/main/pages/trade/trade_window_function/order/window/trade_order_window_event_handler.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_manager_window.h"
#include "app/providers/account_manager.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/fund_manager/fund_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/trade_manager.h"
#include "app/quote/relay/quote_mw_helper.h"
#include "app/quote/service/quote_config.h"
#include "app/quote/service/quote_service.h"
#include "json/json.h"
#include "state/provider_scope.h"

namespace qorvi::module::main {

using core::PositionOrderIndex;

TradeOrderWindowInfo::TradeOrderWindowInfo(PositionOrderIndex index, std::optional<QString> symbol)
    : _index(index),
      _symbol(std::move(symbol)),
      _subGroup(std::make_shared<TradeOrderSubMethodGroup>()),
      _eventHandler(std::make_shared<TradeOrderWindowEventHandler>()),
      _groups{{tables::TradeOrderSubWindowMethods::kGroup, _subGroup},
              {window::ChangeNotifierWMethod::kGroup, std::make_shared<window::ChangeNotifierWMethod>()},
              {quote::QuoteMWHelper::kGroup, quote::QuoteMWHelper::shared()}} {}

TradeOrderWindowInfo::~TradeOrderWindowInfo() = default;

QString TradeOrderWindowInfo::type() const { return tables::TradeOrderManagerWindow::kType; }

QString TradeOrderWindowInfo::title(const QWidget* context) const {
  const l10n::L10n t = l10n::L10n::of(context);
  const bool positions = _index == PositionOrderIndex::position || _index == PositionOrderIndex::fundPosition;
  return positions ? t.window_position_title() : t.window_order_title();
}

window::MethodGroupTable TradeOrderWindowInfo::methodGroups() { return _groups; }

std::shared_ptr<window::WEventHandler> TradeOrderWindowInfo::eventHandler() { return _eventHandler; }

void TradeOrderWindowInfo::provide(state::ProviderScope& scope) {
  scope.provide<CurrentStockManager>(&CurrentStockManager::instance());
  scope.provide<providers::DynamicConfigManager>(&providers::DynamicConfigManager::shared());
  scope.provide<providers::PermissionManager>(&providers::PermissionManager::shared());
  scope.provide<providers::AccountManager>(&providers::AccountManager::shared());
  scope.provide<providers::TradeManager>(&providers::TradeManager::shared());
  scope.provide<providers::FundManager>(&providers::FundManager::shared());
  scope.provide<main_layout::MainLayoutNavigator>(&main_layout::MainLayoutNavigator::shared());
  scope.provide<TradeOrderWindowEventHandler>(_eventHandler);
}

QCoro::Task<void> TradeOrderWindowInfo::initBeforeRunApp() {
  // The window's store is opened by the sub-window's start-up steps before
  // this runs; the quote service follows the build's environment (sit kept).
  QCoro::Task<void> starting = quote::QuoteService::initialize(quote::EnvConvert::fromAppEnvForOrderEntry(config::Settings::env()));
  co_await std::move(starting);
}

QWidget* TradeOrderWindowInfo::windowEntry(QWidget* parent) {
  return new TradeOrderWindowContainer(_symbol, _index, _subGroup.get(), parent);
}

std::shared_ptr<window::WindowInfo> tradeOrderWindowInfoCreator(const Json& arguments) {
  std::optional<QString> index;
  std::optional<QString> symbol;
  if (arguments.is_object()) {
    if (const auto it = arguments.find("index"); it != arguments.end() && it->is_string()) {
      index = QString::fromStdString(it->get<std::string>());
    }
    if (const auto it = arguments.find("symbolId"); it != arguments.end() && it->is_string()) {
      symbol = QString::fromStdString(it->get<std::string>());
    }
  }
  return std::make_shared<TradeOrderWindowInfo>(core::positionOrderIndexFromText(index), std::move(symbol));
}

void registerTradeOrderWindow() {
  window::WindowManager::instance().registerWindow(tables::TradeOrderManagerWindow::kType, &tradeOrderWindowInfoCreator);
}

}  // namespace qorvi::module::main
