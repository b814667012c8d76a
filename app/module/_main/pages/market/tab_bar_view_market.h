// The three market tabs (Hong Kong, Stock Connect, US) of the market page,
// above the price notice of the selected tab's market.
//
// The tab bar is the page's on-screen sign: when the visibility watcher finds
// it fully visible, the page's observers are registered again and the market
// model hears "visible"; fully hidden (another bottom tab, a covering window,
// a minimised window), every observer's registration is withdrawn and the
// model hears "hidden". The tabs refresh themselves from the model.
#pragma once

#include "app/core/enums/market_enums.h"
#include "frame/visibility_watcher.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi::ui {
class CustomTabBar;
class TabBarView;
class TabController;
}  // namespace qorvi::ui
namespace qorvi::module::quotes {
class BasicMarketPriceNotice;
}

namespace qorvi::module::main2::market {

class TabBarViewMarket final : public QWidget {
  Q_OBJECT

public:
  using TabFactory = std::function<QWidget*(QWidget* parent)>;

  explicit TabBarViewMarket(QWidget* parent = nullptr);

  // The page of a market tab (0 Hong Kong, 1 Stock Connect, 2 US) for every
  // market page built from now on; the module registers them with its
  // routes. A tab without a page shows "coming soon".
  static void registerTab(int index, TabFactory factory);
  ~TabBarViewMarket() override;

  // The market of the price notice for a tab: hk, sz, us.
  [[nodiscard]] static core::MarketType noticeMarket(int tabIndex);
  // The click statistics of a tab (0 Hong Kong, 1 Stock Connect, 2 US).
  static void doTrack(int index);

  [[nodiscard]] int currentIndex() const { return _currentIndex; }
  [[nodiscard]] ui::TabController* tabController() const { return _tabController; }
  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabBar; }
  [[nodiscard]] QWidget* tabBarArea() const { return _barArea; }
  [[nodiscard]] ui::TabBarView* tabView() const { return _tabView; }
  [[nodiscard]] quotes::BasicMarketPriceNotice* notice() const { return _notice; }

  // What the tab bar's visibility report does.
  void onTabBarVisibility(bool visible);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QWidget* buildTab(int index, QWidget* parent);
  void fetchNotice();
  void updateNotice();

  int _currentIndex = 0;
  ui::TabController* _tabController = nullptr;  // a child
  QWidget* _barArea = nullptr;
  ui::CustomTabBar* _tabBar = nullptr;
  ui::TabBarView* _tabView = nullptr;
  quotes::BasicMarketPriceNotice* _notice = nullptr;
  frame::VisibilityWatcher::Handle _barWatch;
  int _lifecycleObserver = 0;
};

}  // namespace qorvi::module::main2::market
