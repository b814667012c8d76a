// The K-line chart of one security as other screens embed it: a one-day or
// five-day time-sharing chart or candles of any period, with the indicators
// of the user's chart settings, the user's own trades, and live pushes.
//
// The chart prepares once: it builds the request from the settings, makes its
// two view models and the action controller, loads the bars, lays out the
// data window and subscribes. Afterwards it reloads on a settings change of
// period, adjustment or US session, on a quote reset, on a new trading day
// and on a new symbol; it pages older bars in when the user scrolls to the
// left edge; and it lays the pushes on the last loaded list, the newest of a
// frame once per frame of the window's frame clock.
//
// Pushes are held while the chart is fully visible and the application is
// resumed or inactive (a window is inactive whenever another window of the
// terminal has the focus). Everything runs on the window's event loop; each
// continuation after a wait checks that the chart still lives, and an answer
// superseded by a newer load does not apply.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/core/enums/market_enums.h"
#include "app/core/profile/kline_setting_model.h"
#include "app/module/utils/kline_chart/component/chart/kline_live_quote.h"
#include "app/module/utils/kline_chart/indicator/new_indicator_computer_adapter.h"
#include "app/module/utils/kline_chart/component/painter/stock_candle_painter.h"
#include "app/module/utils/kline_chart/component/setting/kline_config.h"
#include "app/module/utils/kline_chart/component/setting/kline_theme.h"
#include "app/module/utils/kline_chart/model/kline_axis_fill.h"
#include "app/module/utils/kline_chart/model/kline_req.h"
#include "app/quote/models/quote_model.h"
#include "app/widgets/quote/quote_registration.h"
#include "async/generation.h"
#include "frame/ticker.h"
#include "frame/visibility_watcher.h"
#include "streams/replay_latest_subject.h"
#include "streams/subscription.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::kline {

class KlineChart;
class KLineActionControllerImpl;
class RenderCacheManager;
class StockChartModel;
class StockPriceChart;
class StockPriceModel;

// The owner's handle of one chart; every operation does nothing while no
// chart is attached.
class KlineChartController final : public QObject {
  Q_OBJECT

public:
  explicit KlineChartController(QObject* parent = nullptr) : QObject(parent) {}

  [[nodiscard]] KlineChart* state() const { return _state; }
  // The chart reloads its data at once unless a reload or a load runs or it
  // is scrolled back into history; completes when that reload has.
  QCoro::Task<void> refresh();
  void subscribeQuote();
  void unsubscribeQuote();
  void zoomIn();
  void zoomOut();
  void recoverZoom();
  [[nodiscard]] KLineActionControllerImpl* actionController() const;

private:
  friend class KlineChart;
  QPointer<KlineChart> _state;
};

class KlineChart final : public QWidget {
  Q_OBJECT

public:
  // A settings source of the chart's own (a card's copy); it hands its
  // current value to each new listener.
  using SettingsStream = std::shared_ptr<streams::ReplayLatestSubject<profile::KLineSettingModel>>;

  struct Params {
    KLineTheme theme;
    core::MarketType market = core::MarketType::hk;
    QString symbol;
    core::AssetTargetType targetType = core::AssetTargetType::stock;

    KLineConfig config = kDefaultKLineConfig;
    QPointer<KlineChartController> controller;
    // Data window 135 instead of 90.
    bool fullScreenEnabled = false;
    std::function<void(bool)> fullScreenHandler;
    std::optional<bool> isBreathingLightEnabled;
    std::optional<bool> isGestureEnabled;
    // Follow the user's chart settings.
    bool isSettingsEnabled = true;
    std::optional<bool> isShowLatestPriceLine;
    std::optional<bool> isShowMaxMinValue;
    // Start as a one-day time-sharing chart whatever the settings say.
    bool isTimeSharing = false;
    // None: the stored settings.
    SettingsStream klineSettings;
    std::optional<double> mainHeight;
    KLineEventHandler onKLineEvent;
    // A fixed previous close.
    std::optional<double> preClose;
    // Receives, once, a function that takes the current full-screen flag over.
    std::function<void(std::function<void()>)> repaintHandlerCallback;
    // One fixed pane instead of the settings' lists.
    std::optional<profile::ChartIndex> secondaryIndicator;
    std::optional<double> secondaryRatio;
    // The owner's theme type name; a change clears the render cache.
    QString themeType;
    // Session of a US time-sharing chart.
    std::optional<quote::USTradePhaseType> tradeSession;
  };

  static constexpr std::array<int, 6> kMaPeriods{5, 10, 20, 30, 60, 120};

  explicit KlineChart(Params params, QWidget* parent = nullptr);
  ~KlineChart() override;

  // The component update: a new symbol reloads, a new settings stream is
  // listened to, a new theme type clears the render cache.
  void setParams(Params params);
  [[nodiscard]] const Params& params() const { return _params; }

  // Preparation (once) and the reloads.
  QCoro::Task<void> prepare();
  // `keepSubscription`: the registration stays held (moved in place) while it loads.
  QCoro::Task<void> doRefresh(std::optional<KlineReq> req = std::nullopt, bool keepSubscription = false);
  QCoro::Task<KlineList> reload(KlineReq req);
  QCoro::Task<void> updateLatestAndPreClose(KlineList bars);
  void initSettings(const KlineList& bars, const std::optional<profile::KLineSettingModel>& settings);
  void resetDataWindowLimit(const KlineList& bars);
  void updateSettings(const profile::KLineSettingModel& settings);
  QCoro::Task<void> settingsListener(profile::KLineSettingModel settings);
  // Older bars for the chart model's load-more.
  QCoro::Task<KlineList> handleLoadMore(KlineReq req);

  [[nodiscard]] profile::KLineSettingModel getSettingModel() const;
  void setupSettingsListener();
  void removeSettingsListener();
  void handleFullscreen(bool fullscreen);

  // Live quotes.
  // A new registration (its first snapshot follows from the server).
  void subQuote();
  void unSubQuote();
  // Takes and places the push at once; the bars the pushes of a frame move
  // are laid together, once.
  void handleQuoteChanged(const quote::Dispatcher& push);
  void onQuoteResetRefresh(core::MarketType market);
  QCoro::Task<void> refreshQuote(bool force = false);

  // Price rounding of the chart's market: 2 decimals for Hong Kong and the
  // mainland, 3 for the others; 0 and unreadable texts stay as they are.
  [[nodiscard]] std::optional<double> formatPrice(std::optional<double> price) const;
  [[nodiscard]] double preClose() const;
  [[nodiscard]] QDateTime now() const;
  [[nodiscard]] double sharesVolume() const;
  [[nodiscard]] KlineReq klineReq() const;
  [[nodiscard]] quote::QuoteModelPtr quoteModel() const;
  [[nodiscard]] KlineList klineData() const;

  [[nodiscard]] bool isPrepared() const { return _isPrepared; }
  [[nodiscard]] bool isPreparing() const { return _isPreparing; }
  [[nodiscard]] bool isRefreshing() const { return _isRefreshing; }
  [[nodiscard]] bool isSubscribed() const { return _quotes && _quotes->isHeld(); }
  [[nodiscard]] StockChartModel* chartModel() const { return _chartModel.get(); }
  [[nodiscard]] StockPriceModel* priceModel() const { return _priceModel.get(); }
  [[nodiscard]] KLineActionControllerImpl* actionController() const { return _actionController.get(); }
  [[nodiscard]] StockPriceChart* surface() const { return _surface; }
  // The chart's kept texts, layers and strips.
  [[nodiscard]] RenderCacheManager* renderCacheManager() const { return _renderCache.get(); }
  [[nodiscard]] const LiveQuoteState& liveQuotes() const { return _live; }
  [[nodiscard]] const QDateTime& lastRefreshTime() const { return _lastRefreshTime; }
  // The list pushes are laid on: the last load.
  [[nodiscard]] const KlineList& baseList() const { return *_base; }
  // Pushes laid so far (a push whose tail answer came too late is not one).
  [[nodiscard]] int appliedPushes() const { return _appliedPushes; }
  // Whether a push on the newest bars has their indicators computed on this
  // thread when the state kept of the bars before them allows (on); off,
  // every push waits for the worker.
  void setTailComputedHere(bool here) { _tailComputedHere = here; }

Q_SIGNALS:
  // After each repaint request of the models.
  void rebuilt();
  // A load or push installed a new list.
  void dataChanged();

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

private:
  friend class KlineChartController;

  // Another security: the loading state, the registration moved, a reload.
  void retarget(KlineReq req);
  // Holds the subscriptions of the current request, a held registration
  // changed in place.
  void holdQuotes();
  // The cached snapshot laid as a push.
  void layCachedQuote();
  void requestRebuild();
  void rebuild();
  void buildContent();
  [[nodiscard]] double contentHeight() const;
  [[nodiscard]] KlineMarket market() const;
  [[nodiscard]] PushFilter pushFilter() const;
  [[nodiscard]] std::vector<profile::ChartIndex> indicatorsOf(const profile::KLineSettingModel& settings) const;
  [[nodiscard]] indicator::IndicatorOptions indicatorOptions(const KlineReq& req) const;
  [[nodiscard]] AxisFillContext axisContext() const;
  void setBase(KlineList list);
  // Shows the loaded list as it is.
  void showBase();
  QCoro::Task<KlineList> withIndicators(KlineList bars, KlineReq req);
  QCoro::Task<KlineBars> withTailIndicators(KlineBars bars, KlineReq req, std::size_t from);
  // The same on this thread from the state kept of the newest bars; nothing
  // when it does not reach them.
  [[nodiscard]] std::optional<KlineBars> withTailIndicatorsHere(const KlineBars& bars, const KlineReq& req,
                                                                std::size_t from);
  QCoro::Task<KlineList> appendBSTPoints(KlineList bars, bool reload);
  // Lays the taken pushes once per frame: a burst arriving together is laid
  // once at the end of its loop turn, pushes within a frame of the last lay
  // wait for the next frame. Each push is placed as it comes, so the bar of
  // every push lands (the newest push of a bar wins).
  void schedulePush();
  void layTakenPush();
  // Where the pushes taken so far put the newest bar; nothing when they
  // cannot be laid.
  [[nodiscard]] std::optional<Placement> placeTaken(const PushFilter& filter);
  QCoro::Task<void> applyPush(std::vector<Placement> placements, KlineReq req);
  QCoro::Task<void> decorateLoadedMore(std::shared_ptr<const KlineList> list, KlineReq req);
  void followFocus(bool visible);
  void followAppState();
  void handleDispose();
  QCoro::Task<void> runPrepare();

  Params _params;
  bool _isPrepared = false;
  bool _isPreparing = false;
  bool _disposed = false;
  std::optional<QString> _pendingSymbol;
  std::unique_ptr<StockPriceModel> _priceModel;
  std::unique_ptr<StockChartModel> _chartModel;
  std::unique_ptr<KLineActionControllerImpl> _actionController;
  std::shared_ptr<RenderCacheManager> _renderCache;
  streams::Subscription _settingsSubscription;
  DayTypeMap _days;
  // Whether the date is a half day, as last looked up in `_days`.
  std::optional<std::pair<QDate, bool>> _halfDayOf;

  // Live quotes.
  std::unique_ptr<ui::QuoteRegistration> _quotes;
  LiveQuoteState _live;
  QDateTime _lastRefreshTime;
  bool _isRefreshing = false;
  bool _visible = false;
  std::shared_ptr<const KlineList> _base = std::make_shared<const KlineList>();
  // The indicator values of the newest bars each computation left: a push on
  // the newest bar is computed from them here.
  std::shared_ptr<indicator::IndicatorTail> _indicatorTail = std::make_shared<indicator::IndicatorTail>();
  bool _tailComputedHere = true;
  // Bumped by every load and every laid push: a tail answer for an older
  // list does not apply.
  async::Generation _listGeneration;
  int _appliedPushes = 0;
  std::unique_ptr<frame::Ticker> _pushTicker;
  bool _pushDue = false;
  // The lay at the end of this loop turn is posted.
  bool _layPosted = false;
  // The placements of the pushes taken since the last lay, in the order they
  // came (one per bar), and the list they were placed on.
  std::vector<Placement> _placements;
  std::shared_ptr<const KlineList> _placedOn;
  // When the last push was laid, on the window's frame clock.
  std::optional<qint64> _lastLaidMs;
  // Loads (reload) running: pushes are not laid meanwhile.
  int _loadsInFlight = 0;

  QWidget* _content = nullptr;
  StockPriceChart* _surface = nullptr;
  bool _rebuildQueued = false;
  frame::VisibilityWatcher::Handle _visibility;
  int _lifecycleObserver = 0;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qorvi::kline
