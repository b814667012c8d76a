#include "app/module/utils/current_stock/current_stock_manager.h"

#include "app/config/deployment_settings.h"
#include "app/core/cache/global_cache.h"
#include "app/core/utils/symbol_utils.h"
#include "app/core/window/window_flag.h"
#include "app/module/utils/base/fund_utils.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/module/utils/current_stock/watchlist_actions.h"
#include "app/providers/recently/recently_manager.h"
#include "app/quote/fund/fund_service.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app_core/log/qorv_log.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "json/json.h"

#include <QCoreApplication>
#include <QPointer>
#include <atomic>

namespace qorvi::module {

namespace {

QString defaultSymbol() {
  return config::DeploymentSettings::shared().value(config::DeploymentSettings::Value::defaultCurrentSymbol);
}

QString cachedText(const QString& key) {
  const auto read = cache::GlobalCache::instance().getString(key);
  return read.ok() ? read.value() : QString();
}

void store(const QString& key, const QString& value) {
  async::spawn([key, value]() -> QCoro::Task<void> {
    QCoro::Task<cache::CacheStatus> written = cache::GlobalCache::instance().setString(key, value);
    const cache::CacheStatus status = co_await std::move(written);
    if (!status.ok()) {
      app_core::QORVLog::warning(QStringLiteral("current stock: %1 was not saved: %2").arg(key, status.error().toString()));
    }
  });
}

quint64 nextKey() {
  static std::atomic<quint64> counter{0};
  return ++counter;
}

}  // namespace

CurrentStockManager& CurrentStockManager::instance() {
  // Owned by the application object, so it goes before Qt does.
  static QPointer<CurrentStockManager> manager;
  if (!manager) {
    manager = new CurrentStockManager;
    manager->setParent(QCoreApplication::instance());
  }
  return *manager;
}

CurrentStockManager::CurrentStockManager() : _symbol(defaultSymbol()), _key(nextKey()) {
  async::spawn(initChangeNotifier());
}

CurrentStockManager::~CurrentStockManager() = default;

Json CurrentStockManager::sharedData() const { return Json{{"symbol", json::str(_symbol)}}; }

void CurrentStockManager::onDataShared(const Json& data) {
  if (!data.is_object()) return;
  const auto it = data.find("symbol");
  if (it == data.end() || !it->is_string()) return;
  updateSelectedStock(json::qstr(*it), {.notify = false});
}

QCoro::Task<void> CurrentStockManager::init() {
  const QString stock = cachedText(kStockCacheKey);
  const QString fund = cachedText(kFundCacheKey);
  if (!stock.isEmpty()) {
    if (stock != _symbol) newKey();
    _symbol = stock;
  } else if (!fund.isEmpty()) {
    if (fund != _symbol) newKey();
    _symbol = fund;
    fetchFund(fund);
  }
  if (!fund.isEmpty()) {
    _fundSymbol = fund;
    notifyListeners();
    co_return;
  }
  notifyListeners();
  const async::Alive alive = async::guard(this);
  QCoro::Task<std::optional<QString>> recommended = FundUtils::getFirstRecommendFundIsin();
  const std::optional<QString> isin = co_await std::move(recommended);
  if (!alive || !isin || isin->isEmpty()) co_return;
  // A pick made meanwhile keeps its own fund.
  if (_fundSymbol) co_return;
  _fundSymbol = *isin;
  notifyListeners();
}

void CurrentStockManager::updateSelectedStock(const QString& symbol, UpdateOptions options) {
  if (symbol.isEmpty()) return;
  _targetType = options.targetType;
  _source = options.source;
  if (symbol != _symbol) {
    newKey();
    _symbol = symbol;
    if (window::inMainWindow()) {
      if (options.addToRecentlyViewed) providers::RecentlyManager::shared().add(symbol);
      save(symbol);
    }
    if (!core::SymbolUtils::isStock(symbol)) fetchFund(symbol);
  }
  if (options.notify) notifyListeners();
  if (options.positioning) _positioning.add(true);
}

void CurrentStockManager::updateSymbol(const QString& symbol) {
  if (symbol != _symbol) newKey();
  _symbol = symbol;
  notifyListeners();
}

void CurrentStockManager::newKey() { _key = nextKey(); }

void CurrentStockManager::save(const QString& symbol) {
  if (core::SymbolUtils::isStock(symbol)) {
    store(kStockCacheKey, symbol);
    return;
  }
  store(kStockCacheKey, QString());
  store(kFundCacheKey, symbol);
}

void CurrentStockManager::fetchFund(const QString& symbol) {
  if (quote::FundService::shared().hasFundModel(symbol)) return;
  const async::Alive alive = async::guard(this);
  async::spawn([this, alive, symbol]() -> QCoro::Task<void> {
    QCoro::Task<quote::FundModels> fetched = quote::FundService::shared().fetchFundModel({symbol});
    co_await std::move(fetched);
    if (alive) notifyListeners();
  });
}

quote::AssetTargetType CurrentStockManager::targetType() const {
  if (_targetType) return *_targetType;
  return trade_helper::getAssetTargetType(_symbol);
}

bool CurrentStockManager::isFund() const { return !core::SymbolUtils::isStock(_symbol); }

bool CurrentStockManager::isIndexOrPlate() const {
  const quote::AssetTargetType type = targetType();
  return type == quote::AssetTargetType::INDEX || type == quote::AssetTargetType::plate;
}

bool CurrentStockManager::isInGreyList() const {
  return quote::GreyMarketQuoteProvider::shared().states().isInGreyList(_symbol);
}

bool CurrentStockManager::canTrade() const { return !isInGreyList() && !isIndexOrPlate() && !isFund(); }

bool CurrentStockManager::isInWatchlist() const {
  const WatchlistActions* actions = WatchlistActions::instance();
  return actions != nullptr && actions->containAsset(_symbol);
}

quote::AssetsInfo CurrentStockManager::assetsInfo() const {
  return {.symbol = _symbol,
          .targetType = trade_helper::getAssetTargetType(_symbol),
          .market = core::SymbolUtils::market(_symbol)};
}

void CurrentStockManager::dispose() {
  _positioning.close();
  _detailLoaded.close();
  ShareableChangeNotifierMixin::dispose();
}

void CurrentStockManager::resetForTesting() {
  _fundSymbol.reset();
  _symbol = defaultSymbol();
  _source.reset();
  _targetType.reset();
  newKey();
}

}  // namespace qorvi::module
