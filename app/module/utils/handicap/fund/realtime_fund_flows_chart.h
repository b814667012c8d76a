// The day's net fund flow of one security, minute by minute: the total and the
// four order-size classes as five lines over the market's trading day (the x
// axis spans the day whatever has traded so far, shorter on a half day).
// Loaded over HTTP, then followed by capital-flow pushes (a push of the last
// minute replaces it, a later one appends); reloaded when the quote socket
// reconnects and when the region it sits in becomes visible again. Pressing
// and dragging shows the cross-hair, the value and time under it and a
// dashboard of the minute in the top corner away from the pointer.
#pragma once

#include "app/core/base/loadable_mixin.h"
#include "app/core/enums/market_enums.h"
#include "app/module/utils/base/load_status_view.h"
#include "app/module/utils/base/trade_calendar.h"
#include "app/module/utils/charts/line_chart/line_chart.h"
#include "app/quote/models/capital_models.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QVariantAnimation;

namespace qorvi::frame {
class Ticker;
}

namespace qorvi::ui {
class BatchAssetSubscribe;
}

namespace qorvi::module::handicap {

using finance::LoadStatus;

class FundFlowDashboard;

// The last x value of the trading day (minutes from the open).
[[nodiscard]] int fundFlowXAxisLength(core::MarketType market, std::optional<TradeDayType> dayType);
// The x values that carry labels, with where the label sits against its stop.
[[nodiscard]] std::vector<std::pair<int, charts::LabelAlignment>> fundFlowXAxisStops(
    core::MarketType market, std::optional<TradeDayType> dayType);
// The label of x value `x`: the session times at the stops, else the integer text.
[[nodiscard]] QString fundFlowXAxisLabel(double x, std::optional<TradeDayType> dayType);
// The y axis over the union of the series' ranges: widened by a fifth around
// its centre and rounded outward. An empty or all-zero union is taken as
// [-1, 1] first (at the open every line is flat at 0), and a single value v
// as [v - |v|, v + |v|], so the axis always has a finite, non-empty range.
[[nodiscard]] charts::Range fundFlowYRange(const charts::Range& seriesUnion);
// The minute of a point's date ("yyyy-MM-dd HH:mm:ss", or without seconds);
// invalid when there is none or it cannot be read.
[[nodiscard]] QDateTime capitalFlowMinute(const quote::CapitalFlowModel& point);
// A pushed minute into `points`: the same minute as the last replaces it, a
// later one is appended, an earlier one or one without a readable date is
// ignored; into an empty list it is appended. True when `points` changed.
bool applyCapitalFlowPush(std::vector<quote::CapitalFlowModel>& points, const quote::CapitalFlowModel& push);

enum class DashboardAlignment { none, topLeft, topRight };
// Where the dashboard goes for a pointer at `x` in a plot `width` wide (none
// when the press ended).
[[nodiscard]] DashboardAlignment nextDashboardAlignment(DashboardAlignment current, std::optional<qreal> x,
                                                        qreal width);

class RealtimeFundFlowsChart final : public QWidget, public base::LoadableMixin {
  Q_OBJECT

public:
  RealtimeFundFlowsChart(QString symbol, core::MarketType market, QWidget* parent = nullptr);
  ~RealtimeFundFlowsChart() override;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] core::MarketType market() const { return _market; }
  // Another security reloads; another market only redraws the axis.
  void setSymbol(QString symbol, core::MarketType market);

  // The loadable child's reload: today's minutes, then the day type.
  QCoro::Task<bool> loadData() override;

  [[nodiscard]] const std::vector<quote::CapitalFlowModel>& points() const { return _points; }
  // The minutes drawn: the first L + 1 of the list.
  [[nodiscard]] std::vector<quote::CapitalFlowModel> drawnPoints() const;
  [[nodiscard]] LoadStatus loadStatus() const { return _loadStatus; }
  [[nodiscard]] std::optional<TradeDayType> tradeDayType() const { return _tradeDayType; }
  [[nodiscard]] int xAxisLength() const { return fundFlowXAxisLength(_market, _tradeDayType); }
  [[nodiscard]] DashboardAlignment dashboardAlignment() const { return _alignment; }
  [[nodiscard]] const std::optional<quote::CapitalFlowModel>& selected() const { return _selected; }
  [[nodiscard]] charts::LineChart* chart() const { return _chart; }
  [[nodiscard]] FundFlowDashboard* dashboard() const { return _dashboard; }
  [[nodiscard]] finance::LoadStatusView* statusView() const { return _statusView; }
  [[nodiscard]] ui::BatchAssetSubscribe* subscription() const { return _subscribe; }
  // The chart's parameters for the current state and theme.
  [[nodiscard]] charts::LineChartParams chartParams() const;
  // Reloads started since creation (creation's own included).
  [[nodiscard]] int reloadCount() const { return _reloads; }
  // New charts built since creation: pushes within one turn of the loop make one.
  [[nodiscard]] int rebuildCount() const { return _rebuilds; }

  // A pushed minute (the subscription hands each push here).
  void applyPush(const quote::CapitalFlowModel& point);

  [[nodiscard]] QSize sizeHint() const override;

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QCoro::Task<bool> _reloadData();
  void setLoadStatus(LoadStatus status);
  // `tail`: only the newest minute changed (a push), so the chart paints
  // again only right of the minute before it.
  void scheduleRebuild(bool tail = false);
  void rebuild();
  void positionUpdated(std::optional<QPointF> position, QSizeF size);
  void placeDashboard(bool animate);
  void followVisibility();
  // Hands the chart the latest drag position once a frame.
  void flushPointer();

  QString _symbol;
  core::MarketType _market;
  std::vector<quote::CapitalFlowModel> _points;
  DashboardAlignment _alignment = DashboardAlignment::none;
  std::optional<quote::CapitalFlowModel> _selected;
  std::optional<TradeDayType> _tradeDayType;
  LoadStatus _loadStatus = LoadStatus::loading;
  std::uint64_t _generation = 0;
  // Pushes that came while a reload was out; applied over its answer.
  std::optional<std::vector<quote::CapitalFlowModel>> _pushesWhileLoading;
  bool _rebuildPending = false;
  // The pending rebuild changes more than the newest minute.
  bool _fullRebuildPending = false;
  // The oldest minute the pending pushes changed.
  std::size_t _tailFrom = 0;
  // Pushes and theme changes wait for the window's next frame: one new chart a frame.
  std::unique_ptr<frame::Ticker> _frame;
  // A drag faster than the frames: only its latest position reaches the chart.
  std::unique_ptr<frame::Ticker> _pointerFrame;
  std::optional<QPointF> _pendingPointer;
  bool _forwardingPointer = false;
  int _reloads = 0;
  int _rebuilds = 0;

  QWidget* _area = nullptr;
  charts::LineChart* _chart = nullptr;
  FundFlowDashboard* _dashboard = nullptr;
  QVariantAnimation* _slide = nullptr;
  finance::LoadStatusView* _statusView = nullptr;
  ui::BatchAssetSubscribe* _subscribe = nullptr;
  QPointer<QObject> _watchedFlag;
  QPointer<QObject> _visibilityFlag;
  std::optional<bool> _lastVisible;
};

}  // namespace qorvi::module::handicap
