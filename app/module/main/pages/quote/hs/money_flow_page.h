// The money-flow block's body: the northbound and southbound tabs with the
// update date of the direction shown, and per direction the funds overview
// row and the net-inflow chart with its four period buttons. Everything is
// read from the block's MoneyFlowViewModel; a tab change moves the view
// model's money-flow direction.
#pragma once

#include "app/module/utils/market/hsg/widget/money_flow.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class QStackedWidget;

namespace qorvi::ui {
class CustomTabBar;
class OverlayOnFlow;
class TabController;
}  // namespace qorvi::ui

namespace qorvi::module::finance {
class MixChart;
}

namespace qorvi::module::main {

class MoneyFlowViewModel;
using market::hsg::FlowType;

// The funds overview row of a direction: "资产实时概览" and its three figures
// in a tinted box; northbound with the question mark that explains them.
class AssetsOverview final : public QWidget {
  Q_OBJECT

public:
  AssetsOverview(MoneyFlowViewModel& model, FlowType flowType, QWidget* parent = nullptr);

  [[nodiscard]] const std::array<market::hsg::AssetsOverviewInfoItem, 3>& items() const { return _items.items(); }
  // The tinted box, centred and at most 560 wide.
  [[nodiscard]] QRectF boxRect() const;
  // Null southbound.
  [[nodiscard]] ui::OverlayOnFlow* tip() const { return _tip; }
  [[nodiscard]] QSize sizeHint() const override;

  // The question mark's text: the tips' title, an empty line, their content.
  [[nodiscard]] static QString tipText();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void sync(bool force);
  [[nodiscard]] qreal contentLeft() const;

  QPointer<MoneyFlowViewModel> _model;
  FlowType _flowType;
  market::hsg::AssetsOverviewItems _items;
  ui::OverlayOnFlow* _tip = nullptr;
};

// The period buttons and the net-inflow chart of a direction. Northbound
// starts on "日K", southbound on "分时".
class NetInChart final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kPeriods = market::hsg::kNetInPeriods;

  NetInChart(MoneyFlowViewModel& model, FlowType flowType, QWidget* parent = nullptr);

  [[nodiscard]] int selectedIndex() const { return _selectedIndex; }
  // A tap on period button `index`: shows that series and reloads it.
  void select(int index);
  [[nodiscard]] QRectF buttonRect(int index) const;
  [[nodiscard]] finance::MixChart* chart() const { return _chart; }
  // The chart's parameters for the space it has.
  [[nodiscard]] finance::MixChartParams chartParams() const;

  // Value rows and the painted height for a chart space of `available` px.
  [[nodiscard]] static int valueRows(int available);
  [[nodiscard]] static int chartHeight(int available);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void sync(bool force);
  [[nodiscard]] int chartSpace() const;

  QPointer<MoneyFlowViewModel> _model;
  FlowType _flowType;
  int _selectedIndex;
  market::hsg::NetInShown _shown;
  finance::MixChart* _chart = nullptr;
};

// One direction's tab: the overview row above the chart.
class MoneyFlowWidget final : public QWidget {
  Q_OBJECT

public:
  MoneyFlowWidget(MoneyFlowViewModel& model, FlowType flowType, QWidget* parent = nullptr);

  [[nodiscard]] AssetsOverview* overview() const { return _overview; }
  [[nodiscard]] NetInChart* netInChart() const { return _chart; }

private:
  AssetsOverview* _overview;
  NetInChart* _chart;
};

class MoneyFlowPage final : public QWidget {
  Q_OBJECT

public:
  explicit MoneyFlowPage(MoneyFlowViewModel& model, QWidget* parent = nullptr);
  ~MoneyFlowPage() override;

  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabBar; }
  [[nodiscard]] ui::TabController* tabController() const { return _controller.get(); }
  [[nodiscard]] MoneyFlowWidget* flow(FlowType flowType) const { return _flows[std::size_t(flowType)]; }
  // "更新：yyyy-MM-dd" of the direction shown, "更新：--" without a date.
  [[nodiscard]] QString dateText() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPointer<MoneyFlowViewModel> _model;
  std::unique_ptr<ui::TabController> _controller;
  ui::CustomTabBar* _tabBar = nullptr;
  QStackedWidget* _pages = nullptr;
  std::array<MoneyFlowWidget*, 2> _flows{};
  QString _shownDate;
};

}  // namespace qorvi::module::main
