#include "app/module/_main/pages/market/market_tab_triggers.h"

#include "app/module/_main/pages/market/tab_bar_view_market.h"
#include "app/module/utils/market/market_model.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/widgets/stack/tab_controller.h"
#include "state/provider_scope.h"

#include <QWidget>

namespace qorvi::module::main2::market {

void MarketTabTriggers::listen(Callbacks callbacks) {
  _callbacks = std::move(callbacks);
  for (QWidget* w = _page->parentWidget(); w; w = w->parentWidget()) {
    if (auto* market = qobject_cast<TabBarViewMarket*>(w)) {
      _tabController = market->tabController();
      break;
    }
  }
  // The tab current now was shown with the page's first load: only a later
  // choice of it reloads (not the end of the switch that built the page).
  if (_tabController) _lastTabIndex = _tabController->index();
  if (_tabController && _callbacks.tabChosen) {
    QObject::connect(_tabController, &ui::TabController::changed, _page, [this] {
      if (_tabController->indexIsChanging()) return;
      const int index = _tabController->index();
      if (index == _tabIndex && _lastTabIndex != _tabIndex) _callbacks.tabChosen();
      _lastTabIndex = index;
    });
  }
  _mainTabsManager = state::maybeRead<providers::MainTabsManager>(_page);
  if (_mainTabsManager && _callbacks.enteredMarket) {
    _mainTabsManager->listen(_page, [this] {
      const int current = _mainTabsManager->currentBottomNavbarIndex();
      if (current != _mainTabsManager->preBottomNavbarIndex() && current == providers::MainTabsManager::kMarketTab) {
        _callbacks.enteredMarket();
      }
    });
  }
  _marketModel = state::maybeRead<module::market::MarketModel>(_page);
  if (_marketModel && _callbacks.marketShown) {
    _marketModel->listen(_page, [this] {
      if (_marketModel->marketVisible() && !_marketModel->previousMarketVisible() && innerTabIndex() == _tabIndex) {
        _callbacks.marketShown();
      }
    });
  }
}

int MarketTabTriggers::innerTabIndex() const { return _tabController ? _tabController->index() : _tabIndex; }

bool MarketTabTriggers::marketTabShowing() const {
  auto* tabs = state::maybeRead<providers::MainTabsManager>(_page);
  return tabs && tabs->currentBottomNavbarIndex() == providers::MainTabsManager::kMarketTab;
}

}  // namespace qorvi::module::main2::market
