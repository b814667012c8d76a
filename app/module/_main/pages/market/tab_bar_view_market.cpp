#include "app/module/_main/pages/market/tab_bar_view_market.h"

#include "app/config/statistic/click_events.h"
#include "app/module/utils/market/market_model.h"
#include "app/module/utils/market/observer_collection.h"
#include "app/module/utils/quotes/widgets/basic_market_price_notice.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/message_notification/notification_topic_providers.h"
#include "app/providers/user_manager.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/status/status_placeholder.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app_lifecycle/app_lifecycle.h"
#include "app_theme/app_theme.h"
#include "app_theme/market_page_style.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace qorvi::module::main2::market {

namespace {

using app_lifecycle::AppLifecycle;
using app_lifecycle::AppLifecycleState;

const theme::MarketTabBarStyle& barStyle() {
  static const theme::MarketTabBarStyle s;
  return s;
}

std::array<TabBarViewMarket::TabFactory, 3>& tabFactories() {
  static std::array<TabBarViewMarket::TabFactory, 3> factories;
  return factories;
}

QStringList tabTitles(const QWidget* context) {
  const l10n::L10n texts = l10n::L10n::of(context);
  return {texts.marketTab_tabBar1(), texts.marketTab_tabBar2(), texts.marketTab_tabBar3()};
}

}  // namespace

TabBarViewMarket::TabBarViewMarket(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tabBarViewMarket"));
  const theme::MarketTabBarStyle& s = barStyle();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  fetchNotice();
  QPointer<TabBarViewMarket> self(this);
  _lifecycleObserver = AppLifecycle::shared().addObserver([self](AppLifecycleState state) {
    if (self && state == AppLifecycleState::resumed) self->fetchNotice();
  });

  _tabController = new ui::TabController(3, 0, this, this);
  connect(_tabController, &ui::TabController::changed, this, [this] {
    if (!_tabController || _currentIndex == _tabController->index()) return;
    _currentIndex = _tabController->index();
    updateNotice();
  });

  _barArea = new QWidget(this);
  _barArea->setObjectName(QStringLiteral("marketTabBarArea"));
  _barArea->setFixedHeight(s.height);
  auto* barRow = new QHBoxLayout(_barArea);
  barRow->setContentsMargins(0, 0, 0, 0);
  ui::CustomTabBar::Options options;
  options.tabs = tabTitles(this);
  options.tabController = _tabController;
  options.onTap = [](int index) { doTrack(index); };
  options.isScrollable = true;
  options.fontSize = s.labelPx;
  options.horizontalPadding = s.labelSpacing;
  options.labelWidth = s.tabWidth;
  _tabBar = new ui::CustomTabBar(std::move(options), _barArea);
  _tabBar->setObjectName(QStringLiteral("marketTabBar"));
  barRow->addWidget(_tabBar);
  column->addWidget(_barArea);

  _tabView = new ui::TabBarView(
      _tabController, [this](int index, QWidget* tabParent) { return buildTab(index, tabParent); }, this);
  column->addWidget(_tabView, 1);

  quotes::BasicMarketPriceNotice::Options notice;
  notice.isLogin = providers::UserManager::shared().isLogin();
  notice.market = noticeMarket(0);
  _notice = new quotes::BasicMarketPriceNotice(notice, this);
  column->addWidget(_notice);
  providers::UserManager::shared().listen(this, [this] { updateNotice(); });
  l10n::L10nProvider::shared().listen(this, [this] { _tabBar->setTabs(tabTitles(this)); });

  _barWatch = frame::VisibilityWatcher::of(_barArea).watch(_barArea, [self](bool visible) {
    if (self) self->onTabBarVisibility(visible);
  });
  theme::AppTheme::repaintOnChange(this);
}

TabBarViewMarket::~TabBarViewMarket() { AppLifecycle::shared().removeObserver(_lifecycleObserver); }

core::MarketType TabBarViewMarket::noticeMarket(int tabIndex) {
  switch (tabIndex) {
    case 1:
      return core::MarketType::sz;
    case 2:
      return core::MarketType::us;
    default:
      return core::MarketType::hk;
  }
}

void TabBarViewMarket::doTrack(int index) {
  using config::statistic::ClickEvents;
  switch (index) {
    case 0:
      (void)ClickEvents::hkMarketTab().report();
      break;
    case 1:
      (void)ClickEvents::hsMarketTab().report();
      break;
    case 2:
      (void)ClickEvents::usMarketTab().report();
      break;
    default:
      break;
  }
}

void TabBarViewMarket::onTabBarVisibility(bool visible) {
  // Reports made while the application is away are left out: a hidden
  // application hides everything, and its return re-reports what shows.
  const AppLifecycleState state = AppLifecycle::shared().state();
  if (state == AppLifecycleState::paused || state == AppLifecycleState::detached) return;
  auto* observers = state::maybeRead<module::market::ObserverCollection>(this);
  auto* model = state::maybeRead<module::market::MarketModel>(this);
  if (visible) {
    if (observers) observers->subscribeAll();
    if (model) model->setMarketVisible(true);
  } else {
    if (observers) observers->unsubscribeAll();
    if (model) model->setMarketVisible(false);
  }
}

void TabBarViewMarket::registerTab(int index, TabFactory factory) {
  if (index < 0 || index >= int(tabFactories().size())) return;
  tabFactories()[std::size_t(index)] = std::move(factory);
}

QWidget* TabBarViewMarket::buildTab(int index, QWidget* parent) {
  const TabFactory& factory = tabFactories()[std::size_t(std::clamp(index, 0, 2))];
  if (factory) return factory(parent);
  return new ui::StatusPlaceholder(ui::StatusPlaceholderType::comingSoon, parent);
}

void TabBarViewMarket::fetchNotice() {
  if (auto* provider = state::maybeRead<providers::GroupNotificationTopicProvider>(this)) {
    async::spawn(provider->fetchValidNotice());
  }
}

void TabBarViewMarket::updateNotice() {
  quotes::BasicMarketPriceNotice::Options options = _notice->options();
  options.isLogin = providers::UserManager::shared().isLogin();
  options.market = noticeMarket(_currentIndex);
  _notice->setOptions(std::move(options));
}

void TabBarViewMarket::paintEvent(QPaintEvent*) {
  const theme::CustomColor& palette = theme::AppTheme::of(this).color();
  QPainter p(this);
  const QRect bar = _barArea->geometry();
  p.fillRect(bar, palette.background);
  // The bar's shadow line.
  p.fillRect(QRectF(bar.left(), bar.bottom() + 1 - barStyle().shadow, bar.width(), barStyle().shadow),
             palette.primaryDivider);
}

}  // namespace qorvi::module::main2::market
