#include "app/module/utils/watchlist/left_list/self_stock_page.h"

#include "app/core/utils/symbol_utils.h"
#include "app/core/window/main_window_methods.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/watchlist/left_list/recently_viewed.h"
#include "app/module/utils/watchlist/lists/watchlist_tab.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/models/watchlist_events.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::watchlist {

SelfStockPage::SelfStockPage(SelfStockVieModel* model, bool showTabBar, bool showRightDivider, QWidget* parent)
    : QWidget(parent), _model(model), _showRightDivider(showRightDivider) {
  setObjectName(QStringLiteral("self_stock_page"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, showRightDivider ? 1 : 0, 0);
  layout->setSpacing(0);
  _controller = new ui::TabController(2, 0, this, this);
  if (_model) _model->setTopTabController(_controller);
  if (showTabBar) {
    const l10n::L10n texts{};
    ui::CustomTabBar::Options o;
    o.tabs = {texts.selfTab_mainTitle(), texts.selfTab_recentlyViewedTitle()};
    o.tabController = _controller;
    o.fontSize = 15;
    o.onTap = [this](int index) {
      // Clicking the bar takes the keyboard away from the lists.
      if (QWidget* focused = window()->focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
      _controller->setIndex(index);
    };
    _tabBar = new ui::CustomTabBar(o);
    _tabBar->setFixedHeight(kTabBarHeight);
    layout->addWidget(_tabBar);
  }
  // Parented at once: the first page is built here and reads the view model
  // offered above.
  _pages = new ui::TabBarView(_controller, [](int index, QWidget* parent) -> QWidget* {
    if (index == 0) return new LeftWatchList(parent);
    return new RecentlyViewedContainer(parent);
  }, this);
  _pages->setSwipeEnabled(false);
  layout->addWidget(_pages, 1);
}

void SelfStockPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto& palette = theme::AppTheme::of(this).color();
  p.fillRect(rect(), palette.contentBackground);
  if (_showRightDivider) p.fillRect(QRect(width() - 1, 0, 1, height()), palette.primaryDivider);
}

SelfStockPageContainer::SelfStockPageContainer(SelfStockVieModel* model, bool showTabBar, bool showRightDivider,
                                               QWidget* parent)
    : QWidget(parent) {
  SelfStockVieModel::offer(this, model);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _page = new SelfStockPage(model, showTabBar, showRightDivider, this);
  layout->addWidget(_page);
}

SelfStockPageDefault::SelfStockPageDefault(bool positioning, QWidget* parent)
    : QWidget(parent), _positioning(positioning) {
  setObjectName(QStringLiteral("self_stock_page_default"));
  _model = std::make_unique<SelfStockVieModel>(
      [](QWidget*, bool) { WatchlistManager::shared().toggleTimeSharingHidden(); },
      [](QWidget*, const QString& symbol, bool addToRecentlyViewed) {
        CurrentStockManager::UpdateOptions o;
        o.addToRecentlyViewed = addToRecentlyViewed;
        CurrentStockManager::instance().updateSelectedStock(symbol, o);
      },
      std::function<void(int)>{},
      [positioning](QWidget*, const QString& symbol, bool addToRecentlyViewed) {
        CurrentStockManager::UpdateOptions o;
        o.addToRecentlyViewed = addToRecentlyViewed;
        o.positioning = positioning;
        CurrentStockManager::instance().updateSelectedStock(symbol, o);
        if (window::WindowManager::instance().isSubWindow()) {
          async::spawn([]() -> QCoro::Task<void> {
            QCoro::Task<Json> change = window::MainWindowMethods::changeTab();
            co_await std::move(change);
          });
        } else {
          main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("home"));
        }
      });
  auto& current = CurrentStockManager::instance();
  _positioningSub = current.positioningStream().stream().listen([this](const bool&) { position(); });
  current.listen(this, [this] { _model->setSelectSymbol(CurrentStockManager::instance().symbol()); });
  const auto copyFlag = [this] {
    _model->setTimeSharingHidden(WatchlistManager::shared().watchProfile().isTimeSharingHidden.value_or(false));
  };
  WatchlistManager::shared().listen(this, copyFlag);
  copyFlag();
  _model->setSelectSymbol(current.symbol());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _container = new SelfStockPageContainer(_model.get(), true, true, this);
  layout->addWidget(_container);
}

SelfStockPageDefault::~SelfStockPageDefault() {
  _positioningSub.cancel();
  // The pages go before the view model they read.
  delete _container;
  _container = nullptr;
}

void SelfStockPageDefault::position() {
  auto& current = CurrentStockManager::instance();
  const QString symbol = current.symbol();
  const bool isFund = !core::SymbolUtils::isStock(symbol);
  if (current.isInWatchlist()) {
    _model->changeTopTab(0);
    if (isFund) {
      _model->switchToFundGroup();
    } else {
      _model->switchToAllGroup();
    }
    _model->positionToSymbol(symbol, isFund);
    return;
  }
  _model->changeTopTab(1);
  if (isFund) {
    _model->switchRecentlyToFund();
  } else {
    _model->switchRecentlyToStock();
  }
}

LeftWatchList::LeftWatchList(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* tab = new WatchlistTab(this);
  layout->addWidget(new ui::RefreshContainer(tab, []() -> QCoro::Task<void> {
    WatchlistUtils::eventBus().fire(WatchGroupUpdateEvent{});
    co_return;
  }));
}

}  // namespace qorvi::module::watchlist
