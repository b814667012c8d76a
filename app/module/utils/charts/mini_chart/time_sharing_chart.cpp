#include "app/module/utils/charts/mini_chart/time_sharing_chart.h"

#include "app/module/utils/charts/mini_chart/mini_chart.h"
#include "app/quote/utils/string_extend.h"
#include "app/widgets/quote/raw_subscribe.h"
#include "async/spawn.h"
#include "clock/clock.h"

#include <QTimeZone>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::charts {

namespace {

QTimeZone marketZone(core::MarketType market) {
  switch (market) {
    case core::MarketType::us: return clock::timeZone(clock::kNewYork);
    case core::MarketType::sh:
    case core::MarketType::sz: return clock::timeZone(clock::kShanghai);
    case core::MarketType::hk:
    case core::MarketType::unknown: break;
  }
  return clock::timeZone(clock::kHongKong);
}

}  // namespace

TimeSharingChart::TimeSharingChart(Params params, QWidget* parent) : QWidget(parent), _params(std::move(params)) {
  if (!_params.fetchTradeDay) _params.fetchTradeDay = &module::TradeCalendar::getTradeDayType;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  ui::RawSubscribe::Params sub;
  sub.isSubscribed = false;
  sub.onChanged = [this](const quote::Dispatcher& d) { onQuoteChanged(d); };
  _host = new ui::RawSubscribe(nullptr, std::move(sub), this);
  layout->addWidget(_host);
  setFixedSize(int(std::ceil(_params.width)), int(std::ceil(_params.height)));
  takeModel();
  _visibility = frame::VisibilityWatcher::of(this).watch(this, [this](bool visible) {
    if (visible) {
      onFocusGained();
    } else {
      onFocusLost();
    }
  });
}

TimeSharingChart::~TimeSharingChart() { *_alive = false; }

void TimeSharingChart::setParams(Params params) {
  if (!params.fetchTradeDay) params.fetchTradeDay = _params.fetchTradeDay;
  const bool newModel = params.model != _params.model;
  _params = std::move(params);
  setFixedSize(int(std::ceil(_params.width)), int(std::ceil(_params.height)));
  if (newModel) {
    takeModel();
  } else {
    refresh();
  }
}

void TimeSharingChart::takeModel() {
  _series.setModel(_params.model ? *_params.model : quote::MiniTimeSharingModel{});
  _series.setPointCount(0);
  _initSubscribe();
  _fetchTradeDay();
  refresh();
}

std::vector<quote::Subscriber> TimeSharingChart::subscribeContent() const {
  quote::Subscriber s;
  s.cmd = quote::MessageReqCmd::subscribeKline;
  // The quote service routes each symbol by its own suffix.
  s.market = quote::MarketType::hk;
  s.type = quote::Sb2Type::stock;
  s.symbols = {symbol()};
  s.params = quote::SubscriberParams{{QStringLiteral("klineType"), quote::KlineType::min5}};
  return {s};
}

bool TimeSharingChart::isSubscribed() const { return _host->isRegistered(); }

void TimeSharingChart::setSubscribed(bool on) {
  ui::RawSubscribe::Params p = _host->params();
  p.subscriptions = symbol().isEmpty() ? std::vector<quote::Subscriber>{} : subscribeContent();
  p.isSubscribed = on;
  _host->setParams(std::move(p));
}

void TimeSharingChart::_initSubscribe() {
  setSubscribed(false);
  if (_visible) setSubscribed(true);
}

void TimeSharingChart::onFocusGained() {
  _visible = true;
  _initSubscribe();
}

void TimeSharingChart::onFocusLost() {
  _visible = false;
  setSubscribed(false);
}

void TimeSharingChart::onQuoteChanged(const quote::Dispatcher& dispatcher) {
  if (dispatcher.cmd != quote::MessageRespCmd::kline) return;
  if (const auto* model = dispatcher.payload<quote::KlineModel>()) _update(*model);
}

void TimeSharingChart::_update(const quote::KlineModel& model) {
  if (_series.update(model)) refresh();
}

void TimeSharingChart::_fetchTradeDay() { async::spawn(fetchTradeDay(++_generation)); }

QCoro::Task<void> TimeSharingChart::fetchTradeDay(quint64 generation) {
  const std::weak_ptr<bool> alive = _alive;
  const auto& points = *_series.points();
  const core::MarketType market = quote::StringExtend::market(symbol());
  std::optional<QDateTime> last;
  if (!points.empty() && points.back().time) {
    // Chart times are the market's clock time; read in the machine's zone,
    // a late bar could fall on another day in the market's.
    const QDateTime& t = *points.back().time;
    last = t.timeSpec() == Qt::LocalTime ? QDateTime(t.date(), t.time(), marketZone(market)) : t;
  }
  const TradeDayFetch fetch = _params.fetchTradeDay;
  const std::optional<module::TradeDayType> kind = co_await fetch(last, market);
  // The chart went, or a newer model asked again meanwhile.
  if (alive.expired() || generation != _generation) co_return;
  _series.setPointCount(getPointCount(market, kind == module::TradeDayType::half_day));
  refresh();
  Q_EMIT pointCountKnown(_series.pointCount());
}

void TimeSharingChart::refresh() {
  ++_refreshes;
  MiniChart::Params p;
  p.pointCount = _series.pointCount();
  p.data = _series.points();
  p.reference = _series.preClose();
  p.width = _params.width;
  p.height = _params.height;
  p.lineColor = _params.color;
  // Keyed by the symbol: a new symbol starts a new mini chart.
  if (_chart && _chart->property("symbol").toString() == symbol()) {
    _chart->setParams(std::move(p));
    return;
  }
  auto* chart = new MiniChart(std::move(p));
  chart->setProperty("symbol", symbol());
  _chart = chart;
  _host->setChild(chart);
}

}  // namespace qorvi::charts
