// The grey-market (pre-listing) state of one window engine: today's grey list,
// the latest quote per grey-market key (toGreyMarketStockCode form) and the
// bearer token of the grey-market quote service, a host of its own.
//
// The list and the quotes are shared between windows ("grey_mark_quote_provider");
// the token, the streams and the subscriptions are not. The main window owns
// every quote: its single quotes and event streams (one run per key, kept open
// while subscribed, re-opened by a 5-s daemon after an error) write `quotes`.
// A sub-window's subscribeQuote, cancel and fetchGreyMarketQuote go to the
// main window (window method group "grey_market"), which holds those
// subscriptions for the calling window until it goes; a sub-window never
// logs in to the service and never shares its copy of the quotes, so an older
// copy cannot roll back the main window's.
#pragma once

#include "app/core/utils/request/c_error.h"
#include "app/core/window/shareable_change_notifier.h"
#include "app/quote/grey_market/grey_market_quote.h"
#include "app_core/request/request.h"
#include "app_core/request/sse_reader.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/completer.h"
#include "clock/timer.h"
#include "streams/subscription.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace qorvi::streams {
class EventBus;
}

namespace qorvi::quote {

class GreyMarketQuoteProvider;

using GreyQuoteMap = QMap<QString, GreyMarketQuote>;
using GreyResult = core::Result<GreyMarketQuote, core::CError>;

// What the provider needs from the feature layers; the composition root
// fills it. Unset: no symbol is in grey-trade time, nothing is warmed.
struct GreyMarketHooks {
  // Today's Hong Kong trade-day type and the server's Beijing time put
  // through the grey-market trading hours.
  std::function<QCoro::Task<bool>()> isInGreyTradeTime;
  // Warms the trade-day type cache; the result is not read.
  std::function<QCoro::Task<void>()> loadTradeDayType;

  static void install(GreyMarketHooks hooks);
  [[nodiscard]] static const GreyMarketHooks& installed();
};

// A screen's hold on a live grey-market quote; cancel ends it, and the last
// one of a key stops the key's stream.
class QuoteSubscription final {
public:
  QuoteSubscription(QString stockKey, GreyMarketQuoteProvider* provider) : stockKey(std::move(stockKey)), provider(provider) {}
  const QString stockKey;
  GreyMarketQuoteProvider* const provider;

  void cancel();

private:
  friend class GreyMarketQuoteProvider;
  // In a sub-window: the main window's id for the subscription it holds.
  QString _remoteId;
  bool _cancelled = false;
};
using QuoteSubscriptionPtr = std::shared_ptr<QuoteSubscription>;

// One stream run: in progress until `completer` completes.
struct StatefulCompleter {
  async::Completer<app_core::request::HttpResult> completer;
  bool succeeded = false;
  app_core::request::CancelToken cancelToken;

  [[nodiscard]] bool isCompleted() const { return completer.isCompleted(); }
  // A record that follows `run`; the run is started here.
  [[nodiscard]] static std::shared_ptr<StatefulCompleter> wrapInCompleter(
      QCoro::Task<app_core::request::HttpResult> run, app_core::request::CancelToken cancelToken);
};

// The provider's store.
class GreyMarketStates final : public view_model::Store {
public:
  view_model::ValueState<GreyQuoteMap> quotes = state<GreyQuoteMap>();
  view_model::ValueState<QString> token = state<QString>();
  view_model::ValueState<QList<GreyMarketQuote>> quoteList = state<QList<GreyMarketQuote>>();

  // The quotes entry of the code's key; else the list entry whose stockCode
  // is the code (any case); else the empty quote.
  [[nodiscard]] GreyMarketQuote quote(const QString& code) const;
  // Some list entry's stockCode equals the symbol, any case (02359.HK, not 2359).
  [[nodiscard]] bool isInGreyList(const QString& symbol) const;
};

class GreyMarketQuoteProvider final : public window::ShareableChangeNotifierMixin<view_model::ViewModel<GreyMarketStates>> {
public:
  inline static const QString kHandle = QStringLiteral("grey_mark_quote_provider");
  inline static const QString kListPath = QStringLiteral("/account/getGreyMarketStockList/v1");
  inline static const QString kFallbackPath = QStringLiteral("/account/getGreyMarketHQ/v1");
  inline static const QString kLoginPath = QStringLiteral("/mktdata/login");
  inline static const QString kQuotePath = QStringLiteral("/mktdata/api/greymkt/");
  inline static const QString kStreamPath = QStringLiteral("/mktdata/sse/greymkt");
  static constexpr int kDaemonMs = 5000;
  static constexpr qint64 kSearchFetchGapMs = 300'000;

  // The engine's provider, made on first use.
  [[nodiscard]] static GreyMarketQuoteProvider& shared();

  // On the grey-market host of the deployment's tier (production or test by
  // the environment), listening on `bus` for trade-account sign-ins.
  explicit GreyMarketQuoteProvider(streams::EventBus& bus);
  ~GreyMarketQuoteProvider() override;

  [[nodiscard]] QString handle() const override { return kHandle; }
  [[nodiscard]] Json sharedData() const override;
  void onDataShared(const Json& data) override;
  // Main window: starts the stream daemon.
  QCoro::Task<void> init() override;

  [[nodiscard]] GreyMarketStates& states() const { return store(); }

  QCoro::Task<core::Result<QList<GreyMarketQuote>, core::CError>> fetchGreyMarketList();
  // At most one fetch per 300 s after a successful one.
  QCoro::Task<void> fetchGreyMarketListOnSearch();
  QCoro::Task<core::Result<QString, core::CError>> getToken();
  QCoro::Task<GreyResult> fetchGreyMarketQuote(QString code);
  QCoro::Task<bool> isGreyTradeMode(QString symbol);
  QCoro::Task<void> loadServerTime();
  QCoro::Task<void> loadTradeDayType();

  // A live subscription of the code's key (one stream per key).
  QuoteSubscriptionPtr subscribeQuote(const QString& code);
  // Starts a run of the key unless one is in progress or starting; completes
  // when the run has ended. Never fails.
  QCoro::Task<void> _startStreamSubscribe(QString key);

  // One chunk of a run's body: the events it completes are decoded and their
  // quotes applied as one change (an event that does not decode is skipped).
  void applyStreamChunk(app_core::request::SseReader& reader, const QByteArray& chunk);

  // The state of a key's latest run; null when none was recorded.
  [[nodiscard]] std::shared_ptr<const StatefulCompleter> completerOf(const QString& key) const;
  [[nodiscard]] int subscriptionCount(const QString& key) const;

  // Main window, for the "grey_market" group: subscriptions held for other
  // windows, released together when their window goes.
  QString subscribeFor(qint64 windowId, const QString& code);
  void cancelFor(qint64 windowId, const QString& id);
  void releaseWindow(qint64 windowId);

  void dispose();

private:
  friend class QuoteSubscription;
  void cancelSubscription(QuoteSubscription& subscription);
  QCoro::Task<std::optional<QString>> ensureToken();
  QCoro::Task<GreyResult> fetchQuoteInMain(QString code);
  QCoro::Task<GreyResult> fallbackQuote(QString key, QString code, GreyMarketQuote quote);
  void applyBatch(const GreyQuoteMap& batch);
  [[nodiscard]] GreyMarketQuote resetStockName(const GreyMarketQuote& quote) const;
  void daemonTick();

  std::map<QString, std::shared_ptr<StatefulCompleter>> _completers;
  std::map<QString, QList<QuoteSubscriptionPtr>> _subscriptions;
  // Keys whose run waits for a token: a second start is not made meanwhile.
  QSet<QString> _starting;
  streams::Subscription _eventSubscription;
  clock::Timer _daemon;
  std::unique_ptr<app_core::request::Request> _request;
  std::optional<qint64> _lastSearchFetchTime;
  // Main window: window id → subscription id → subscription.
  std::map<qint64, std::map<QString, QuoteSubscriptionPtr>> _windowSubscriptions;
  quint64 _nextWindowSubscription = 1;
  bool _disposed = false;
};

}  // namespace qorvi::quote
