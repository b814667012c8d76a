#include "app/module/ipo/window_info.h"

#include "app/config/settings.h"
#include "app/core/utils/safe_convert.h"
#include "app/core/utils/symbol_utils.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/window_manager.h"
#include "app/module/ipo/ipo_window_vmg.h"
#include "app/module/ipo/pages/ipo_center/ipo_center_page.h"
#include "app/module/ipo/pages/ipo_offering/ipo_offering_page.h"
#include "app/module/ipo/pages/ipo_record/ipo_record_detail.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/ipo/ipo_window.h"
#include "app/module/utils/ipo/ipo_window_method.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/providers/account_manager.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/quote/ipo/available_item.h"
#include "app/quote/relay/quote_mw_helper.h"
#include "app/quote/service/quote_config.h"
#include "app/quote/service/quote_service.h"
#include "state/provider_scope.h"

#include <utility>

namespace qorvi::module::ipo {

namespace {

constexpr int kCenterTabs = 4;
constexpr int kDefaultCenterTab = 1;

}  // namespace

int ipoCenterTab(std::optional<std::int64_t> index) {
  return index && *index >= 0 && *index < kCenterTabs ? static_cast<int>(*index) : kDefaultCenterTab;
}

IPOWindowInfo::IPOWindowInfo(std::optional<int> tabIndex, QString entryType, std::optional<Json> availableItem,
                             std::optional<QString> stockCode, std::optional<QString> orderNumber,
                             std::optional<QString> stockName)
    : _tabIndex(tabIndex),
      _entryType(std::move(entryType)),
      _availableItem(std::move(availableItem)),
      _stockCode(std::move(stockCode)),
      _orderNumber(std::move(orderNumber)),
      _stockName(std::move(stockName)),
      _groups{{window::ChangeNotifierWMethod::kGroup, std::make_shared<window::ChangeNotifierWMethod>()},
              {quote::QuoteMWHelper::kGroup, quote::QuoteMWHelper::shared()},
              {IPOWindowMethod::kGroup, std::make_shared<IpoWindowMethodGroup>()}} {}

IPOWindowInfo::Entry IPOWindowInfo::entry() const {
  if (_entryType == kApply && _stockCode && _availableItem) return Entry::apply;
  if (_entryType == kRecord && _orderNumber && _stockCode && _stockName) return Entry::record;
  return Entry::center;
}


QString IPOWindowInfo::type() const { return IPOWindow::kType; }

QString IPOWindowInfo::title(const QWidget* context) const {
  const l10n::L10n& t = l10n::L10n::of(context);
  return _entryType == kRecord ? t.marketTab_subscription_details() : t.window_ipo_title();
}

window::MethodGroupTable IPOWindowInfo::methodGroups() { return _groups; }

void IPOWindowInfo::provide(state::ProviderScope& scope) {
  scope.provide<watchlist::WatchlistManager>(&watchlist::WatchlistManager::shared());
  scope.provide<CurrentStockManager>(&CurrentStockManager::instance());
  scope.provide<providers::DynamicConfigManager>(&providers::DynamicConfigManager::shared());
  scope.provide<providers::PermissionManager>(&providers::PermissionManager::shared());
  scope.provide<providers::AccountManager>(&providers::AccountManager::shared());
  scope.provide<quote::GreyMarketQuoteProvider>(&quote::GreyMarketQuoteProvider::shared());
}

QCoro::Task<void> IPOWindowInfo::initBeforeRunApp() {
  // The newly listed table's prices come from the main window through the relay.
  QCoro::Task<void> starting = quote::QuoteService::initialize(quote::EnvConvert::fromAppEnv(config::Settings::env()));
  co_await std::move(starting);
  // The centre's banners are a remote list: other windows hear only that the
  // configuration changed, so this one reads the copy the main window stored.
  QCoro::Task<void> config = providers::DynamicConfigManager::shared().initFromSharedPreferences();
  co_await std::move(config);
}

QWidget* IPOWindowInfo::windowEntry(QWidget* parent) {
  switch (entry()) {
    case Entry::apply:
      return new IpoOfferingPage(core::SymbolUtils::symbolWithHk(*_stockCode),
                                 quote::ipo::AvailableItem::fromJson(*_availableItem), parent);
    case Entry::record:
      // The window's first page: its title row is the window's.
      return new IpoRecordDetail(*_orderNumber, *_stockCode, *_stockName, false, parent);
    case Entry::center: break;
  }
  return new IpoCenterPage(ipoCenterTab(_tabIndex), parent);
}

std::shared_ptr<IPOWindowInfo> ipoWindowInfoCreator(const Json& arguments) {
  const core::JsonSafeConvert read(arguments);
  std::optional<int> tabIndex;
  if (const std::optional<std::int64_t> index = read.getIntOrNull("tabIndex"); index && std::in_range<int>(*index)) {
    tabIndex = static_cast<int>(*index);
  }
  std::optional<Json> availableItem;
  if (const Json* item = read.getMapOrNull("availableItem")) availableItem = *item;
  return std::make_shared<IPOWindowInfo>(tabIndex, read.getString("entryType", IPOWindowInfo::kCenter),
                                         std::move(availableItem), read.getStringOrNull("stockCode"),
                                         read.getStringOrNull("orderNumber"), read.getStringOrNull("stockName"));
}

void registerIpoWindow() {
  window::WindowManager::instance().registerWindow(
      IPOWindow::kType, [](const Json& arguments) -> std::shared_ptr<window::WindowInfo> {
        return ipoWindowInfoCreator(arguments);
      });
}

}  // namespace qorvi::module::ipo
