#include "app/module/main/pages/function/fast_trade/fast_trade_window_info.h"

#include "app/config/settings.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/function/fast_trade/fast_trade_container.h"
#include "app/module/main/pages/function/fast_trade/fast_trade_method_group.h"
#include "app/module/main/pages/function/fast_trade/fast_trade_window_event_handler.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/function/fast_trade/fast_trade_manager_window.h"
#include "app/module/utils/function/fast_trade/fast_trade_window_methods.h"
#include "app/module/utils/function/trade_grey/trade_grey_method_group.h"
#include "app/providers/account_manager.h"
#include "app/providers/dynamic_config/config_new/common_switch_manager.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/trade_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/quote/relay/quote_mw_helper.h"
#include "app/quote/service/quote_config.h"
#include "app/quote/service/quote_service.h"
#include "state/provider_scope.h"
#include "utils/enum_support.h"

#include <stdexcept>

namespace qorvi::module::main {

using core::TradePageMode;

FastTradeWindowInfoBase::FastTradeWindowInfoBase(QString symbolId, TradePageMode mode,
                                                 std::optional<providers::TradeOrder> order)
    : _symbolId(std::move(symbolId)), _mode(mode), _order(std::move(order)) {}

FastTradeWindowInfoBase::~FastTradeWindowInfoBase() = default;

QString FastTradeWindowInfoBase::title(const QWidget* context) const {
  const l10n::L10n t = l10n::L10n::of(context);
  switch (_mode) {
    case TradePageMode::normal: return t.function_tradePageMode_normal();
    case TradePageMode::modify: return t.function_tradePageMode_modify();
    case TradePageMode::greyMarket: return t.function_tradePageMode_greyMarket();
    case TradePageMode::greyMarketModify: return t.function_tradePageMode_greyMarketModify();
  }
  return t.function_tradePageMode_normal();
}

window::MethodGroupTable FastTradeWindowInfoBase::methodGroups() {
  window::MethodGroupTable groups{
      {window::ChangeNotifierWMethod::kGroup, std::make_shared<window::ChangeNotifierWMethod>()},
      {quote::QuoteMWHelper::kGroup, quote::QuoteMWHelper::shared()}};
  if (greyKind()) {
    groups.insert({function::TradeGreyMethodGroup::kGroup, std::make_shared<function::TradeGreyMethodGroup>()});
  } else {
    groups.insert({function::FastTradeWindowMethods::kGroup, std::make_shared<FastTradeMethodGroup>()});
  }
  return groups;
}

std::shared_ptr<window::WEventHandler> FastTradeWindowInfoBase::eventHandler() {
  return std::make_shared<FastTradeWindowEventHandler>();
}

void FastTradeWindowInfoBase::provide(state::ProviderScope& scope) {
  scope.provide<CurrentStockManager>(&CurrentStockManager::instance());
  scope.provide<providers::DynamicConfigManager>(&providers::DynamicConfigManager::shared());
  scope.provide<providers::PermissionManager>(&providers::PermissionManager::shared());
  scope.provide<providers::AccountManager>(&providers::AccountManager::shared());
  scope.provide<providers::TradeManager>(&providers::TradeManager::shared());
  if (greyKind()) scope.provide<quote::GreyMarketQuoteProvider>(&quote::GreyMarketQuoteProvider::shared());
  scope.provide<main_layout::MainLayoutNavigator>(&main_layout::MainLayoutNavigator::shared());
  scope.provide<providers::CommonSwitchManager>(&providers::CommonSwitchManager::usTradeAfterTimeSwitch());
}

QCoro::Task<void> FastTradeWindowInfoBase::initBeforeRunApp() {
  // The window's store is opened by the sub-window's start-up steps before
  // this runs; quotes come through the main window's relay, not sockets.
  QCoro::Task<void> starting =
      quote::QuoteService::initialize(quote::EnvConvert::fromAppEnvForOrderEntry(config::Settings::env()));
  co_await std::move(starting);
}

QWidget* FastTradeWindowInfoBase::windowEntry(QWidget* parent) {
  return new FastTradeContainer(_symbolId, _mode, _order, parent);
}

namespace {

struct StartArguments {
  QString symbolId;
  TradePageMode mode;
  std::optional<providers::TradeOrder> order;
};

QString textOf(const Json& arguments, const char* key) {
  const auto it = arguments.is_object() ? arguments.find(key) : arguments.end();
  if (!arguments.is_object() || it == arguments.end() || !it->is_string()) {
    throw std::invalid_argument(std::string("trading window: no text \"") + key + "\" in the start arguments");
  }
  return QString::fromStdString(it->get<std::string>());
}

StartArguments readArguments(const Json& arguments, bool withOrder) {
  StartArguments read{.symbolId = textOf(arguments, "symbolId"), .mode = TradePageMode::normal, .order = std::nullopt};
  const QString modeName = textOf(arguments, "tradePageMode");
  bool found = false;
  for (const TradePageMode mode : utils::enumValues<TradePageMode>()) {
    const std::string_view name = utils::enumName(mode);
    if (modeName == QLatin1String(name.data(), qsizetype(name.size()))) {
      read.mode = mode;
      found = true;
      break;
    }
  }
  if (!found) throw std::invalid_argument("trading window: unknown tradePageMode " + modeName.toStdString());
  if (withOrder) {
    const auto it = arguments.find("order");
    if (it == arguments.end() || !it->is_object()) {
      throw std::invalid_argument("trading window: no order object to modify");
    }
    read.order = providers::TradeOrder::fromJson(*it);
  }
  return read;
}

template <class Info>
std::shared_ptr<window::WindowInfo> create(const Json& arguments, bool withOrder) {
  StartArguments read = readArguments(arguments, withOrder);
  return std::make_shared<Info>(std::move(read.symbolId), read.mode, std::move(read.order));
}

}  // namespace

std::shared_ptr<window::WindowInfo> fastTradeWindowInfoCreator(const Json& arguments) {
  return create<FastTradeWindowInfo>(arguments, false);
}

std::shared_ptr<window::WindowInfo> tradeGreyWindowInfoCreator(const Json& arguments) {
  return create<TradeGreyWindowInfo>(arguments, false);
}

std::shared_ptr<window::WindowInfo> tradeModifyWindowInfoCreator(const Json& arguments) {
  return create<TradeModifyWindowInfo>(arguments, true);
}

std::shared_ptr<window::WindowInfo> tradeGreyModifyWindowInfoCreator(const Json& arguments) {
  return create<TradeGreyModifyWindowInfo>(arguments, true);
}

void registerFastTradeWindows() {
  window::WindowManager& manager = window::WindowManager::instance();
  manager.registerWindow(function::FastTradeManagerWindow::kType, &fastTradeWindowInfoCreator);
  manager.registerWindow(function::TradeGreyManagerWindow::kType, &tradeGreyWindowInfoCreator);
  manager.registerWindow(function::TradeModifyManagerWindow::kType, &tradeModifyWindowInfoCreator);
  manager.registerWindow(function::TradeGreyModifyManagerWindow::kType, &tradeGreyModifyWindowInfoCreator);
  FastTradeMethodGroup::registerInMainWindow();
}

}  // namespace qorvi::module::main
