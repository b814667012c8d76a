// The live intraday sparkline of one security: starts from the series the
// quote service delivered (MiniTimeSharingModel), follows the five-minute
// K-line pushes while it is on screen, and draws with MiniChart. How many
// points fill the width comes from the market and whether the day is a half
// trading day.
//
// The subscription is held through ui::RawSubscribe while the chart is fully
// visible (VisibilityWatcher: onFocusGained / onFocusLost) and dropped while
// it is hidden. A list showing many rows paints MiniSeries with
// MiniChartCellPainter instead and holds one subscription for the rows in view.
#pragma once

#include "app/module/utils/base/trade_calendar.h"
#include "app/module/utils/charts/mini_chart/mini_series.h"
#include "app/quote/message/dispatcher.h"
#include "app/quote/socket/subscriber.h"
#include "frame/visibility_watcher.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::ui {
class RawSubscribe;
}

namespace qorvi::charts {

class MiniChart;

class TimeSharingChart final : public QWidget {
  Q_OBJECT

public:
  // The kind of trading day `date` falls on (the latest trading day when
  // none); nothing when unknown. TradeCalendar::getTradeDayType by default.
  using TradeDayFetch = std::function<QCoro::Task<std::optional<module::TradeDayType>>(std::optional<QDateTime>,
                                                                                         core::MarketType)>;

  struct Params {
    std::shared_ptr<const quote::MiniTimeSharingModel> model;
    double width = 50;
    double height = 30;
    QColor color;
    // Kept for the caller; the chart itself never calls it.
    std::function<void()> onTap;
    TradeDayFetch fetchTradeDay;
  };

  explicit TimeSharingChart(Params params, QWidget* parent = nullptr);
  ~TimeSharingChart() override;

  // Rebuilt with new parameters; a different model object takes its points,
  // subscribes afresh and asks for the kind of trading day again.
  void setParams(Params params);
  [[nodiscard]] const Params& params() const { return _params; }

  // One K-line subscriber for the symbol: five-minute bars.
  [[nodiscard]] std::vector<quote::Subscriber> subscribeContent() const;
  // Drops any subscription and makes it afresh (when on screen).
  void _initSubscribe();
  void onFocusGained();
  void onFocusLost();
  // The quote service's push callback: K-line pushes go to _update.
  void onQuoteChanged(const quote::Dispatcher& dispatcher);
  void _update(const quote::KlineModel& model);
  [[nodiscard]] static int getPointCount(core::MarketType market, bool halfDay) {
    return MiniSeries::getPointCount(market, halfDay);
  }
  void _fetchTradeDay();

  [[nodiscard]] const QString& symbol() const { return _series.symbol(); }
  [[nodiscard]] std::optional<double> preClose() const { return _series.preClose(); }
  [[nodiscard]] const std::vector<DataModel>& points() const { return *_series.points(); }
  [[nodiscard]] int pointCount() const { return _series.pointCount(); }
  [[nodiscard]] bool isSubscribed() const;
  [[nodiscard]] MiniChart* miniChart() const { return _chart; }
  // State refreshes so far (a push that changed the points, a new point count).
  [[nodiscard]] int refreshCount() const { return _refreshes; }

Q_SIGNALS:
  // After the trading-day answer set the point count.
  void pointCountKnown(int pointCount);

private:
  void takeModel();
  void refresh();
  void setSubscribed(bool on);
  [[nodiscard]] QCoro::Task<void> fetchTradeDay(quint64 generation);

  Params _params;
  MiniSeries _series;
  ui::RawSubscribe* _host = nullptr;
  QPointer<MiniChart> _chart;
  frame::VisibilityWatcher::Handle _visibility;
  bool _visible = false;
  quint64 _generation = 0;
  int _refreshes = 0;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qorvi::charts
