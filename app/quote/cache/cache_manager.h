// The quote cache of one window engine: one QuoteModel per security (keyed by
// the upper-cased symbol), so pushes, HTTP results and pages all work on the
// same objects; plus the latest stock and industry rankings. Models go to
// disk (main window only) through the named cachers; pushes only mark a
// symbol dirty, and the dirty set is written when the application becomes
// inactive or quits.
//
// The memory LRU may drop a model that a page still shows or an observer is
// subscribed to. Such a model is remembered and handed out again by the next
// `getQuoteModel`, so there are never two live models for one symbol; only a
// model nobody uses any more leaves memory.
#pragma once

#include "app/core/cacher/cacher.h"
#include "app/quote/models/quote_model.h"
#include "app/quote/models/symbol_memo.h"
#include "app/quote/models/ranking_models.h"
#include "app_lifecycle/app_lifecycle.h"
#include "async/completer.h"
#include "streams/broadcast_stream.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::quote {

// Entries each cacher keeps in memory.
struct CacheOptions {
  int quoteCapacity = 1000;
  int rankingCapacity = 100;
};

class CacheManager final {
public:
  inline static const QString kQuoteCacheName = QStringLiteral("com.quote.cache.qorv");
  inline static const QString kIndustryRankingCacheName = QStringLiteral("com.industry_ranking.cache.qorv");
  inline static const QString kStockRankingCacheName = QStringLiteral("com.stock_ranking.cache.qorv");
  inline static const QString kStockRankingKey = QStringLiteral("stock_ranking");

  using Options = CacheOptions;

  // Whether a registered observer subscribes pushes of the symbol.
  using SubscribedHook = std::function<bool(const QString& symbol)>;

  [[nodiscard]] static CacheManager& shared();

  // Once, at the quote service's start-up: registers the disk adapters (main
  // window), opens the three cachers, follows the application lifecycle and,
  // in the main window, answers the window method "quoteModel". Until it has
  // finished the caches live in memory only.
  QCoro::Task<void> init(CacheOptions options = CacheOptions());
  [[nodiscard]] bool initialized() const { return _initialized; }

  // The cached model, made (with an empty snapshot and static info) and
  // stored when there is none; never null.
  QuoteModelPtr getQuoteModel(const QString& symbol);
  [[nodiscard]] std::vector<QuoteModelPtr> getQuoteModels(const QStringList& symbols);
  // Whether a model is held (memory, else the disk box, which pulls it in).
  bool containsQuote(const QString& symbol);

  // The snapshot of the session: pre-market, after-hours, else the regular one;
  // made and attached when missing.
  std::shared_ptr<SnapshotModel> getSnapshot(const QString& symbol,
                                             USTradePhaseType sessionId = USTradePhaseType::middleMarket);
  // getSnapshot and updateQuoteDiskCache in one lookup, for pushes.
  std::shared_ptr<SnapshotModel> getSnapshotMarkingDirty(const QString& symbol, USTradePhaseType sessionId);
  // Each returns the model's sub-model, made and attached when missing.
  std::shared_ptr<SecurityStaticInfo> getStaticInfo(const QString& symbol);
  std::shared_ptr<OrderModel> getOrderModel(const QString& symbol);
  std::shared_ptr<BrokerListModel> getBrokerModel(const QString& symbol);
  std::shared_ptr<BrokerStatistics> getBrokerStatistics(const QString& symbol);
  std::shared_ptr<CapitalDistributionModel> getCapitalDistribution(const QString& symbol);
  std::shared_ptr<MarketPremiumModel> getMarketPremiumModel(const QString& symbol);
  std::shared_ptr<ABPremiumModel> getABPremiumModel(const QString& symbol);
  // The model's live lists.
  std::vector<TradeModel>& getTradeTickerList(const QString& symbol);
  std::vector<CapitalFlowModel>& getCapitalFlowList(const QString& symbol);

  // Nothing for a symbol without a model; else written now (`immediately`) or
  // at the next flush.
  void updateQuoteDiskCache(const QString& symbol, bool immediately = false);
  void updateStockRanking(const StockRankingListModel& model);
  void updateIndustryRanking(const IndustryRankingListModel& model);
  [[nodiscard]] std::optional<StockRankingListModel> stockRanking();
  [[nodiscard]] std::optional<IndustryRankingListModel> industryRanking(qint64 type);

  // Symbols whose snapshot an HTTP result has just updated, as given.
  [[nodiscard]] streams::Stream<QString> changedSymbols() const { return _changedSymbols.stream(); }
  void announceChangedSymbol(const QString& symbol) { _changedSymbols.add(symbol); }
  [[nodiscard]] bool changedSymbolsHeard() const { return _changedSymbols.hasListener(); }

  // Writes the dirty models when the application becomes inactive or quits.
  void didChangeAppLifecycleState(app_lifecycle::AppLifecycleState state);
  // Symbols waiting for the next flush, in the order they became dirty.
  [[nodiscard]] QStringList dirtySymbols() const { return _dirtyOrder; }

  // Set by the socket manager: models of subscribed symbols stay in memory.
  void setSubscribedHook(SubscribedHook hook) { _subscribed = std::move(hook); }

  // Resumes the caller on a later turn of the event loop, one caller a turn
  // in the order they asked: answers that arrive together (a fetch of a
  // thousand symbols) are merged one a turn, with the window's own events in
  // between, instead of holding one turn for all of them. False when the
  // cache was reset meanwhile: the answer belongs to the engine before and
  // must not land in this one.
  QCoro::Task<bool> mergeTurn();
  // Whether an answer of `bytes` waits for a merge turn: a smaller one is
  // read and merged at once, that costs less than a turn.
  [[nodiscard]] bool pacesAnswerOf(qsizetype bytes) const { return bytes >= _pacedAnswerBytes; }
  static constexpr qsizetype kPacedAnswerBytes = 4096;
  // Benches: the size from which answers wait (max: none does).
  void setPacedAnswerBytesForTesting(qsizetype bytes) { _pacedAnswerBytes = bytes; }

  // Back to the state before init (tests; a fresh engine starts so).
  void resetForTesting();
  // Counts the resets: an answer to a request sent before one belongs to the
  // engine before and must not land in this one.
  [[nodiscard]] quint64 resetCount() const { return _resets; }

  CacheManager();
  ~CacheManager();
  CacheManager(const CacheManager&) = delete;
  CacheManager& operator=(const CacheManager&) = delete;

private:
  template <class V>
  struct Named {
    std::optional<cacher::Cacher<QString, V>> cacher;
    // Memory only, until init has opened the named cacher.
    std::unique_ptr<cacher::InMemoryCacherImpl<QString, V>> early;
    [[nodiscard]] cacher::InMemoryCacherImpl<QString, V>& impl() { return cacher ? cacher->impl() : *early; }
  };

  void watchEvictions();
  void onEvicted(const QString& key, const QuoteModelPtr& model);
  // The model held for the key (memory, or one still alive outside it), without
  // making one or reading the disk; a model found outside goes back in.
  QuoteModelPtr held(const QString& key, cacher::Cache<QString, QuoteModelPtr>::Place* place = nullptr);
  QuoteModelPtr modelFor(const QString& key, const QString& symbol);
  // The model memory holds for a symbol looked up before, or null; no hashing.
  const QuoteModelPtr* recentModel(const QString& symbol);
  std::shared_ptr<SnapshotModel> snapshotOf(QuoteModel& model, const QString& symbol, USTradePhaseType sessionId);
  // `model` (the one held for the key) remembers the mark, so a push for a
  // symbol already waiting costs no lookup.
  void markDirty(const QString& key, QuoteModel* model);
  void flush();
  void armMergeTurn();
  void runMergeTurn();

  // Where the memory cache holds a pushed symbol's model, valid while its
  // storage's generation stands (no entry has left since).
  using QuotePlace = cacher::Cache<QString, QuoteModelPtr>::Place;
  SymbolMemo<QuotePlace> _recentPlaces;

  Named<QuoteModelPtr> _quotes;
  Named<IndustryRankingListModel> _industryRankings;
  Named<StockRankingListModel> _stockRankings;
  // Dropped by the LRU while subscribed (kept) or still referenced (watched).
  QHash<QString, QuoteModelPtr> _pinned;
  QHash<QString, std::weak_ptr<QuoteModel>> _released;
  SubscribedHook _subscribed;
  QStringList _dirtyOrder;
  QSet<QString> _dirty;
  streams::BroadcastStream<QString> _changedSymbols;
  int _lifecycleHandle = 0;
  bool _initialized = false;
  // Callers of mergeTurn waiting for theirs, first come first served.
  std::deque<async::Completer<void>> _mergeWaiters;
  quint64 _resets = 0;
  // Made on first use, owned by the application object.
  QPointer<QTimer> _mergeTimer;
  qsizetype _pacedAnswerBytes = kPacedAnswerBytes;
};

}  // namespace qorvi::quote
