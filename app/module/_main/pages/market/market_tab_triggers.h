// What makes a page of the market tab load again, watched in one place for
// every page: its own inner tab chosen after another, the bottom tab switched
// to the market, and the market page becoming visible while this page's tab
// shows. The page's ancestors give the inner tab controller; the providers
// above it the bottom tabs and the market page's visibility.
#pragma once

#include <QPointer>
#include <functional>

class QWidget;

namespace qorvi::ui {
class TabController;
}
namespace qorvi::providers {
class MainTabsManager;
}
namespace qorvi::module::market {
class MarketModel;
}

namespace qorvi::module::main2::market {

class MarketTabTriggers final {
public:
  struct Callbacks {
    std::function<void()> tabChosen;      // this page's inner tab, after another one
    std::function<void()> enteredMarket;  // the bottom tab switched to the market
    std::function<void()> marketShown;    // the market page shown while this tab is current
  };

  // `tabIndex`: the page's place among the market page's inner tabs.
  MarketTabTriggers(QWidget* page, int tabIndex) : _page(page), _tabIndex(tabIndex) {}

  // Looks up the controller and providers and starts watching.
  void listen(Callbacks callbacks);
  // The inner tab shown; the page's own without a market page above it.
  [[nodiscard]] int innerTabIndex() const;
  // Whether the bottom tab shows the market.
  [[nodiscard]] bool marketTabShowing() const;

private:
  QWidget* _page;
  int _tabIndex;
  int _lastTabIndex = 0;
  Callbacks _callbacks;
  QPointer<ui::TabController> _tabController;
  QPointer<providers::MainTabsManager> _mainTabsManager;
  QPointer<module::market::MarketModel> _marketModel;
};

}  // namespace qorvi::module::main2::market
