// The tabbed hot-rank card of the Hong Kong tab: one tab per configured hot
// ranking, each page a column header over a RankListView of the ten rows the
// tab model holds for that tab id. Only the tab on show holds rows (and
// quote registrations). Choosing a tab asks the model for its ranking; a new
// configuration rebuilds the tabs (the replaced controller goes with them)
// and asks again 200 ms later.
#pragma once

#include "app/module/_main/pages/market/hot_stock.h"
#include "app/providers/dynamic_config/app_config_records.h"
#include "clock/timer.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QStackedWidget;

namespace qorvi::clock {
class Clock;
}
namespace qorvi::ui {
class CustomTabBar;
class TabController;
}  // namespace qorvi::ui

namespace qorvi::module::main2::market {

class ListHeader;
class RankListView;
class StockHKModel;

class CustomRankListTab final : public QWidget {
  Q_OBJECT

public:
  // `clock` null: the default clock (the delayed fetch after a new configuration).
  CustomRankListTab(StockHKModel& model, QList<providers::TabConfig> tabs, QWidget* parent = nullptr, clock::Clock* clock = nullptr);
  ~CustomRankListTab() override;

  // The card rebuilt with a configuration; the built-in list handed in again
  // changes nothing.
  void setTabs(QList<providers::TabConfig> tabs);

  [[nodiscard]] const QList<providers::TabConfig>& tabs() const { return _tabs; }
  [[nodiscard]] ui::TabController* tabController() const { return _controller.get(); }
  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabBar; }
  [[nodiscard]] RankListView* listOf(int index) const;
  [[nodiscard]] ListHeader* headerOf(int index) const;

  // The ranked column's title: "涨幅", "跌幅", else the tab title without one trailing "榜".
  [[nodiscard]] static QString columnTitle(const providers::TabConfig& tab);
  // Opens the all-HK-stocks list sorted like the tab.
  static void openMore(const QString& tabId);

  [[nodiscard]] QSize sizeHint() const override;

private:
  void initTabController();
  void handleTabChange();
  void syncPages();

  StockHKModel& _model;
  clock::Clock* _clock;
  QList<providers::TabConfig> _tabs;
  std::unique_ptr<ui::TabController> _controller;
  ui::CustomTabBar* _tabBar = nullptr;
  QWidget* _strip = nullptr;
  QStackedWidget* _stack = nullptr;
  struct Page {
    QString tabId;
    QPointer<QWidget> page;
    QPointer<ListHeader> header;
    QPointer<RankListView> list;
    std::optional<std::vector<HotStock>> shownRows;
    bool shownLoading = false;
  };
  std::vector<Page> _pages;
  clock::Timer _refetch;
  int _lastFetched = -1;
};

}  // namespace qorvi::module::main2::market
