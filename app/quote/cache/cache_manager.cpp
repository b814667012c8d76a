#include "app/quote/cache/cache_manager.h"

#include "app/core/window/main_window_method_group.h"
#include "app/core/window/window_flag.h"
#include "app/quote/models/snapshot_model_adapter.h"
#include "app/quote/models/symbol_key.h"
#include "app_core/log/qorv_log.h"
#include "storage/type_adapter.h"

#include <QCoreApplication>
#include <QTimer>
#include <exception>

namespace qorvi::quote {

using app_core::QORVLog;

namespace {

QString cacheKeyOf(const QString& symbol) { return symbolKeyOf(symbol); }

// Registration errors (an adapter already there) must not stop start-up.
template <class F>
void ignoringErrors(F&& registerOne) {
  try {
    (void)registerOne();
  } catch (const std::exception& e) {
    QORVLog::warning(QStringLiteral("[CacheManager] adapter registration failed: ") + QString::fromUtf8(e.what()));
  } catch (...) {
  }
}

void registerAdapters() {
  ignoringErrors([] { return QuoteModelAdapter::registerAdapter(); });
  ignoringErrors([] { return SnapshotModelAdapter::registerAdapter(); });
  ignoringErrors([] { return IndustryRankingListModelAdapter::registerAdapter(); });
  ignoringErrors([] { return IndustryModelAdapter::registerAdapter(); });
  ignoringErrors([] { return StockRankingListModelAdapter::registerAdapter(); });
  ignoringErrors([] { return StockModelAdapter::registerAdapter(); });
  // Another part may have registered its own static-info adapter first: ours wins.
  ignoringErrors([] {
    storage::TypeRegistry::global().remove(SecurityStaticInfoAdapter::kTypeId);
    return SecurityStaticInfoAdapter::registerAdapter();
  });
}

template <class V>
QCoro::Task<void> openCacher(std::optional<cacher::Cacher<QString, V>>& slot, QString name, int capacity) {
  QCoro::Task<cacher::CacherResult<cacher::Cacher<QString, V>>> opening =
      cacher::Cacher<QString, V>::getInstance(name, capacity);
  cacher::CacherResult<cacher::Cacher<QString, V>> result = co_await std::move(opening);
  if (!result.ok()) {
    QORVLog::error(QStringLiteral("[CacheManager] ") + result.error().message);
    co_return;
  }
  slot = std::move(result).value();
}

}  // namespace

CacheManager& CacheManager::shared() {
  static CacheManager manager;
  return manager;
}

CacheManager::CacheManager() { resetForTesting(); }

CacheManager::~CacheManager() {
  if (_lifecycleHandle != 0) app_lifecycle::AppLifecycle::shared().removeObserver(_lifecycleHandle);
}

void CacheManager::resetForTesting() {
  ++_resets;
  if (_lifecycleHandle != 0) {
    app_lifecycle::AppLifecycle::shared().removeObserver(_lifecycleHandle);
    _lifecycleHandle = 0;
  }
  // The named cachers outlive this object in the registry: a later engine
  // (the next test of a process) would otherwise open them with this one's
  // quotes still inside.
  cacher::CacherRegistry& registry = cacher::CacherRegistry::instance();
  for (const QString& name : {kQuoteCacheName, kIndustryRankingCacheName, kStockRankingCacheName}) {
    registry.forget(name);
  }
  const Options defaults;
  _quotes = {};
  _quotes.early = std::make_unique<cacher::InMemoryCacherImpl<QString, QuoteModelPtr>>(kQuoteCacheName,
                                                                                        defaults.quoteCapacity);
  _industryRankings = {};
  _industryRankings.early = std::make_unique<cacher::InMemoryCacherImpl<QString, IndustryRankingListModel>>(
      kIndustryRankingCacheName, defaults.rankingCapacity);
  _stockRankings = {};
  _stockRankings.early = std::make_unique<cacher::InMemoryCacherImpl<QString, StockRankingListModel>>(
      kStockRankingCacheName, defaults.rankingCapacity);
  _pinned.clear();
  _released.clear();
  _recentPlaces.clear();
  _dirty.clear();
  _dirtyOrder.clear();
  _initialized = false;
  watchEvictions();
}

QCoro::Task<void> CacheManager::init(Options options) {
  const bool mainWindow = window::inMainWindow();
  if (mainWindow) registerAdapters();

  // Models made before the cachers opened carry on in the named one.
  std::vector<std::pair<QString, QuoteModelPtr>> early;
  for (const auto& entry : _quotes.impl().memory().storage().values()) early.emplace_back(entry.key, entry.value);

  QCoro::Task<void> quotes = openCacher(_quotes.cacher, kQuoteCacheName, options.quoteCapacity);
  co_await std::move(quotes);
  QCoro::Task<void> industry =
      openCacher(_industryRankings.cacher, kIndustryRankingCacheName, options.rankingCapacity);
  co_await std::move(industry);
  QCoro::Task<void> stock = openCacher(_stockRankings.cacher, kStockRankingCacheName, options.rankingCapacity);
  co_await std::move(stock);
  watchEvictions();
  for (auto& [key, model] : early) {
    if (!_quotes.impl().memory().containsKey(key)) (void)_quotes.impl().set(key, std::move(model));
  }

  if (_lifecycleHandle == 0) {
    _lifecycleHandle = app_lifecycle::AppLifecycle::shared().addObserver(
        [this](app_lifecycle::AppLifecycleState state) { didChangeAppLifecycleState(state); });
  }
  if (mainWindow) {
    window::MainWindowMethodGroup::registerMethod(
        QStringLiteral("quoteModel"), [this](qint64, Json data) -> QCoro::Task<Json> {
          QString symbol;
          if (data.is_string()) symbol = json::qstr(data);
          else if (data.is_object()) symbol = json::qstr(data.value("symbol", Json()));
          co_return getQuoteModel(symbol.toLower())->toJson();
        });
  }
  _initialized = true;
}

void CacheManager::watchEvictions() {
  _quotes.impl().setEvictionListener(
      [this](const QString& key, const QuoteModelPtr& model) { onEvicted(key, model); });
}

void CacheManager::onEvicted(const QString& key, const QuoteModelPtr& model) {
  if (!model) return;
  if (_subscribed && _subscribed(model->symbol)) {
    _pinned.insert(key, model);
  } else if (model.use_count() > 1) {
    // Someone besides the dropped entry holds it: hand the same one out again.
    _released.insert(key, model);
  }
  const int capacity = _quotes.impl().capacity();
  if (_released.size() > capacity) {
    for (auto it = _released.begin(); it != _released.end();) {
      it = it->expired() ? _released.erase(it) : std::next(it);
    }
  }
  if (_pinned.size() > capacity && _subscribed) {
    for (auto it = _pinned.begin(); it != _pinned.end();) {
      if (_subscribed(it.value()->symbol)) {
        ++it;
        continue;
      }
      if (it.value().use_count() > 1) _released.insert(it.key(), it.value());
      it = _pinned.erase(it);
    }
  }
}

QuoteModelPtr CacheManager::held(const QString& key, QuotePlace* place) {
  if (const QuoteModelPtr* inMemory = _quotes.impl().memory().find(key, place)) return *inMemory;
  QuoteModelPtr model = _pinned.take(key);
  if (!model) {
    if (auto it = _released.find(key); it != _released.end()) {
      model = it->lock();
      _released.erase(it);
    }
  }
  if (model) (void)_quotes.impl().set(key, model);
  return model;
}

QuoteModelPtr CacheManager::getQuoteModel(const QString& symbol) {
  if (const QuoteModelPtr* recent = recentModel(symbol)) return *recent;
  return modelFor(cacheKeyOf(symbol), symbol);
}

QuoteModelPtr CacheManager::modelFor(const QString& key, const QString& symbol) {
  QuotePlace place;
  if (QuoteModelPtr model = held(key, &place)) {
    // Found in memory: the symbol's next use goes straight there.
    if (place) _recentPlaces.remember(symbol, 0, _quotes.impl().memory().generation(), place);
    return model;
  }
  if (std::optional<QuoteModelPtr> stored = _quotes.impl().get(key); stored && *stored) return *stored;
  auto model = std::make_shared<QuoteModel>(symbol, std::nullopt, std::nullopt, std::nullopt,
                                            std::make_shared<SnapshotModel>(symbol),
                                            std::make_shared<SecurityStaticInfo>(symbol));
  (void)_quotes.impl().set(key, model);
  return model;
}

std::vector<QuoteModelPtr> CacheManager::getQuoteModels(const QStringList& symbols) {
  std::vector<QuoteModelPtr> models;
  models.reserve(static_cast<std::size_t>(symbols.size()));
  for (const QString& s : symbols) models.push_back(getQuoteModel(s));
  return models;
}

bool CacheManager::containsQuote(const QString& symbol) {
  const QString key = cacheKeyOf(symbol);
  if (held(key)) return true;
  const std::optional<QuoteModelPtr> stored = _quotes.impl().get(key);
  return stored && *stored;
}

std::shared_ptr<SnapshotModel> CacheManager::getSnapshot(const QString& symbol, USTradePhaseType sessionId) {
  return snapshotOf(*getQuoteModel(symbol), symbol, sessionId);
}

std::shared_ptr<SnapshotModel> CacheManager::getSnapshotMarkingDirty(const QString& symbol,
                                                                    USTradePhaseType sessionId) {
  // A model already waiting for the flush needs no mark (and no key).
  if (const QuoteModelPtr* recent = recentModel(symbol); recent && (*recent)->awaitingFlush.set) {
    return snapshotOf(**recent, symbol, sessionId);
  }
  const QString key = cacheKeyOf(symbol);
  QuoteModelPtr model = modelFor(key, symbol);
  markDirty(key, model.get());
  return snapshotOf(*model, symbol, sessionId);
}

const QuoteModelPtr* CacheManager::recentModel(const QString& symbol) {
  auto& memory = _quotes.impl().memory();
  const QuotePlace* place = _recentPlaces.find(symbol, 0, memory.generation());
  if (!place) return nullptr;
  // Read as a use, as a look-up would.
  const QuoteModelPtr* model = memory.findAt(*place);
  return *model ? model : nullptr;
}

std::shared_ptr<SnapshotModel> CacheManager::snapshotOf(QuoteModel& model, const QString& symbol,
                                                        USTradePhaseType sessionId) {
  const char* key = sessionId == USTradePhaseType::preMarket     ? "preSnapshot"
                    : sessionId == USTradePhaseType::afterMarket ? "afterSnapshot"
                                                                 : "snapshot";
  std::shared_ptr<SnapshotModel>& field = sessionId == USTradePhaseType::preMarket     ? model.preSnapshot
                                          : sessionId == USTradePhaseType::afterMarket ? model.afterSnapshot
                                                                                       : model.snapshot;
  if (!field) QuoteModelInnerUpdater::set(model, key, std::make_shared<SnapshotModel>(symbol));
  return field;
}

std::shared_ptr<SecurityStaticInfo> CacheManager::getStaticInfo(const QString& symbol) {
  QuoteModelPtr model = getQuoteModel(symbol);
  if (!model->staticInfo) model->staticInfo = std::make_shared<SecurityStaticInfo>(symbol);
  return model->staticInfo;
}

std::shared_ptr<OrderModel> CacheManager::getOrderModel(const QString& symbol) {
  QuoteModelPtr model = getQuoteModel(symbol);
  if (!model->order) {
    model->order = std::make_shared<OrderModel>();
    model->order->symbol = symbol;
  }
  return model->order;
}

std::shared_ptr<BrokerListModel> CacheManager::getBrokerModel(const QString& symbol) {
  QuoteModelPtr model = getQuoteModel(symbol);
  if (!model->brokerModel) {
    model->brokerModel = std::make_shared<BrokerListModel>();
    model->brokerModel->symbol = symbol;
  }
  return model->brokerModel;
}

std::shared_ptr<BrokerStatistics> CacheManager::getBrokerStatistics(const QString& symbol) {
  QuoteModelPtr model = getQuoteModel(symbol);
  if (!model->brokerStatistics) {
    model->brokerStatistics = std::make_shared<BrokerStatistics>();
    model->brokerStatistics->symbol = symbol;
  }
  return model->brokerStatistics;
}

std::shared_ptr<CapitalDistributionModel> CacheManager::getCapitalDistribution(const QString& symbol) {
  QuoteModelPtr model = getQuoteModel(symbol);
  if (!model->capitalDistribution) model->capitalDistribution = std::make_shared<CapitalDistributionModel>(symbol);
  return model->capitalDistribution;
}

std::shared_ptr<MarketPremiumModel> CacheManager::getMarketPremiumModel(const QString& symbol) {
  QuoteModelPtr model = getQuoteModel(symbol);
  if (!model->marketPremium) model->marketPremium = std::make_shared<MarketPremiumModel>(symbol);
  return model->marketPremium;
}

std::shared_ptr<ABPremiumModel> CacheManager::getABPremiumModel(const QString& symbol) {
  QuoteModelPtr model = getQuoteModel(symbol);
  if (!model->abPremium) {
    model->abPremium = std::make_shared<ABPremiumModel>();
    model->abPremium->symbol = symbol;
  }
  return model->abPremium;
}

std::vector<TradeModel>& CacheManager::getTradeTickerList(const QString& symbol) {
  return getQuoteModel(symbol)->tradeList;
}

std::vector<CapitalFlowModel>& CacheManager::getCapitalFlowList(const QString& symbol) {
  return getQuoteModel(symbol)->flowModelList;
}

void CacheManager::updateQuoteDiskCache(const QString& symbol, bool immediately) {
  const QString key = cacheKeyOf(symbol);
  QuoteModelPtr model = held(key);
  if (!model) return;
  if (immediately) {
    (void)_quotes.impl().set(key, std::move(model));
    return;
  }
  markDirty(key, model.get());
}

void CacheManager::markDirty(const QString& key, QuoteModel* model) {
  if (model && model->awaitingFlush.set) return;
  if (!_dirty.contains(key)) {
    _dirty.insert(key);
    _dirtyOrder.append(key);
  }
  if (model) model->awaitingFlush.set = true;
}

QCoro::Task<bool> CacheManager::mergeTurn() {
  const quint64 resets = _resets;
  async::Completer<void> turn;
  const async::SharedFuture<void> ready = turn.future();
  _mergeWaiters.push_back(std::move(turn));
  armMergeTurn();
  co_await ready;
  co_return resets == _resets;
}

void CacheManager::armMergeTurn() {
  if (_mergeWaiters.empty() || (_mergeTimer && _mergeTimer->isActive())) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    // No event loop to share: nothing waits for a turn.
    while (!_mergeWaiters.empty()) runMergeTurn();
    return;
  }
  if (!_mergeTimer) {
    // A timer rather than a posted call: posted calls that post again run
    // back to back, and the window's timers and paints would wait for all.
    _mergeTimer = new QTimer(app);
    _mergeTimer->setSingleShot(true);
    _mergeTimer->setInterval(0);
    _mergeTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(_mergeTimer, &QTimer::timeout, _mergeTimer, [this] {
      runMergeTurn();
      armMergeTurn();
    });
  }
  _mergeTimer->start();
}

void CacheManager::runMergeTurn() {
  if (_mergeWaiters.empty()) return;
  const async::Completer<void> next = std::move(_mergeWaiters.front());
  _mergeWaiters.pop_front();
  (void)next.complete();
}

void CacheManager::updateStockRanking(const StockRankingListModel& model) {
  (void)_stockRankings.impl().set(kStockRankingKey, model);
}

void CacheManager::updateIndustryRanking(const IndustryRankingListModel& model) {
  (void)_industryRankings.impl().set(QString::number(model.type.value_or(0)), model);
}

std::optional<StockRankingListModel> CacheManager::stockRanking() { return _stockRankings.impl().get(kStockRankingKey); }

std::optional<IndustryRankingListModel> CacheManager::industryRanking(qint64 type) {
  return _industryRankings.impl().get(QString::number(type));
}

void CacheManager::didChangeAppLifecycleState(app_lifecycle::AppLifecycleState state) {
  // Quitting writes too: what changed since the last inactive must not be lost.
  if (state == app_lifecycle::AppLifecycleState::inactive || state == app_lifecycle::AppLifecycleState::detached) {
    flush();
  }
}

void CacheManager::flush() {
  const QStringList keys = std::exchange(_dirtyOrder, {});
  _dirty.clear();
  for (const QString& key : keys) {
    if (QuoteModelPtr model = held(key)) {
      model->awaitingFlush.set = false;
      (void)_quotes.impl().set(key, std::move(model));
    }
  }
}

}  // namespace qorvi::quote
