#include "app/module/utils/handicap/fund/realtime_fund_flows_chart.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/module/utils/handicap/fund/fund_flow_dashboard.h"
#include "app/module/utils/quotes/build_context_extension.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/capital_fetch_handler.h"
#include "app/quote/message/dispatcher.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/watchers/inherited_visibility.h"
#include "app_theme/app_theme.h"
#include "app_theme/fund_flow_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "frame/frame_clock.h"
#include "frame/ticker.h"

#include <QEasingCurve>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <cmath>

namespace qorvi::module::handicap {

namespace {

using charts::LabelAlignment;
using charts::Range;
// The series hold indices into one shared copy of the drawn minutes: a push
// rebuilds five lines, and copying the day's minutes into each was most of
// the rebuild.
using FlowSerie = charts::LineChartSerie<int>;
using FlowMinutes = std::shared_ptr<const std::vector<quote::CapitalFlowModel>>;

bool isHalfDay(std::optional<TradeDayType> dayType) { return dayType == TradeDayType::half_day; }

const core::AmountFormatter& amountLabels() {
  static const core::AmountFormatter formatter(core::AmountFormatter::Options{.floatDigits = 2, .keepTailZero = true});
  return formatter;
}

// The area the status view shows on success: the chart with the dashboard over it.
class FundFlowChartArea final : public QWidget {
public:
  explicit FundFlowChartArea(std::function<void()> laidOut) : _laidOut(std::move(laidOut)) {}

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    for (QObject* child : children()) {
      if (auto* chart = qobject_cast<charts::LineChart*>(child)) chart->setGeometry(rect());
    }
    if (_laidOut) _laidOut();
  }

private:
  std::function<void()> _laidOut;
};

}  // namespace

int fundFlowXAxisLength(core::MarketType market, std::optional<TradeDayType> dayType) {
  switch (market) {
    case core::MarketType::hk: return isHalfDay(dayType) ? 150 : 330;
    case core::MarketType::us: return isHalfDay(dayType) ? 210 : 390;
    case core::MarketType::sh:
    case core::MarketType::sz: return 240;
    default: return 330;
  }
}

std::vector<std::pair<int, LabelAlignment>> fundFlowXAxisStops(core::MarketType market,
                                                               std::optional<TradeDayType> dayType) {
  // The first label reads rightwards from the open, the last leftwards from the close.
  switch (market) {
    case core::MarketType::hk:
      if (isHalfDay(dayType)) return {{0, LabelAlignment::bottomRight}, {150, LabelAlignment::bottomLeft}};
      return {{0, LabelAlignment::bottomRight}, {150, LabelAlignment::bottomCenter}, {330, LabelAlignment::bottomLeft}};
    case core::MarketType::us:
      if (isHalfDay(dayType)) return {{0, LabelAlignment::bottomRight}, {210, LabelAlignment::bottomLeft}};
      return {{0, LabelAlignment::bottomRight}, {390, LabelAlignment::bottomLeft}};
    case core::MarketType::sh:
    case core::MarketType::sz:
      return {{0, LabelAlignment::bottomRight}, {120, LabelAlignment::bottomCenter}, {240, LabelAlignment::bottomLeft}};
    default: return {};
  }
}

QString fundFlowXAxisLabel(double x, std::optional<TradeDayType> dayType) {
  const long long v = std::llround(x);
  if (std::isfinite(x) && static_cast<double>(v) == x) {
    switch (v) {
      case 0: return QStringLiteral("9:30");
      case 120: return QStringLiteral("11:30/13:00");
      case 150: return isHalfDay(dayType) ? QStringLiteral("12:00") : QStringLiteral("12:00/13:00");
      case 210: return QStringLiteral("13:00");
      case 240: return QStringLiteral("15:00");
      case 330:
      case 390: return QStringLiteral("16:00");
      default: break;
    }
  }
  return QString::number(static_cast<long long>(x));
}

Range fundFlowYRange(const Range& seriesUnion) {
  Range r = seriesUnion;
  const bool usable = std::isfinite(r.min) && std::isfinite(r.max) && r.min <= r.max;
  if (!usable || (r.min == 0 && r.max == 0)) {
    r = {-1, 1};
  } else if (r.min == r.max) {
    const double a = std::abs(r.min);
    r = {r.min - a, r.max + a};
  }
  return Range::highestBit(Range::centeralScale(r));
}

QDateTime capitalFlowMinute(const quote::CapitalFlowModel& point) {
  if (!point.date || point.date->isEmpty()) return {};
  QDateTime at = QDateTime::fromString(*point.date, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!at.isValid()) at = QDateTime::fromString(*point.date, QStringLiteral("yyyy-MM-dd HH:mm"));
  if (!at.isValid()) return {};
  at.setTime(QTime(at.time().hour(), at.time().minute()));
  return at;
}

bool applyCapitalFlowPush(std::vector<quote::CapitalFlowModel>& points, const quote::CapitalFlowModel& push) {
  const QDateTime minute = capitalFlowMinute(push);
  if (!minute.isValid()) return false;
  if (points.empty()) {
    points.push_back(push);
    return true;
  }
  const QDateTime last = capitalFlowMinute(points.back());
  if (!last.isValid()) return false;
  if (minute > last) {
    points.push_back(push);
    return true;
  }
  if (minute == last) {
    if (points.back() == push) return false;
    points.back() = push;
    return true;
  }
  return false;
}

DashboardAlignment nextDashboardAlignment(DashboardAlignment current, std::optional<qreal> x, qreal width) {
  if (!x) return DashboardAlignment::none;
  const qreal edge = theme::FundFlowChartStyle().edgeDistance;
  if (*x < edge) return DashboardAlignment::topRight;
  if (width - *x < edge) return DashboardAlignment::topLeft;
  return current == DashboardAlignment::none ? DashboardAlignment::topLeft : current;
}

RealtimeFundFlowsChart::RealtimeFundFlowsChart(QString symbol, core::MarketType market, QWidget* parent)
    : QWidget(parent), _symbol(std::move(symbol)), _market(market) {
  quote::CacheManager& cache = quote::CacheManager::shared();
  // Only a security the cache already holds: asking would make it known there.
  if (cache.containsQuote(_symbol)) _points = cache.getCapitalFlowList(_symbol);

  QPointer<RealtimeFundFlowsChart> self(this);
  _area = new FundFlowChartArea([self] {
    if (self) self->placeDashboard(false);
  });
  _chart = new charts::LineChart(chartParams(), _area);
  _chart->installEventFilter(this);
  _dashboard = new FundFlowDashboard(quote::CapitalFlowModel{}, _area);
  _dashboard->hide();
  _slide = new QVariantAnimation(this);
  _slide->setDuration(theme::FundFlowChartStyle().slideMs);
  _slide->setEasingCurve(QEasingCurve::OutCubic);
  connect(_slide, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { _dashboard->move(v.toPoint()); });

  finance::LoadStatusView::Options options;
  options.retry = [self] {
    if (self) async::spawn(self->_reloadData());
  };
  _statusView = new finance::LoadStatusView(_loadStatus, _area, options, this);

  ui::BatchAssetSubscribe::Params params;
  params.assets = QStringList{_symbol};
  params.types = {quote::MessageReqCmd::subscribeCapitalFlow};
  // Decided once it is placed and shown.
  params.isSubscribed = false;
  params.onChanged = [self](const quote::Dispatcher& d) {
    if (!self || d.cmd != quote::MessageRespCmd::capitalFlow) return;
    if (d.symbol.compare(self->symbol(), Qt::CaseInsensitive) != 0) return;
    if (const auto* point = d.payload<quote::CapitalFlowModel>()) self->applyPush(*point);
  };
  params.onConnected = [self] {
    if (self) async::spawn(self->_reloadData());
  };
  _subscribe = new ui::BatchAssetSubscribe(nullptr, std::move(params), this);
  _subscribe->setFixedSize(0, 0);

  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { scheduleRebuild(); });
  async::spawn(_reloadData());
}

RealtimeFundFlowsChart::~RealtimeFundFlowsChart() = default;

void RealtimeFundFlowsChart::setSymbol(QString symbol, core::MarketType market) {
  const bool otherSecurity = symbol != _symbol;
  _market = market;
  if (!otherSecurity) {
    rebuild();
    return;
  }
  // Nothing of the previous security stays on screen or in the list.
  _symbol = std::move(symbol);
  _points.clear();
  _selected.reset();
  _tradeDayType.reset();
  quote::CacheManager& cache = quote::CacheManager::shared();
  if (cache.containsQuote(_symbol)) _points = cache.getCapitalFlowList(_symbol);
  ui::BatchAssetSubscribe::Params params = _subscribe->params();
  params.assets = QStringList{_symbol};
  _subscribe->setParams(std::move(params));
  rebuild();
  async::spawn(_reloadData());
}

QCoro::Task<bool> RealtimeFundFlowsChart::loadData() { return _reloadData(); }

QCoro::Task<bool> RealtimeFundFlowsChart::_reloadData() {
  const async::Alive alive = async::guard(this);
  ++_reloads;
  const std::uint64_t generation = ++_generation;
  if (_points.empty()) setLoadStatus(LoadStatus::loading);
  _pushesWhileLoading.emplace();
  const QString symbol = _symbol;
  QCoro::Task<quote::QuoteResult<std::vector<quote::CapitalFlowModel>>> request =
      quote::CapitalFetchHandler::getCapitalFlow(symbol);
  quote::QuoteResult<std::vector<quote::CapitalFlowModel>> result = co_await std::move(request);
  if (!alive) co_return false;
  // A newer reload (another security, a reconnect) owns the screen.
  if (generation != _generation) co_return result.isSuccess();
  std::vector<quote::CapitalFlowModel> pushed = _pushesWhileLoading.value_or(std::vector<quote::CapitalFlowModel>{});
  _pushesWhileLoading.reset();
  if (!result.isSuccess()) {
    setLoadStatus(LoadStatus::failed);
    co_return false;
  }
  std::vector<quote::CapitalFlowModel> points = std::move(result).success();
  // Minutes pushed while the answer was on its way are at least as new.
  for (const quote::CapitalFlowModel& p : pushed) applyCapitalFlowPush(points, p);
  _points = std::move(points);
  setLoadStatus(LoadStatus::success);
  rebuild();

  QCoro::Task<std::optional<TradeDayType>> dayRequest = TradeCalendar::getTradeDayType(std::nullopt, _market);
  const std::optional<TradeDayType> dayType = co_await std::move(dayRequest);
  if (!alive) co_return true;
  if (generation == _generation && dayType) {
    _tradeDayType = dayType;
    rebuild();
  }
  co_return true;
}

std::vector<quote::CapitalFlowModel> RealtimeFundFlowsChart::drawnPoints() const {
  const std::size_t count = std::min(_points.size(), static_cast<std::size_t>(xAxisLength() + 1));
  return {_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(count)};
}

void RealtimeFundFlowsChart::applyPush(const quote::CapitalFlowModel& point) {
  if (_pushesWhileLoading) _pushesWhileLoading->push_back(point);
  if (!applyCapitalFlowPush(_points, point)) return;
  const std::size_t at = _points.size() - 1;
  _tailFrom = _rebuildPending ? std::min(_tailFrom, at) : at;
  scheduleRebuild(true);
}

charts::LineChartParams RealtimeFundFlowsChart::chartParams() const {
  const theme::FundFlowChartStyle st = theme::FundStyles::of(this).flowChart;
  const std::optional<TradeDayType> dayType = _tradeDayType;
  const int length = xAxisLength();
  charts::LineChartParams p;
  p.style.verticalLine = {st.indicator, st.indicatorWidth};
  p.style.horizontalLine = {st.indicator, st.indicatorWidth};
  p.style.mainAxis = charts::IndicatorMainAxis::vertical;
  p.padding = QMarginsF(0, st.plotPadding, 0, st.plotPadding);

  p.grid.count = st.gridCount;
  const charts::LineStyle gridLine{st.grid, st.axisLineWidth};
  p.grid.style.horizontalLine = gridLine;
  p.grid.style.verticalLine = gridLine;
  p.grid.style.topLine = gridLine;
  p.grid.style.leftLine = gridLine;
  p.grid.style.rightLine = gridLine;
  p.grid.style.background = st.panel;

  const theme::TextStyle labelText{.pixelSize = st.axisLabelPixelSize, .color = st.axisLabel};
  const QMarginsF labelPadding(st.axisLabelPadding, st.axisLabelPadding, st.axisLabelPadding, st.axisLabelPadding);
  p.xAxis.min = 0;
  p.xAxis.max = length;
  p.xAxis.style.line = {st.grid, st.axisLineWidth};
  p.xAxis.style.labelStyle = {labelText, LabelAlignment::bottomCenter, labelPadding};
  const charts::LineChartAxisLabelStyle xLabels = p.xAxis.style.labelStyle;
  const auto stops = fundFlowXAxisStops(_market, dayType);
  p.xAxis.stops = [stops, xLabels] {
    std::vector<charts::LineChartAxisStop> out;
    for (const auto& [x, alignment] : stops) out.push_back({static_cast<double>(x), xLabels.copyWith(alignment)});
    return out;
  };
  p.xAxis.labelFormatter = [dayType](double x) { return fundFlowXAxisLabel(x, dayType); };

  p.yAxis.splitCount = st.ySplitCount;
  p.yAxis.style.line = {Qt::transparent, 0};
  p.yAxis.style.labelStyle = {labelText, LabelAlignment::topRight, labelPadding};
  p.yAxis.rangeAdjuster = fundFlowYRange;
  p.yAxis.labelFormatter = [](double v) { return amountLabels().format(v); };

  const FlowMinutes minutes = std::make_shared<const std::vector<quote::CapitalFlowModel>>(drawnPoints());
  std::vector<int> indices(minutes->size());
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
  const auto index = [](const int&, int i) { return static_cast<double>(i); };
  using Value = std::optional<double> quote::CapitalFlowModel::*;
  const Value values[] = {&quote::CapitalFlowModel::totalFunds, &quote::CapitalFlowModel::capitalLargeFunds,
                          &quote::CapitalFlowModel::capitalBigFunds, &quote::CapitalFlowModel::capitalMidFunds,
                          &quote::CapitalFlowModel::capitalSmallFunds};
  // The five lines' points in one pass over the minutes, what the callbacks
  // below give one point at a time.
  std::vector<QPointF> points[5];
  for (auto& line : points) line.reserve(minutes->size());
  for (std::size_t i = 0; i < minutes->size(); ++i) {
    const quote::CapitalFlowModel& m = (*minutes)[i];
    for (std::size_t s = 0; s < 5; ++s) points[s].emplace_back(static_cast<double>(i), (m.*values[s]).value_or(0));
  }
  QPointer<RealtimeFundFlowsChart> self(const_cast<RealtimeFundFlowsChart*>(this));
  for (std::size_t s = 0; s < 5; ++s) {
    const Value member = values[s];
    FlowSerie::Params serie{.style = {.line = {st.series[s], 1}},
                            .data = indices,
                            .xValue = index,
                            .yValue = [minutes, member](const int& i, int) {
                              return ((*minutes)[static_cast<std::size_t>(i)].*member).value_or(0);
                            },
                            .onSelected = {},
                            .points = std::move(points[s])};
    // Only the total line takes part in the cross-hair's snapping.
    if (s == 0) {
      serie.onSelected = [self, minutes](const int& i) {
        if (!self) return;
        const quote::CapitalFlowModel& m = (*minutes)[static_cast<std::size_t>(i)];
        self->_selected = m;
        self->_dashboard->setModel(m);
        self->placeDashboard(false);
      };
    }
    p.series.push_back(FlowSerie::make(std::move(serie)));
  }

  const charts::AttachmentStyle attachment{
      .textStyle = {.pixelSize = st.axisLabelPixelSize, .weight = st.attachmentWeight},
      .padding = QMarginsF(st.attachmentPadding, 0, st.attachmentPadding, 0)};
  // The value sits on the side away from the dashboard.
  const charts::AttachmentAlignment valueSide = _alignment == DashboardAlignment::topRight
                                                    ? charts::AttachmentAlignment::left
                                                    : charts::AttachmentAlignment::right;
  p.attachments.push_back({.style = attachment,
                           .position = {valueSide},
                           .builder = [](QPointF at) { return std::optional<QString>(amountLabels().format(at.y())); }});
  p.attachments.push_back({.style = attachment,
                           .position = {charts::AttachmentAlignment::bottom},
                           .builder = [minutes](QPointF at) -> std::optional<QString> {
                             const long long i = std::llround(at.x());
                             if (!std::isfinite(at.x()) || i < 0 || i >= static_cast<long long>(minutes->size())) {
                               return std::nullopt;
                             }
                             const QDateTime minute = capitalFlowMinute((*minutes)[static_cast<std::size_t>(i)]);
                             if (!minute.isValid()) return std::nullopt;
                             return minute.toString(QStringLiteral("HH:mm"));
                           }});
  p.onPositionUpdated = [self](std::optional<QPointF> position, QSizeF size) {
    if (self) self->positionUpdated(position, size);
  };
  return p;
}

void RealtimeFundFlowsChart::positionUpdated(std::optional<QPointF> position, QSizeF size) {
  const DashboardAlignment before = _alignment;
  _alignment = nextDashboardAlignment(_alignment, position ? std::optional<qreal>(position->x()) : std::nullopt,
                                      size.width());
  if (!position) _selected.reset();
  if (_alignment == before) return;
  // A change of corner moves the value box to the other side.
  _chart->setParams(chartParams());
  placeDashboard(before != DashboardAlignment::none && _alignment != DashboardAlignment::none);
}

void RealtimeFundFlowsChart::placeDashboard(bool animate) {
  if (_alignment == DashboardAlignment::none || !_selected) {
    _slide->stop();
    _dashboard->hide();
    return;
  }
  const theme::FundFlowChartStyle st = theme::FundStyles::of(this).flowChart;
  _dashboard->resize(_dashboard->sizeHint());
  const int x = _alignment == DashboardAlignment::topLeft ? 0 : std::max(0, _area->width() - _dashboard->width());
  const QPoint target(x, static_cast<int>(st.plotPadding));
  const bool wasHidden = _dashboard->isHidden();
  _dashboard->show();
  _dashboard->raise();
  if (animate && !wasHidden && _dashboard->pos() != target) {
    _slide->stop();
    _slide->setStartValue(_dashboard->pos());
    _slide->setEndValue(target);
    _slide->start();
  } else if (_slide->state() != QAbstractAnimation::Running || _slide->endValue().toPoint() != target) {
    _slide->stop();
    _dashboard->move(target);
  }
}

void RealtimeFundFlowsChart::scheduleRebuild(bool tail) {
  // Pushes and theme changes within one frame make one new chart.
  if (!tail) _fullRebuildPending = true;
  if (_rebuildPending) return;
  _rebuildPending = true;
  if (!_frame) {
    _frame = std::make_unique<frame::Ticker>(frame::FrameClock::of(this), [this](std::chrono::milliseconds) {
      _frame->stop();
      if (!_rebuildPending) return;
      if (_fullRebuildPending || _points.empty()) {
        rebuild();
        return;
      }
      _rebuildPending = false;
      ++_rebuilds;
      // Pushes change the newest minute or add one after it.
      _chart->setParams(chartParams(), _tailFrom);
    });
  }
  _frame->start();
}

void RealtimeFundFlowsChart::rebuild() {
  _rebuildPending = false;
  _fullRebuildPending = false;
  if (_frame) _frame->stop();
  ++_rebuilds;
  _chart->setParams(chartParams());
}

void RealtimeFundFlowsChart::setLoadStatus(LoadStatus status) {
  if (status == _loadStatus) return;
  _loadStatus = status;
  _statusView->setStatus(status);
}

QSize RealtimeFundFlowsChart::sizeHint() const {
  return {320, static_cast<int>(theme::FundFlowChartStyle().chartHeight)};
}

void RealtimeFundFlowsChart::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _statusView->setGeometry(rect());
}

bool RealtimeFundFlowsChart::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ParentChange || type == QEvent::Show || type == QEvent::Hide) {
    quotes::BuildContextExtension::applySubscribeFlag(this, _subscribe, _watchedFlag);
    followVisibility();
  }
  return QWidget::event(event);
}

bool RealtimeFundFlowsChart::eventFilter(QObject* watched, QEvent* event) {
  if (watched != _chart || _forwardingPointer) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::MouseMove) {
    const auto* move = static_cast<QMouseEvent*>(event);
    if (move->buttons() & Qt::LeftButton) {
      _pendingPointer = move->position();
      if (!_pointerFrame) {
        _pointerFrame = std::make_unique<frame::Ticker>(frame::FrameClock::of(this), [this](std::chrono::milliseconds) {
          _pointerFrame->stop();
          flushPointer();
        });
      }
      if (!_pointerFrame->isActive()) _pointerFrame->start();
      return true;
    }
  } else if (event->type() == QEvent::MouseButtonRelease) {
    // The release lands where the last move left the cross-hair.
    flushPointer();
  }
  return QWidget::eventFilter(watched, event);
}

void RealtimeFundFlowsChart::flushPointer() {
  if (!_pendingPointer) return;
  const QPointF at = *_pendingPointer;
  _pendingPointer.reset();
  if (_pointerFrame) _pointerFrame->stop();
  QMouseEvent move(QEvent::MouseMove, at, _chart->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  _forwardingPointer = true;
  QCoreApplication::sendEvent(_chart, &move);
  _forwardingPointer = false;
}

void RealtimeFundFlowsChart::followVisibility() {
  ui::InheritedVisibility* flag = ui::InheritedVisibility::of(this);
  if (flag == _visibilityFlag) return;
  if (_visibilityFlag) disconnect(_visibilityFlag, nullptr, this, nullptr);
  _visibilityFlag = flag;
  _lastVisible.reset();
  if (!flag) return;
  _lastVisible = flag->visible();
  connect(flag, &ui::InheritedVisibility::changed, this, [this](bool visible) {
    // Back on screen after being hidden: what was missed is fetched again.
    const bool reload = visible && _lastVisible == false;
    _lastVisible = visible;
    if (reload) async::spawn(_reloadData());
  });
}

}  // namespace qorvi::module::handicap
