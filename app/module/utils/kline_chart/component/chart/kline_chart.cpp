#include "app/module/utils/kline_chart/component/chart/kline_chart.h"

#include "app/core/profile/kline_setting_preference.h"
#include "app/module/utils/kline_chart/component/chart/kline_chart_settings.h"
#include "app/module/utils/kline_chart/component/chart/stock_price_chart.h"
#include "app/module/utils/kline_chart/component/event/kline_action_controller_impl.h"
#include "app/module/utils/kline_chart/component/renderer/render_cache.h"
#include "app/module/utils/kline_chart/indicator/stock_indicator_util.h"
#include "app/module/utils/kline_chart/model/stock_chart_model.h"
#include "app/module/utils/kline_chart/model/stock_price_model.h"
#include "app/module/utils/kline_chart/model/trade_time.h"
#include "app/providers/account_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/widgets/indicator/loading_indicator.h"
#include "app_core/log/qorv_log.h"
#include "app_lifecycle/app_lifecycle.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <cmath>

namespace qorvi::kline {

namespace {

constexpr int kSpinnerRadius = 12;
constexpr int kMaxLoadMorePage = 500;

using app_lifecycle::AppLifecycle;

// Clears a flag when the scope ends, also by an exception.
class FlagReset final {
public:
  explicit FlagReset(bool& flag, std::weak_ptr<bool> alive) : _flag(flag), _alive(std::move(alive)) {}
  ~FlagReset() {
    if (!_alive.expired()) _flag = false;
  }
  FlagReset(const FlagReset&) = delete;
  FlagReset& operator=(const FlagReset&) = delete;

private:
  bool& _flag;
  std::weak_ptr<bool> _alive;
};

// Counts a load for as long as it runs, if the chart is still there.
class LoadCount final {
public:
  LoadCount(int& count, std::weak_ptr<bool> alive) : _count(count), _alive(std::move(alive)) { ++_count; }
  ~LoadCount() {
    if (!_alive.expired()) --_count;
  }
  LoadCount(const LoadCount&) = delete;
  LoadCount& operator=(const LoadCount&) = delete;

private:
  int& _count;
  std::weak_ptr<bool> _alive;
};

double numberOr(const std::optional<double>& v) { return v ? *v : kNaN; }

}  // namespace

KlineChart::KlineChart(Params params, QWidget* parent) : QWidget(parent), _params(std::move(params)) {
  {
    const std::weak_ptr<bool> life = _alive;
    ui::QuoteRegistration::Callbacks callbacks;
    callbacks.onPush = [this, life](const quote::Dispatcher& push) {
      if (!life.expired()) handleQuoteChanged(push);
    };
    callbacks.onQuoteReset = [this, life](core::MarketType m) {
      if (!life.expired()) onQuoteResetRefresh(m);
    };
    _quotes = std::make_unique<ui::QuoteRegistration>(std::move(callbacks));
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The due check compares quote times, which are the market's wall times.
  _lastRefreshTime = marketNow(market());
  // Start of the state: attach, make the render cache, prepare without waiting.
  if (_params.controller) _params.controller->_state = this;
  _renderCache = std::make_shared<RenderCacheManager>();
  buildContent();
  _visibility = frame::VisibilityWatcher::of(this).watch(this, [this](bool visible) { followFocus(visible); });
  _lifecycleObserver = AppLifecycle::shared().addObserver([this](app_lifecycle::AppLifecycleState) { followAppState(); });
  async::spawn(prepare());
}

KlineChart::~KlineChart() {
  *_alive = false;
  if (_params.controller && _params.controller->_state == this) _params.controller->_state = nullptr;
  if (_renderCache) _renderCache->clear();
  AppLifecycle::shared().removeObserver(_lifecycleObserver);
  handleDispose();
  // The surface reads the models: it goes first (with it any fling).
  delete _surface;
  _surface = nullptr;
}

void KlineChart::handleDispose() {
  _disposed = true;
  unSubQuote();
  removeSettingsListener();
}

// ---------------------------------------------------------------- component

void KlineChart::setParams(Params params) {
  const Params old = std::move(_params);
  _params = std::move(params);
  if (old.controller != _params.controller) {
    if (old.controller && old.controller->_state == this) old.controller->_state = nullptr;
    if (_params.controller) _params.controller->_state = this;
  }
  if (_surface && !(old.theme == _params.theme)) _surface->setTheme(_params.theme);
  if (_params.symbol != old.symbol) {
    if (_isPreparing) {
      // Applied by one reload when the preparation ends.
      _pendingSymbol = _params.symbol;
    } else if (_chartModel) {
      KlineReq req = _chartModel->state.klineReq;
      req.symbol = _params.symbol;
      req.securityType = securityTypeOf(_params.targetType).value_or(SecurityType::stock);
      retarget(std::move(req));
    } else if (_isPrepared) {
      // The preparation failed before the models existed: prepare again.
      _isPrepared = false;
      async::spawn(prepare());
    }
  }
  if (_params.klineSettings && _params.klineSettings != old.klineSettings) setupSettingsListener();
  if (_params.themeType != old.themeType && _renderCache) _renderCache->clear();
  // A new main height lays the chart out again (the surface is as tall as
  // its panes need).
  if (_params.mainHeight != old.mainHeight && _chartModel) {
    _chartModel->state.mainHeight = _params.mainHeight;
    rebuild();
    return;
  }
  buildContent();
}

void KlineChart::requestRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QTimer::singleShot(0, this, [this] {
    _rebuildQueued = false;
    rebuild();
  });
}

void KlineChart::rebuild() {
  buildContent();
  if (_surface && _surface->isVisible()) _surface->rebuild();
  Q_EMIT rebuilt();
}

double KlineChart::contentHeight() const {
  if (!_params.mainHeight) return height();
  double h = *_params.mainHeight;
  if (_isPrepared && _chartModel) {
    h += *_params.mainHeight * _params.secondaryRatio.value_or(0) *
         double(_chartModel->state.secondaryIndicators.size());
  }
  return h;
}

void KlineChart::buildContent() {
  auto* box = static_cast<QVBoxLayout*>(layout());
  const bool ready = _isPrepared && _chartModel && _priceModel && _actionController;
  const bool loading = !_isPrepared || (_chartModel && _chartModel->state.klineReq.isLoading);
  if (ready && !_surface) {
    StockPriceChart::Params p;
    p.isGestureEnabled = _params.isGestureEnabled;
    p.isBreathingLightEnabled = _params.isBreathingLightEnabled;
    p.theme = _params.theme;
    p.onKLineEvent = _params.onKLineEvent;
    p.renderCacheManager = _renderCache;
    _surface = new StockPriceChart(*_priceModel, *_actionController, *_chartModel, std::move(p), this);
    _surface->setObjectName(QStringLiteral("klineSurface"));
    box->addWidget(_surface, 1);
  }
  if (!_content) {
    _content = new QWidget(this);
    _content->setObjectName(QStringLiteral("klineLoading"));
    auto* center = new QVBoxLayout(_content);
    center->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new ui::LoadingIndicator(kSpinnerRadius, _content);
    spinner->setObjectName(QStringLiteral("klineSpinner"));
    center->addWidget(spinner, 0, Qt::AlignCenter);
    box->addWidget(_content, 1);
  }
  const bool showSurface = ready && !loading;
  if (_surface) _surface->setVisible(showSurface);
  // A preparation that failed before the models existed leaves an empty
  // area of the chart's height, not a spinner.
  const bool spinning = !showSurface && (loading || ready);
  _content->setVisible(!showSurface);
  if (QWidget* spinner = _content->findChild<QWidget*>(QStringLiteral("klineSpinner"))) spinner->setVisible(spinning);
  if (_params.mainHeight) {
    _content->setFixedHeight(int(std::ceil(contentHeight())));
  } else {
    _content->setMinimumHeight(0);
    _content->setMaximumHeight(QWIDGETSIZE_MAX);
  }
}

void KlineChart::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!_params.mainHeight && _content) _content->setFixedHeight(event->size().height());
}

// -------------------------------------------------------------- preparation

QCoro::Task<void> KlineChart::prepare() {
  if (_isPreparing || _isPrepared) co_return;
  _isPreparing = true;
  const async::Alive alive = async::guard(this);
  std::exception_ptr failure;
  try {
    QCoro::Task<void> steps = runPrepare();
    co_await std::move(steps);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (failure) unSubQuote();
  _isPrepared = true;
  _isPreparing = false;
  rebuild();
  if (_pendingSymbol && _chartModel) {
    const QString symbol = *_pendingSymbol;
    _pendingSymbol.reset();
    if (symbol != _chartModel->state.klineReq.symbol) {
      KlineReq req = _chartModel->state.klineReq;
      req.symbol = symbol;
      req.securityType = securityTypeOf(_params.targetType).value_or(SecurityType::stock);
      retarget(std::move(req));
    }
  }
  _pendingSymbol.reset();
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<void> KlineChart::runPrepare() {
  const async::Alive alive = async::guard(this);
  KlineReq req;
  req.isLoading = false;
  req.type = KlineType::trend;
  req.symbol = _params.symbol;
  req.tradeSession = TradeSession::open;
  req.securityType = securityTypeOf(_params.targetType).value_or(SecurityType::stock);
  req.candleMode = CandleMode::none;
  req.pageNum = 1;
  req.pageSize = 150;
  const KlineMarket m = market();
  req.dateTime = loadDateTime(m);

  const profile::KLineSettingModel settings = getSettingModel();
  req.type = _params.isTimeSharing ? KlineType::trend : klineTypeOf(settings.kLineType).value_or(KlineType::trend);
  req.candleMode = candleModeOf(settings.restoration).value_or(CandleMode::none);

  std::optional<double> maxLimit;
  std::optional<double> minLimit;
  if (const quote::QuoteModelPtr q = quoteModel(); q && q->snapshot) {
    maxLimit = formatPrice(q->snapshot->limitUp);
    minLimit = formatPrice(q->snapshot->limitDown);
  }

  const std::weak_ptr<bool> life = _alive;
  const auto setState = [this, life] {
    if (!life.expired()) requestRebuild();
  };
  _chartModel = std::make_unique<StockChartModel>(
      setState, _params.isShowLatestPriceLine,
      [this, life](KlineReq r) -> QCoro::Task<KlineList> {
        if (life.expired()) co_return KlineList{};
        QCoro::Task<KlineList> more = handleLoadMore(std::move(r));
        co_return co_await std::move(more);
      },
      std::vector<int>(kMaPeriods.begin(), kMaPeriods.end()), _params.mainHeight, maxLimit, minLimit, req,
      _params.config);
  _priceModel = std::make_unique<StockPriceModel>(setState, m == KlineMarket::hk ? QStringLiteral("v3")
                                                                                 : QStringLiteral("v1"));
  _actionController = std::make_unique<KLineActionControllerImpl>(*_chartModel, *_priceModel);
  if (_params.repaintHandlerCallback) {
    _params.repaintHandlerCallback([this, life] {
      if (!life.expired() && _chartModel) _chartModel->action.setFullscreen(_params.fullScreenEnabled);
    });
  }

  // The US session first, so that the settings listener compares against
  // the request as it will be loaded.
  if (req.isUs()) {
    if (req.type == KlineType::trend) {
      std::optional<quote::USTradePhaseType> phase = _params.tradeSession;
      if (!phase) phase = usPhaseOf(settings.kLineType);
      std::optional<TradeSession> session = phase ? tradeSessionOf(*phase) : std::nullopt;
      if (!session) {
        session = req.securityType == SecurityType::INDEX || req.securityType == SecurityType::plate
                      ? TradeSession::open
                      : TradeSession::all;
      }
      req.tradeSession = *session;
    } else {
      req.tradeSession = TradeSession::open;
    }
  }
  _chartModel->state.klineReq = req;

  if (_params.isSettingsEnabled) {
    setupSettingsListener();
  } else {
    _settingsSubscription.cancel();
  }

  QCoro::Task<KlineList> loading = reload(_chartModel->state.klineReq);
  const KlineList bars = co_await std::move(loading);
  if (!alive) co_return;
  // The settings as they are now: a change that needed no reload may have
  // come while the bars loaded.
  initSettings(bars, getSettingModel());
  subQuote();
}

// ------------------------------------------------------------------ loading

void KlineChart::retarget(KlineReq req) {
  // Nothing of the old security stays: not its bars, its live values (its
  // previous close), its price limits, the cross line nor what was painted
  // for it (axis texts of its decimals and reference price).
  _live = {};
  if (_renderCache) _renderCache->clear();
  req.isLoading = true;
  _chartModel->state.klineReq = req;
  _chartModel->action.setShowCrossLine(false);
  const quote::QuoteModelPtr q = quoteModel();
  _chartModel->action.setMaxLimit(q && q->snapshot ? formatPrice(q->snapshot->limitUp) : std::nullopt);
  _chartModel->action.setMinLimit(q && q->snapshot ? formatPrice(q->snapshot->limitDown) : std::nullopt);
  _chartModel->action.setPreClose(std::nullopt);
  setBase({});
  showBase();
  buildContent();
  // The registration moves to the new security at once, so that the cards
  // of a link group change their subscriptions in one update.
  holdQuotes();
  async::spawn(doRefresh(std::move(req), true));
}

QCoro::Task<void> KlineChart::doRefresh(std::optional<KlineReq> given, bool keepSubscription) {
  if (!_chartModel || !_priceModel) co_return;
  const async::Alive alive = async::guard(this);
  KlineReq req = given ? *given : _chartModel->state.klineReq;
  req.dateTime = loadDateTime(klineMarketOf(req.symbol).value_or(market()));
  if (!keepSubscription) unSubQuote();
  removeSettingsListener();
  std::exception_ptr failure;
  try {
    QCoro::Task<KlineList> loading = reload(req);
    const KlineList bars = co_await std::move(loading);
    if (!alive) co_return;
    initSettings(bars, getSettingModel());
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  const bool current = _chartModel && _chartModel->state.klineReq.symbol == req.symbol;
  if (req.isLoading && current) {
    _chartModel->state.klineReq.isLoading = false;
    rebuild();
  }
  setupSettingsListener();
  if (keepSubscription) {
    holdQuotes();
    if (current && !failure) layCachedQuote();
  } else {
    subQuote();
  }
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<KlineList> KlineChart::reload(KlineReq req) {
  const async::Alive alive = async::guard(this);
  if (!_chartModel || !_priceModel) co_return KlineList{};
  const LoadCount counted(_loadsInFlight, _alive);
  // Pushes laid on the list before this load do not apply to the new one.
  const async::Generation::Ticket ticket = _listGeneration.next();
  _chartModel->action.clearTapDown();
  _chartModel->action.setKlineReq(req);
  QCoro::Task<KlineBarsPtr> fetching = _priceModel->action.fetchKlineData(req);
  const KlineBarsPtr fetched = co_await std::move(fetching);
  if (!alive || !ticket.isCurrent()) co_return KlineList{};
  KlineList bars = fetched ? fetched->toList() : KlineList{};
  const KlineMarket m = klineMarketOf(req.symbol).value_or(market());
  QCoro::Task<DayTypeMap> halfDays = loadHalfTrade(*_priceModel, bars, req, marketNow(m).date());
  // Kept only by a chart that still lives: it may have gone during the wait.
  DayTypeMap days = co_await std::move(halfDays);
  if (!alive || !ticket.isCurrent()) co_return KlineList{};
  _days = std::move(days);
  _halfDayOf.reset();
  QCoro::Task<KlineList> computing = withIndicators(std::move(bars), req);
  bars = co_await std::move(computing);
  if (!alive || !ticket.isCurrent()) co_return KlineList{};
  fillListData(bars, req, axisContext());
  resetDataWindowLimit(bars);
  setBase(bars);
  _priceModel->action.setKlineData(std::make_shared<const KlineBars>(_base));
  QCoro::Task<void> latest = updateLatestAndPreClose(bars);
  co_await std::move(latest);
  if (!alive || !ticket.isCurrent()) co_return bars;
  QCoro::Task<KlineList> points = appendBSTPoints(bars, true);
  KlineList marked = co_await std::move(points);
  if (!alive) co_return bars;
  Q_EMIT dataChanged();
  co_return marked;
}

AxisFillContext KlineChart::axisContext() const {
  AxisFillContext c;
  c.windowSize = _chartModel ? _chartModel->state.windowSize : 20;
  c.now = now();
  c.preClose = preClose();
  if (_chartModel && _chartModel->state.preClose && !std::isnan(*_chartModel->state.preClose)) {
    c.preClose = *_chartModel->state.preClose;
  }
  c.days = _days;
  return c;
}

void KlineChart::setBase(KlineList list) { _base = std::make_shared<const KlineList>(std::move(list)); }

void KlineChart::showBase() { _priceModel->action.setKlineData(std::make_shared<const KlineBars>(_base)); }

QCoro::Task<KlineList> KlineChart::withIndicators(KlineList bars, KlineReq req) {
  if (bars.empty()) co_return bars;
  QCoro::Task<Expected<KlineList, indicator::Error>> computing = indicator::StockIndicatorUtil::calculate(
      bars, req.symbol, klineTypeName(req.type), indicatorsOf(getSettingModel()), indicatorOptions(req), nullptr,
      _indicatorTail);
  Expected<KlineList, indicator::Error> answer = co_await std::move(computing);
  if (!answer) {
    app_core::QORVLog::warning(QStringLiteral("kline %1: indicators not computed").arg(req.symbol));
    co_return bars;
  }
  co_return std::move(*answer);
}

QCoro::Task<KlineBars> KlineChart::withTailIndicators(KlineBars bars, KlineReq req, std::size_t from) {
  if (bars.empty()) co_return bars;
  QCoro::Task<Expected<KlineBars, indicator::Error>> computing = indicator::StockIndicatorUtil::calculateTail(
      bars, from, req.symbol, klineTypeName(req.type), indicatorsOf(getSettingModel()), indicatorOptions(req), nullptr,
      _indicatorTail);
  Expected<KlineBars, indicator::Error> answer = co_await std::move(computing);
  if (!answer) {
    app_core::QORVLog::warning(QStringLiteral("kline %1: indicators not computed").arg(req.symbol));
    co_return bars;
  }
  co_return std::move(*answer);
}

std::optional<KlineBars> KlineChart::withTailIndicatorsHere(const KlineBars& bars, const KlineReq& req,
                                                            std::size_t from) {
  if (!_tailComputedHere) return std::nullopt;
  return indicator::StockIndicatorUtil::calculateTailHere(bars, from, req.symbol, klineTypeName(req.type),
                                                          indicatorsOf(getSettingModel()), indicatorOptions(req),
                                                          *_indicatorTail);
}

indicator::IndicatorOptions KlineChart::indicatorOptions(const KlineReq& req) const {
  indicator::IndicatorOptions o;
  o.adjustment = QString::number(req.candleModeValue());
  if (req.isUs()) o.phase = QString::number(req.tradeSessionValue());
  return o;
}

std::vector<profile::ChartIndex> KlineChart::indicatorsOf(const profile::KLineSettingModel& settings) const {
  std::vector<profile::ChartIndex> list = settings.indicators();
  if (_params.secondaryIndicator) {
    const profile::ChartIndex fixed =
        *_params.secondaryIndicator == profile::ChartIndex::amount ? profile::ChartIndex::mavol : *_params.secondaryIndicator;
    if (std::find(list.begin(), list.end(), fixed) == list.end()) list.push_back(fixed);
  }
  return list;
}

QCoro::Task<void> KlineChart::updateLatestAndPreClose(KlineList bars) {
  if (!_chartModel || !_priceModel) co_return;
  const async::Alive alive = async::guard(this);
  const int last = lastRealIndex(bars);
  if (last >= 0) _priceModel->action.setLatestKline(bars[std::size_t(last)]);
  const KlineReq& req = _chartModel->state.klineReq;
  if (req.type == KlineType::trend5 && !bars.empty()) {
    KlineReq day;
    day.type = KlineType::day;
    day.dateTime = bars.front()->time;
    day.tradeSession = TradeSession::open;
    day.securityType = SecurityType::stock;
    day.candleMode = CandleMode::none;
    day.symbol = req.symbol;
    day.pageNum = 1;
    day.pageSize = 1;
    QCoro::Task<KlineList> fetching = _priceModel->api.fetchKlineData(day);
    const KlineList candles = co_await std::move(fetching);
    if (!alive || !_chartModel) co_return;
    if (!candles.empty()) _chartModel->action.setPreClose(candles.front()->preClose);
    co_return;
  }
  double p = preClose();
  if (std::isnan(p) || !(p > 0)) {
    QCoro::Task<quote::QuoteModels> fetching = quote::QuoteFetchHandler::getStockBasicQuote({req.symbol});
    const quote::QuoteModels quotes = co_await std::move(fetching);
    if (!alive || !_chartModel) co_return;
    if (!quotes.empty() && quotes.front()) {
      const auto& s = quotes.front()->snapshot;
      p = s && s->preClose ? *s->preClose : 0;
    }
  }
  _chartModel->action.setPreClose(p);
}

QCoro::Task<KlineList> KlineChart::appendBSTPoints(KlineList bars, bool reload) {
  if (!_chartModel || !_priceModel) co_return bars;
  const async::Alive alive = async::guard(this);
  const KlineReq req = _chartModel->state.klineReq;
  const KlineBarsPtr shown = _priceModel->state.klineData;
  // The shown list itself, so that the marked one replaces it on screen.
  const KlineBarsPtr input = shown && *shown == bars ? shown : std::make_shared<const KlineBars>(std::move(bars));
  QCoro::Task<KlineBarsPtr> marking = kline::appendBSTPoints(*_priceModel, input, req, reload);
  const KlineBarsPtr marked = co_await std::move(marking);
  if (!alive || !marked) co_return input ? input->toList() : KlineList{};
  if (marked != input && _priceModel && _priceModel->state.klineData == marked && input == shown &&
      _base->size() == marked->size()) {
    // The marked bars become the loaded list, shared with the shown one.
    _base = marked->base();
  }
  co_return marked->toList();
}

// ----------------------------------------------------------------- settings

profile::KLineSettingModel KlineChart::getSettingModel() const {
  if (_params.klineSettings && _params.klineSettings->hasValue()) return _params.klineSettings->value();
  return profile::KLineSettingPreference::lastValue();
}

void KlineChart::setupSettingsListener() {
  if (!_params.isSettingsEnabled) {
    _settingsSubscription.cancel();
    return;
  }
  _settingsSubscription.cancel();
  const auto onValue = [this, life = std::weak_ptr<bool>(_alive)](const profile::KLineSettingModel& s) {
    if (life.expired() || _disposed) return;
    async::spawn(settingsListener(s));
  };
  if (_params.klineSettings) {
    _settingsSubscription = _params.klineSettings->listen(onValue, {});
  } else if (profile::KLineSettingPreference* pref = profile::KLineSettingPreference::shared()) {
    _settingsSubscription = pref->stream().listen(onValue, {});
  }
}

void KlineChart::removeSettingsListener() { _settingsSubscription.cancel(); }

void KlineChart::resetDataWindowLimit(const KlineList& bars) {
  if (!_chartModel) return;
  auto& s = _chartModel->state;
  const int w = _params.fullScreenEnabled ? kFullScreenDataWindow : kDataWindow;
  s.maxLength = std::max(int(bars.size()), w);
  s.minLengthLimit = kMinLengthLimit;
  s.windowSize = w;
}

void KlineChart::initSettings(const KlineList& bars, const std::optional<profile::KLineSettingModel>& settings) {
  if (bars.empty() || !_chartModel) return;
  resetDataWindowLimit(bars);
  const DataWindow w = dataWindowFor(bars, _chartModel->state.klineReq.type, _params.fullScreenEnabled);
  StockChartModel::InitValues v;
  v.maxLength = w.maxLength;
  v.minLengthLimit = kMinLengthLimit;
  v.startIndex = w.startIndex;
  v.endIndex = w.endIndex;
  if (settings) {
    const DisplaySettings d = displaySettings(*settings, _chartModel->state.klineReq.type,
                                              {_params.isShowLatestPriceLine, _params.isShowMaxMinValue,
                                               _params.secondaryIndicator});
    v.klineReq = _chartModel->state.klineReq;
    v.preClose = _chartModel->state.preClose;
    v.showPreCloseLine = d.showPreCloseLine;
    v.showLatestPriceLine = d.showLatestPriceLine;
    v.showMaxMinValue = d.showMaxMinValue;
    v.elementStyle = d.elementStyle;
    v.mainIndicator = d.mainIndicator;
    v.secondaryIndicators = d.secondaryIndicators;
    v.crossLineFollowPrice = d.crossLineFollowPrice;
    v.crossLineAutoClose = d.crossLineAutoClose;
    v.fullScreenHandler = [this, life = std::weak_ptr<bool>(_alive)](bool on) {
      if (!life.expired()) handleFullscreen(on);
    };
    v.fullscreen = _params.fullScreenEnabled;
  }
  _chartModel->action.init(v);
  requestRebuild();
}

void KlineChart::updateSettings(const profile::KLineSettingModel& settings) {
  if (!_chartModel) return;
  const DisplaySettings d = displaySettings(settings, _chartModel->state.klineReq.type,
                                            {_params.isShowLatestPriceLine, _params.isShowMaxMinValue,
                                             _params.secondaryIndicator});
  StockChartModel::InitValues v;
  v.crossLineFollowPrice = d.crossLineFollowPrice;
  v.crossLineAutoClose = d.crossLineAutoClose;
  v.showPreCloseLine = d.showPreCloseLine;
  v.showLatestPriceLine = d.showLatestPriceLine;
  v.showMaxMinValue = d.showMaxMinValue;
  v.elementStyle = d.elementStyle;
  v.mainIndicator = d.mainIndicator;
  v.secondaryIndicators = d.secondaryIndicators;
  v.fullScreenHandler = [this, life = std::weak_ptr<bool>(_alive)](bool on) {
    if (!life.expired()) handleFullscreen(on);
  };
  _chartModel->action.init(v);
}

QCoro::Task<void> KlineChart::settingsListener(profile::KLineSettingModel s) {
  if (!_chartModel || !_priceModel) co_return;
  const async::Alive alive = async::guard(this);
  KlineReq r = _chartModel->state.klineReq;
  const KlineType t0 = r.type;
  const std::optional<KlineType> nt = klineTypeOf(s.kLineType);
  std::optional<TradeSession> q;
  if (const std::optional<quote::USTradePhaseType> phase = usPhaseOf(s.kLineType)) q = tradeSessionOf(*phase);
  const TradeSession session = q.value_or(TradeSession::all);
  const std::optional<CandleMode> cm = candleModeOf(s.restoration);
  const bool periodChanged = (nt && *nt != t0) || (r.isUs() && nt == KlineType::trend && r.tradeSession != session);
  bool reloadNeeded = periodChanged;
  if (cm && *cm != r.candleMode && !isTrendType(r.type)) {
    // The last K-line push belongs to the old adjustment.
    _live.kline.reset();
    reloadNeeded = true;
  }
  if (!reloadNeeded) {
    updateSettings(s);
  } else {
    unSubQuote();
    if (nt) r.type = *nt;
    if (cm) r.candleMode = *cm;
    _chartModel->action.setShowCrossLine(false);
    if (isTrendType(t0) || isTrendType(r.type)) {
      r.isLoading = true;
      _chartModel->state.klineReq = r;
      setBase({});
      showBase();
    }
    const KlineMarket m = klineMarketOf(r.symbol).value_or(market());
    r.dateTime = loadDateTime(m);
    if (r.isUs()) {
      if (r.type == KlineType::trend) {
        r.tradeSession = r.securityType == SecurityType::plate || r.securityType == SecurityType::INDEX
                             ? TradeSession::open
                             : session;
      } else if (r.type == KlineType::trend5) {
        r.tradeSession = TradeSession::open;
      } else {
        r.tradeSession = TradeSession::eod;
      }
    }
    buildContent();
    std::exception_ptr failure;
    try {
      QCoro::Task<KlineList> loading = reload(r);
      // The reload took its ticket before its first wait.
      const std::uint64_t load = _listGeneration.current();
      const KlineList bars = co_await std::move(loading);
      if (!alive) co_return;
      // A newer reload (the next settings change, a new symbol) replaced
      // this one and finishes the chart itself. Replaced by what is not a
      // load (older bars paged in), the chart is still this change's to finish.
      if (_listGeneration.current() != load && _loadsInFlight > 0) co_return;
      // The newest settings: a change that needed no reload may have come
      // during this one.
      initSettings(bars, getSettingModel());
    } catch (...) {
      failure = std::current_exception();
    }
    if (!alive) co_return;
    if (_chartModel) _chartModel->state.klineReq.isLoading = false;
    rebuild();
    subQuote();
    if (failure) std::rethrow_exception(failure);
  }
  // The indicators of the (possibly new) list for the current settings.
  // Without a ticket of its own: a load that starts meanwhile must not be
  // dropped for it; any load or push drops this answer instead.
  const KlineBarsPtr shown = _priceModel->state.klineData;
  const KlineReq req = _chartModel->state.klineReq;
  const std::uint64_t list = _listGeneration.current();
  QCoro::Task<KlineList> computing = withIndicators(shown->toList(), req);
  KlineList bars = co_await std::move(computing);
  if (!alive) co_return;
  if (_listGeneration.current() == list && _priceModel->state.klineData == shown) {
    setBase(std::move(bars));
    showBase();
  }
  rebuild();
}

void KlineChart::handleFullscreen(bool fullscreen) {
  if (!_chartModel || fullscreen == _chartModel->state.fullscreen) return;
  if (_params.fullScreenHandler) _params.fullScreenHandler(fullscreen);
}

// ---------------------------------------------------------------- load-more

QCoro::Task<KlineList> KlineChart::handleLoadMore(KlineReq) {
  // While a load runs the bars shown are on their way out (a period switch
  // keeps the old ones up meanwhile): nothing is paged in front of them.
  if (!_chartModel || !_priceModel || _loadsInFlight > 0) co_return KlineList{};
  const async::Alive alive = async::guard(this);
  KlineReq r = KlineReq::clone(_chartModel->state.klineReq);
  const auto& s = _chartModel->state;
  r.pageSize = std::clamp(s.endIndex - s.startIndex, r.pageSize, std::max(r.pageSize, kMaxLoadMorePage));
  std::optional<QDateTime> before;
  const KlineBars& shown = *_priceModel->state.klineData;
  if (const int n = minutesOf(r.type); n > 0 && r.type != KlineType::minute && !shown.empty()) {
    before = shown.front()->time.addSecs(-qint64(n) * 60);
  }
  const std::shared_ptr<const KlineList> base = _base;
  QCoro::Task<KlineList> fetching = _priceModel->action.fetchMoreKlineData(r, before);
  KlineList fetched = co_await std::move(fetching);
  if (!alive || !_priceModel || fetched.empty()) co_return fetched;
  // A reload started meanwhile (to another period, adjustment, session or
  // security, or of the same list): these bars are not its bars, and it must
  // not be dropped for them.
  if (!_chartModel || _loadsInFlight > 0 || !sameSelection(r, _chartModel->state.klineReq)) co_return KlineList{};
  // Pushes in flight were laid on the shorter list.
  (void)_listGeneration.next();
  KlineList merged = fetched;
  merged.insert(merged.end(), base->begin(), base->end());
  setBase(std::move(merged));
  // The trades and indicators of the longer list follow; the answer itself
  // goes back at once so the window shifts onto the same bars.
  async::spawn(decorateLoadedMore(_base, r));
  co_return fetched;
}

QCoro::Task<void> KlineChart::decorateLoadedMore(std::shared_ptr<const KlineList> list, KlineReq req) {
  const async::Alive alive = async::guard(this);
  const async::Generation::Ticket ticket = _listGeneration.next();
  QCoro::Task<KlineList> points = appendBSTPoints(*list, false);
  KlineList bars = co_await std::move(points);
  if (!alive || !ticket.isCurrent()) co_return;
  QCoro::Task<KlineList> computing = withIndicators(std::move(bars), req);
  bars = co_await std::move(computing);
  if (!alive || !ticket.isCurrent() || !_priceModel || _base != list) co_return;
  if (!(_chartModel->state.klineReq.symbol == req.symbol && _chartModel->state.klineReq.type == req.type &&
        _chartModel->state.klineReq.candleMode == req.candleMode)) {
    co_return;
  }
  setBase(std::move(bars));
  _priceModel->state.klineData = std::make_shared<const KlineBars>(_base);
  _priceModel->notify();
  Q_EMIT dataChanged();
}

// -------------------------------------------------------------- live quotes

void KlineChart::followFocus(bool visible) {
  _visible = visible;
  if (visible) {
    subQuote();
  } else {
    unSubQuote();
  }
}

void KlineChart::followAppState() {
  // Between two states that both keep the pushes (focus moving to another
  // window and back) what is held stays: withdrawn and asked again, the
  // pushes between the two would be lost.
  if (keepsSubscriptions(AppLifecycle::shared().state())) {
    holdQuotes();
  } else {
    unSubQuote();
  }
}

void KlineChart::subQuote() {
  unSubQuote();
  holdQuotes();
}

void KlineChart::holdQuotes() {
  if (_disposed || !_chartModel || !_visible || !keepsSubscriptions(AppLifecycle::shared().state())) {
    unSubQuote();
    return;
  }
  const KlineReq& r = _chartModel->state.klineReq;
  if (r.symbol.isEmpty()) {
    unSubQuote();
    return;
  }
  // Held ones are changed in place: only what differs goes out.
  _quotes->hold(chartSubscriptions(
      {r.symbol, r.type, r.tradeSession, r.candleMode, r.securityType == SecurityType::INDEX, r.isUs()}));
}

void KlineChart::layCachedQuote() {
  // The subscription's first snapshot came while the bars loaded and was
  // dropped; the cached one (kept current by the pushes) stands in for it.
  const quote::QuoteModelPtr q = quoteModel();
  if (!q || !q->snapshot || !_chartModel) return;
  quote::Dispatcher push;
  push.cmd = quote::MessageRespCmd::snapshot;
  push.symbol = _chartModel->state.klineReq.symbol;
  push.market = _params.market;
  push.data = std::make_shared<quote::SnapshotModel>(*q->snapshot);
  handleQuoteChanged(push);
}

void KlineChart::unSubQuote() {
  if (_quotes) _quotes->drain();
}

PushFilter KlineChart::pushFilter() const {
  PushFilter f;
  const KlineReq& r = _chartModel->state.klineReq;
  f.symbol = r.symbol;
  f.type = r.type;
  f.session = r.tradeSession;
  f.securityType = r.securityType;
  f.candleMode = r.candleMode;
  f.isUs = r.isUs();
  const KlineBars& shown = *_priceModel->state.klineData;
  f.hasData = !shown.empty();
  if (!shown.empty()) f.firstBarTime = shown.front()->time;
  const std::optional<double> p = _chartModel->state.preClose;
  f.preClose = p && !std::isnan(*p) ? *p : preClose();
  return f;
}

void KlineChart::handleQuoteChanged(const quote::Dispatcher& push) {
  if (!_chartModel || !_priceModel || _disposed) return;
  const PushFilter f = pushFilter();
  const PushVerdict verdict = takePush(push, f, _live);
  if (verdict == PushVerdict::ignored) return;
  if (verdict == PushVerdict::newTradingDay) {
    async::spawn(doRefresh());
    return;
  }
  // Placed now, on the list of the pushes before it: a push that opens the
  // next bar leaves the one before as the pushes before it made it.
  if (_placedOn != _base) {
    _placements.clear();
    _placedOn = _base;
  }
  if (_loadsInFlight == 0) {
    if (std::optional<Placement> placed = placeTaken(f)) {
      std::erase_if(_placements, [&](const Placement& p) { return p.index == placed->index; });
      _placements.push_back(std::move(*placed));
    }
  }
  schedulePush();
}

void KlineChart::schedulePush() {
  _pushDue = true;
  if (_layPosted || (_pushTicker && _pushTicker->isActive())) return;
  // After a quiet frame the pushes are laid at the end of this loop turn, so
  // a burst read at once is laid once and shows on the frame that follows.
  // Pushes within a frame of the last lay wait for the next frame.
  frame::FrameClock& frames = frame::FrameClock::of(this);
  const qint64 nowMs = frames.clock().monotonicMs();
  if (!_lastLaidMs || nowMs - *_lastLaidMs >= qint64(frames.interval().count())) {
    _layPosted = true;
    QMetaObject::invokeMethod(this, [this] {
      _layPosted = false;
      _lastLaidMs = frame::FrameClock::of(this).clock().monotonicMs();
      layTakenPush();
    }, Qt::QueuedConnection);
    return;
  }
  if (!_pushTicker) {
    _pushTicker = std::make_unique<frame::Ticker>(frames, [this](std::chrono::milliseconds) {
      _pushTicker->stop();
      _lastLaidMs = frame::FrameClock::of(this).clock().monotonicMs();
      layTakenPush();
    });
  }
  _pushTicker->start();
  // The window's clock is gone (the window closed under a live chart): the
  // push is laid at once rather than lost.
  if (!_pushTicker->isActive()) {
    _pushTicker.reset();
    layTakenPush();
  }
}

bool KlineChart::event(QEvent* event) {
  // Another window has another frame clock; a push waiting for the old one
  // is laid on the new one.
  if (event->type() == QEvent::ParentChange && _pushTicker) {
    _pushTicker.reset();
    if (_pushDue) schedulePush();
  }
  return QWidget::event(event);
}

std::optional<Placement> KlineChart::placeTaken(const PushFilter& f) {
  if (!_live.snapshot) return std::nullopt;
  const quote::SnapshotModel& s = *_live.snapshot;
  std::optional<QDateTime> q = quoteTimeOf(s.time);
  if (!q) {
    if (const quote::QuoteModelPtr cached = quoteModel()) {
      if (const auto current = cached->curSnapshot()) q = quoteTimeOf(current->time);
      if (!q && cached->snapshot) q = quoteTimeOf(cached->snapshot->time);
    }
  }
  if (!q) return std::nullopt;
  const KlineMarket m = market();
  const QDateTime chartNow = now();
  // The day's kind changes only with the date or a load: looked up once.
  if (!_halfDayOf || _halfDayOf->first != chartNow.date()) _halfDayOf = {chartNow.date(), isHalfDay(_days, chartNow)};
  const TradeTime tradeTime(m, chartNow, _halfDayOf->second);
  const KlineReq& req = _chartModel->state.klineReq;

  PlacementInput in;
  in.type = req.type;
  in.adjusted = req.candleMode != CandleMode::none;
  in.isIndex = req.securityType == SecurityType::INDEX;
  in.isUsTrend = req.isUs() && req.type == KlineType::trend;
  in.preClose = f.preClose;
  in.sharesVolume = sharesVolume();
  in.quoteTime = tradeTime.normalizeTime(*q);
  in.normalizeTime = [tradeTime](const QDateTime& t) { return tradeTime.normalizeTime(t); };
  in.normalizeStartTime = [tradeTime](const QDateTime& t) { return tradeTime.normalizeStartTime(t); };
  if (req.type == KlineType::trend || req.type == KlineType::trend5) {
    in.sessionMarket = m;
    in.halfDay = _halfDayOf->second;
  }
  return placeLatest(*_base, *_priceModel->state.klineData, _live, in);
}

void KlineChart::layTakenPush() {
  if (!_pushDue) return;
  _pushDue = false;
  std::vector<Placement> placements = std::exchange(_placements, {});
  // The list itself is not held past the lay: a reload may replace it.
  const bool placedOnBase = std::exchange(_placedOn, nullptr) == _base;
  if (!_chartModel || !_priceModel || _disposed) return;
  // While the list loads (the chart subscribes as soon as it is in view, the
  // first load may still run) a laid push would drop the load; its answer
  // holds the bar the push moves.
  if (_loadsInFlight > 0 || !_live.snapshot) return;
  const quote::SnapshotModel& s = *_live.snapshot;
  if (s.limitUp) _chartModel->action.setMaxLimit(formatPrice(s.limitUp));
  if (s.limitDown) _chartModel->action.setMinLimit(formatPrice(s.limitDown));
  // Placed on a list a load has replaced since: the newest push alone, on
  // the new list (the load holds the bars before it).
  if (!placedOnBase || placements.empty()) {
    std::optional<Placement> placement = placeTaken(pushFilter());
    if (!placement) return;
    placements = {std::move(*placement)};
  }
  async::spawn(applyPush(std::move(placements), _chartModel->state.klineReq));
}

namespace {

// `shown` (the list the last lay showed, over `base`) with the placed bars in
// their slots; bars earlier lays placed stay where no placement replaces them.
KlineBars layOver(const std::shared_ptr<const KlineList>& base, const KlineBars& shown,
                  const std::vector<Placement>& placements) {
  const KlineBars current = shown.base() == base ? shown : KlineBars(base);
  std::size_t from = current.tailFrom();
  std::size_t end = current.tailFrom() + current.tail().size();
  if (current.tail().empty()) end = from = current.size();
  for (const Placement& p : placements) {
    if (p.index < 0 || std::size_t(p.index) >= current.size()) continue;
    from = std::min(from, std::size_t(p.index));
    end = std::max(end, std::size_t(p.index) + 1);
  }
  if (from >= end) return current;
  KlineList tail;
  tail.reserve(end - from);
  for (std::size_t i = from; i < end; ++i) tail.push_back(current[i]);
  for (const Placement& p : placements) {
    if (p.index >= 0 && std::size_t(p.index) >= from && std::size_t(p.index) < end) {
      tail[std::size_t(p.index) - from] = p.bar;
    }
  }
  return KlineBars(base, from, std::move(tail));
}

}  // namespace

QCoro::Task<void> KlineChart::applyPush(std::vector<Placement> placements, KlineReq req) {
  const async::Alive alive = async::guard(this);
  // A newer push or a load supersedes this one.
  const async::Generation::Ticket ticket = _listGeneration.next();
  const std::shared_ptr<const KlineList> base = _base;
  // The loaded list stays shared: only the placed bars and the recomputed
  // tail are new.
  std::size_t tailFrom = std::numeric_limits<std::size_t>::max();
  std::size_t placedFrom = std::numeric_limits<std::size_t>::max();
  for (const Placement& p : placements) {
    tailFrom = std::min(tailFrom, std::size_t(std::max(p.tailFrom, 0)));
    placedFrom = std::min(placedFrom, std::size_t(std::max(p.index, 0)));
  }
  const Placement newest = placements.back();
  KlineBars laid = layOver(base, *_priceModel->state.klineData, placements);
  // The placed bars alone, computed here on what the last computations left
  // of the bars before them: no wait for the worker.
  std::optional<KlineBars> here = withTailIndicatorsHere(laid, req, placedFrom);
  if (!here) {
    QCoro::Task<KlineBars> computing = withTailIndicators(std::move(laid), req, tailFrom);
    here = co_await std::move(computing);
    // Computed on a base that a reload, a load-more or a newer push replaced,
    // or while a load runs (its answer holds the bar): the newer list stays.
    if (!alive || !ticket.isCurrent() || _base != base || _loadsInFlight > 0 || !_priceModel) co_return;
  }
  KlineBars computed = std::move(*here);
  KlineVOPtr bar = newest.index >= 0 && newest.index < int(computed.size()) ? computed[std::size_t(newest.index)]
                                                                            : newest.bar;
  auto shown = std::make_shared<const KlineBars>(std::move(computed));
  _priceModel->state.klineData = shown;
  _priceModel->state.refreshedKlineData = shown;
  ++_appliedPushes;
  _priceModel->action.setLatestKline(std::move(bar));
  Q_EMIT dataChanged();
  QCoro::Task<void> refreshing = refreshQuote(false);
  co_await std::move(refreshing);
}

void KlineChart::onQuoteResetRefresh(core::MarketType) { async::spawn(doRefresh()); }

QCoro::Task<void> KlineChart::refreshQuote(bool force) {
  // A load running brings the newest bars itself; a refresh meanwhile would
  // drop it for a list that is not filled for the chart, or for nothing once
  // a push drops the refresh in turn.
  if (_isRefreshing || _loadsInFlight > 0 || !_chartModel || !_priceModel) co_return;
  const async::Alive alive = async::guard(this);
  // Runs after every push: the due check comes before anything costly.
  const quote::QuoteModelPtr cached = quoteModel();
  const std::optional<QDateTime> quoteTime =
      cached && cached->snapshot ? quoteTimeOf(cached->snapshot->time) : std::nullopt;
  if (!quoteTime) co_return;
  if (!force && !isRefreshDue(*quoteTime, _lastRefreshTime)) co_return;
  KlineReq r = KlineReq::clone(_chartModel->state.klineReq);
  const KlineMarket m = klineMarketOf(r.symbol).value_or(market());
  r.dateTime = marketNow(m).addSecs(60);
  _lastRefreshTime = *quoteTime;
  _isRefreshing = true;
  const FlagReset reset(_isRefreshing, _alive);
  if (_chartModel->state.endIndex < lastRealIndex(*_priceModel->state.klineData)) co_return;
  const async::Generation::Ticket ticket = _listGeneration.next();
  QCoro::Task<KlineList> fetching = _priceModel->api.fetchKlineData(r);
  KlineList bars = co_await std::move(fetching);
  if (!alive || bars.empty() || !ticket.isCurrent()) co_return;
  const int baseLast = lastRealIndex(*_base);
  if (baseLast >= 0 && !(bars.back()->time > (*_base)[std::size_t(baseLast)]->time)) co_return;
  QCoro::Task<DayTypeMap> halfDays = loadHalfTrade(*_priceModel, bars, r, marketNow(m).date());
  DayTypeMap days = co_await std::move(halfDays);
  if (!alive || !ticket.isCurrent()) co_return;
  _days = std::move(days);
  _halfDayOf.reset();
  QCoro::Task<KlineList> computing = withIndicators(std::move(bars), r);
  bars = co_await std::move(computing);
  if (!alive || !ticket.isCurrent()) co_return;
  fillListData(bars, r, axisContext());
  setBase(bars);
  showBase();
  _chartModel->action.setKlineReq(r);
  QCoro::Task<KlineList> points = appendBSTPoints(bars, true);
  bars = co_await std::move(points);
  if (!alive) co_return;
  initSettings(bars, std::nullopt);
  Q_EMIT dataChanged();
}

// ------------------------------------------------------------------ getters

KlineMarket KlineChart::market() const {
  if (const std::optional<KlineMarket> m = klineMarketOf(_params.symbol)) return *m;
  switch (_params.market) {
    case core::MarketType::us: return KlineMarket::us;
    case core::MarketType::sh: return KlineMarket::sh;
    case core::MarketType::sz: return KlineMarket::sz;
    default: return KlineMarket::hk;
  }
}

std::optional<double> KlineChart::formatPrice(std::optional<double> price) const {
  if (!price || std::isnan(*price) || *price == 0) return price;
  const KlineMarket m = market();
  const int decimals = m == KlineMarket::us ? 3 : 2;
  bool ok = false;
  const double rounded = QString::number(*price, 'f', decimals).toDouble(&ok);
  return ok ? rounded : *price;
}

double KlineChart::preClose() const {
  if (_params.preClose && !std::isnan(*_params.preClose) && *_params.preClose != 0) return *_params.preClose;
  const quote::QuoteModelPtr q = quoteModel();
  if (!q) return kNaN;
  if (_chartModel && _chartModel->state.klineReq.isUs() && q->snapshot) {
    const TradeSession session = _chartModel->state.klineReq.tradeSession;
    const bool preMarket = quote::QuoteModelCValue::marketStatus(*q) == quote::MarketStatusType::preMarketTrade;
    if (session == TradeSession::after || ((session == TradeSession::before || session == TradeSession::all) &&
                                           preMarket)) {
      if (q->snapshot->last) return *q->snapshot->last;
    }
  }
  if (q->staticInfo && q->staticInfo->preClose && *q->staticInfo->preClose > 0) return *q->staticInfo->preClose;
  if (q->snapshot && q->snapshot->preClose && *q->snapshot->preClose > 0) return *q->snapshot->preClose;
  return kNaN;
}

QDateTime KlineChart::now() const {
  const quote::QuoteModelPtr q = quoteModel();
  std::optional<QString> time;
  if (q) {
    const bool us = _chartModel && _chartModel->state.klineReq.isUs();
    const TradeSession session = _chartModel ? _chartModel->state.klineReq.tradeSession : TradeSession::open;
    if (us && session == TradeSession::before) {
      if (q->preSnapshot) time = q->preSnapshot->time;
    } else if (us && session == TradeSession::after) {
      if (q->afterSnapshot) time = q->afterSnapshot->time;
    } else if (us) {
      if (q->snapshot && _live.snapshot) time = _live.snapshot->time;
    } else if (q->snapshot) {
      time = q->snapshot->time;
    }
  }
  if (const std::optional<QDateTime> t = quoteTimeOf(time)) return *t;
  return marketNow(market());
}

double KlineChart::sharesVolume() const {
  if (!_live.snapshot) return kNaN;
  const quote::SnapshotModel& s = *_live.snapshot;
  if (s.circulationShares) return double(*s.circulationShares);
  if (s.totalShares) return double(*s.totalShares);
  return kNaN;
}

KlineReq KlineChart::klineReq() const { return _chartModel ? _chartModel->state.klineReq : KlineReq{}; }

quote::QuoteModelPtr KlineChart::quoteModel() const {
  const QString symbol = _chartModel ? _chartModel->state.klineReq.symbol : _params.symbol;
  if (symbol.isEmpty()) return nullptr;
  return quote::CacheManager::shared().getQuoteModel(symbol);
}

KlineList KlineChart::klineData() const { return _priceModel ? _priceModel->state.klineData->toList() : KlineList{}; }

// --------------------------------------------------------------- controller

QCoro::Task<void> KlineChartController::refresh() {
  const QPointer<KlineChart> chart = _state;
  if (!chart) co_return;
  if (!chart->_chartModel) {
    if (chart->_isPrepared) {
      chart->_isPrepared = false;
      QCoro::Task<void> preparing = chart->prepare();
      co_await std::move(preparing);
    }
    co_return;
  }
  QCoro::Task<void> refreshing = chart->refreshQuote(true);
  co_await std::move(refreshing);
}

void KlineChartController::subscribeQuote() {
  if (_state) _state->subQuote();
}

void KlineChartController::unsubscribeQuote() {
  if (_state) _state->unSubQuote();
}

void KlineChartController::zoomIn() {
  if (KLineActionControllerImpl* a = actionController()) a->zoomIn();
}

void KlineChartController::zoomOut() {
  if (KLineActionControllerImpl* a = actionController()) a->zoomOut();
}

void KlineChartController::recoverZoom() {
  if (KLineActionControllerImpl* a = actionController()) a->recoverZoom();
}

KLineActionControllerImpl* KlineChartController::actionController() const {
  return _state ? _state->_actionController.get() : nullptr;
}

}  // namespace qorvi::kline
