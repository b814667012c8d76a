// The Stock Connect money-flow card: a title with the update date of the
// selected direction, a northbound/southbound tab bar and one page per
// direction with its three figures and a chart of net inflow against the
// destination market's index (intraday, daily, weekly, monthly). Everything
// comes from MarketHSGConnectionVM; a tab change selects the money-flow
// direction there. AssetsOverviewInfo is the three labelled figures of a
// direction, also shown by the quote centre's money-flow page.
#pragma once

#include "app/module/utils/finance/charts/mix_chart_data.h"
#include "app/module/utils/market/hsg/funds_overview.h"
#include "app/module/utils/market/hsg/hsg_enums.h"
#include "app/module/utils/market/hsg/market_hsg_connection_vm.h"
#include "utils/enum_support.h"

#include <QColor>
#include <QPointer>
#include <QStaticText>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

namespace qorvi::ui {
class CustomTabBar;
class TabController;
}  // namespace qorvi::ui

namespace qorvi::module::finance {
class MixChart;
}

class QStackedWidget;

namespace qorvi::module::market::hsg {

// north: money into Shanghai and Shenzhen shares (NB); south: into Hong Kong
// shares (SB).
QORVI_ENUM(FlowType, north, south);

namespace FlowTypeHelper {
// "北向" / "南向".
[[nodiscard]] QString title(FlowType type);
// #5A86DC / #BC935C at 6 %.
[[nodiscard]] QColor backgroundColor(FlowType type);
[[nodiscard]] Direction direction(FlowType type);
}  // namespace FlowTypeHelper

struct AssetsOverviewInfoItem {
  QString label;
  QString value;
  QColor color;
};

// The three figures of a direction. Northbound: the turnover and the two
// quotas ("额度充足" for an untouched quota of 52,000,000,000), "--" without
// an overview; southbound: net buying, net inflow and the remaining quota, 0
// without an overview.
class AssetsOverviewInfo final {
public:
  static constexpr double kFullQuota = 52'000'000'000.0;

  AssetsOverviewInfo(const QWidget* context, FlowType flowType, const std::optional<FundsOverview>& overview);

  AssetsOverviewInfoItem item1;
  AssetsOverviewInfoItem item2;
  AssetsOverviewInfoItem item3;
};

// The funds overview of a direction in the store.
[[nodiscard]] const std::optional<FundsOverview>& fundsOverviewOf(const MarketHSGConnectionStore& store, FlowType flowType);

// The three figures an overview box shows, rebuilt only when the overview
// changed or on `force` (a theme change recolours them).
class AssetsOverviewItems final {
public:
  // Whether the figures changed.
  bool refresh(const QWidget* context, FlowType flowType, const std::optional<FundsOverview>& overview, bool force);
  [[nodiscard]] const std::array<AssetsOverviewInfoItem, 3>& items() const { return _items; }

private:
  std::optional<FundsOverview> _shown;
  bool _built = false;
  std::array<AssetsOverviewInfoItem, 3> _items;
};

// "更新：yyyy-MM-dd" of the money-flow direction selected, "更新：--" without a
// date.
[[nodiscard]] QString moneyFlowDateText(const MarketHSGConnectionStore& store);

// The net-inflow chart's period buttons: 0 intraday, 1 day, 2 week, 3 month.
inline constexpr int kNetInPeriods = 4;
[[nodiscard]] Period netInPeriod(int index);
// "分时" / "日K" / "周K" / "月K".
[[nodiscard]] QString netInPeriodTitle(int index);
// Reloads the series of period `index` of a direction; the store notifies
// when it lands and the chart follows from there.
void loadNetInPeriod(MarketHSGConnectionVM& vm, FlowType flowType, int index);

// The period button whose rect (from `rectOf(index)`) holds `pos`, -1 for none.
template <class RectOf>
[[nodiscard]] int netInButtonAt(const QPointF& pos, const RectOf& rectOf) {
  for (int i = 0; i < kNetInPeriods; ++i) {
    if (rectOf(i).contains(pos)) return i;
  }
  return -1;
}

// What a net-inflow chart last showed: a new series revision, period, trade
// day type or chart space asks for new chart parameters.
struct NetInShown {
  int revision = -1;
  int index = -1;
  int space = -1;
  std::optional<TradeDayType> dayType;

  // Records the state and says whether it differs from the one shown.
  bool take(int newRevision, int newIndex, TradeDayType newDayType, int newSpace, bool force);
};

// The x label at `index` of `n` items: the first and the last always; the
// intraday middle one ("11:30/13:00" NB, "12:00/13:00" SB) unless a half day;
// the periods' thirds.
[[nodiscard]] QString netInXLabel(FlowType flowType, bool intraday, bool halfDay, const QString& label, int index, int n);

// The chart of a direction for period `selectedIndex` (0 intraday, 1 day,
// 2 week, 3 month).
[[nodiscard]] finance::MixChartParams netInChartParams(const QWidget* context, FlowType flowType, int selectedIndex,
                                                       ChartItems data, TradeDayType southTradeDayType);

// The figures box of a direction, rebuilt when its overview changes.
class AssetsOverviewBox final : public QWidget {
  Q_OBJECT

public:
  AssetsOverviewBox(MarketHSGConnectionVM& vm, FlowType flowType, QWidget* parent = nullptr);

  [[nodiscard]] const std::array<AssetsOverviewInfoItem, 3>& items() const { return _items.items(); }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void sync(bool force);

  QPointer<MarketHSGConnectionVM> _vm;
  FlowType _flowType;
  AssetsOverviewItems _items;
};

// The chart block: title, the four period buttons and the chart.
class NetInChart final : public QWidget {
  Q_OBJECT

public:
  NetInChart(MarketHSGConnectionVM& vm, FlowType flowType, QWidget* parent = nullptr);

  [[nodiscard]] int selectedIndex() const { return _selectedIndex; }
  // A tap on period button `index`.
  void select(int index);
  [[nodiscard]] QRectF buttonRect(int index) const;
  [[nodiscard]] finance::MixChart* chart() const { return _chart; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void sync(bool force);
  [[nodiscard]] qreal chartTop() const;

  QPointer<MarketHSGConnectionVM> _vm;
  FlowType _flowType;
  int _selectedIndex = 0;
  NetInShown _shown;
  finance::MixChart* _chart = nullptr;
};

class MoneyFlowWidget final : public QWidget {
  Q_OBJECT

public:
  MoneyFlowWidget(MarketHSGConnectionVM& vm, FlowType flowType, QWidget* parent = nullptr);

  [[nodiscard]] AssetsOverviewBox* overview() const { return _overview; }
  [[nodiscard]] NetInChart* netInChart() const { return _chart; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  AssetsOverviewBox* _overview;
  NetInChart* _chart;
};

class MoneyFlowContainer final : public QWidget {
  Q_OBJECT

public:
  explicit MoneyFlowContainer(MarketHSGConnectionVM& vm, QWidget* parent = nullptr);
  ~MoneyFlowContainer() override;

  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabBar; }
  [[nodiscard]] ui::TabController* tabController() const { return _controller.get(); }
  [[nodiscard]] MoneyFlowWidget* page(FlowType flowType) const;
  // The header's date text ("更新：yyyy-MM-dd" or with "--").
  [[nodiscard]] QString dateText() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPointer<MarketHSGConnectionVM> _vm;
  std::unique_ptr<ui::TabController> _controller;
  ui::CustomTabBar* _tabBar = nullptr;
  QStackedWidget* _pages = nullptr;
  std::array<MoneyFlowWidget*, 2> _flows{};
  int _lastIndex = 0;
};

}  // namespace qorvi::module::market::hsg
