#include "app/module/_main/pages/navigation_bar/navigation_bar.h"

#include "app/core/controller/app_controller.h"
#include "app/module/_main/pages/navigation_bar/navigation_bar_host.h"
#include "app/module/_main/pages/tab_layout_pages.h"
#include "app/module/utils/base/connectivity_detector_via_socket.h"
#include "app/module/utils/settings/app_upgrade_host.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/status/status_placeholder.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"
#include "navigator/navigator.h"
#include "navigator/route.h"
#include "state/provider_scope.h"

#include <QPainter>
#include <QStackedWidget>
#include <QTimer>

namespace qorvi::module::main2 {

namespace {

NavigationBarHost& hostSlot() {
  static NavigationBarHost host;
  return host;
}

// The route observer hears pages only; a dialog route above the tab layout
// (the activity web pop-up) is a route popped above it all the same.
class DialogPopWatcher final : public navigator::NavigatorObserver {
public:
  void didPop(const navigator::RoutePtr& route, const navigator::RoutePtr& previous) override {
    if (!route || route->isPage() || !previous) return;
    if (auto* bar = qobject_cast<NavigationBar*>(previous->widget())) bar->didPopNext();
  }
};

void watchDialogPops(navigator::Navigator* nav) {
  static const char* const kInstalled = "qorvi.tabLayoutDialogPops";
  if (!nav || nav->property(kInstalled).toBool()) return;
  nav->setProperty(kInstalled, true);
  nav->addObserver(std::make_shared<DialogPopWatcher>());
}

}  // namespace

void NavigationBarHost::set(NavigationBarHost host) { hostSlot() = std::move(host); }

const NavigationBarHost& NavigationBarHost::get() { return hostSlot(); }

std::vector<BarItem> NavigationBar::barItems() {
  return {
      {QStringLiteral("assets/images/zixuan.svg"), [](const l10n::L10n& t) { return t.bottomNavbar_home(); }},
      {QStringLiteral("assets/images/hangqing.svg"), [](const l10n::L10n& t) { return t.bottomNavbar_market(); }},
      {QStringLiteral("assets/images/jiaoyi.svg"), [](const l10n::L10n& t) { return t.bottomNavbar_trade(); }},
      {QStringLiteral("assets/images/wode.svg"), [](const l10n::L10n& t) { return t.bottomNavbar_mine(); }},
  };
}

const std::array<QString, NavigationBar::kTabCount>& NavigationBar::pageKeys() {
  static const std::array<QString, kTabCount> keys = {TabLayoutPages::kWatchlist, TabLayoutPages::kMarket,
                                                      TabLayoutPages::kTrade, TabLayoutPages::kProfile};
  return keys;
}

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("navigation_bar"));
  _stack = new QStackedWidget(this);
  for (const QString& key : pageKeys()) {
    QWidget* page = TabLayoutPages::shared().build(key, _stack);
    if (!page) page = new ui::StatusPlaceholder(ui::StatusPlaceholderType::comingSoon, _stack);
    _stack->addWidget(page);
  }
  _tabBar = new NavigationTabBar(barItems(), [this](int index) { onTabTap(index); }, this);
  theme::AppTheme::repaintOnChange(this);
  bindMainTabs();

  // The grey-market list once the first frame is out.
  QTimer::singleShot(0, this, [] {
    const NavigationBarHost& host = NavigationBarHost::get();
    if (host.fetchGreyMarketList) {
      host.fetchGreyMarketList();
      return;
    }
    async::spawn([]() -> QCoro::Task<void> {
      QCoro::Task<core::Result<QList<quote::GreyMarketQuote>, core::CError>> fetching =
          quote::GreyMarketQuoteProvider::shared().fetchGreyMarketList();
      (void)co_await std::move(fetching);
    });
  });

  const NavigationBarHost& host = NavigationBarHost::get();
  if (host.listenShown) {
    _shownSub = host.listenShown([this](bool page) {
      if (page) reportVisibility();
    });
  }
  if (host.listenCurrentPopup) host.listenCurrentPopup(this, [this] { rebuildPopupLayer(); });
  rebuildPopupLayer();
  initConnectivity();
}

NavigationBar::~NavigationBar() {
  *_alive = false;
  if (_routeSubscribed) {
    if (auto* app = controller::AppController::instance()) app->appRouter().unsubscribe(this);
  }
}

QWidget* NavigationBar::page(int index) const { return _stack->widget(index); }

int NavigationBar::currentIndex() const { return _stack->currentIndex(); }

// The window's manager when the page sits under the main window's root; a
// page of its own otherwise (a gallery, a test window).
void NavigationBar::bindMainTabs() {
  providers::MainTabsManager* found = state::maybeRead<providers::MainTabsManager>(this);
  if (!found) {
    if (_tabs) return;
    _ownTabs = std::make_unique<providers::MainTabsManager>();
    found = _ownTabs.get();
  }
  if (found == _tabs) return;
  if (_tabs) _tabs->disconnect(this);
  _tabs = found;
  _tabs->listen(this, [this] { followTabs(); });
  followTabs();
}

void NavigationBar::followTabs() {
  if (!_tabs) return;
  const int index = std::clamp(_tabs->currentBottomNavbarIndex(), 0, kTabCount - 1);
  _stack->setCurrentIndex(index);
  _tabBar->setCurrentIndex(index);
}

void NavigationBar::onTabTap(int index) {
  if (_tabs) _tabs->setCurrentBottomNavbarIndex(index);
}

void NavigationBar::onVisibleFraction(double fraction) {
  _visible = fraction != 0;
  reportVisibility();
}

void NavigationBar::reportVisibility() {
  const NavigationBarHost& host = NavigationBarHost::get();
  if (host.visibilityChanged) host.visibilityChanged(this, _visible);
}

void NavigationBar::didPopNext() {
  QTimer::singleShot(0, this, [this] { reportVisibility(); });
}

// The pop-up's page goes later: it may be the guide whose own button ended it.
void NavigationBar::rebuildPopupLayer() {
  if (_popupPage) {
    _popupPage->hide();
    _popupPage->deleteLater();
    _popupPage = nullptr;
  }
  const NavigationBarHost& host = NavigationBarHost::get();
  if (!host.buildPopupPage) return;
  _popupPage = host.buildPopupPage(this);
  if (!_popupPage) return;
  _popupPage->setGeometry(rect());
  _popupPage->raise();
  _popupPage->show();
}

void NavigationBar::initConnectivity() {
  const NavigationBarHost& host = NavigationBarHost::get();
  const streams::Stream<bool> changes =
      host.connectivity ? host.connectivity() : ConnectivityDetectorViaSocket::instance().stream();
  _connectivitySub = changes.listen([this](const bool& connected) {
    if (_lastConnectivity == connected) return;
    _lastConnectivity = connected;
    onConnectivity(connected);
  });
}

void NavigationBar::onConnectivity(bool connected) {
  if (!connected) return;
  QPointer<NavigationBar> self(this);
  async::spawn([self]() -> QCoro::Task<void> {
    const NavigationBarHost& host = NavigationBarHost::get();
    if (host.queueFinished && !host.queueFinished() && host.queueDone) {
      QCoro::Task<void> done = host.queueDone();
      co_await std::move(done);
    }
    if (!self) co_return;
    QCoro::Task<void> checking = AppUpgradeHost::checkAndHandleUpgrade(self, false);
    co_await std::move(checking);
  });
}

void NavigationBar::subscribeRoute() {
  if (_routeSubscribed) return;
  watchDialogPops(navigator::Navigator::of(this));
  auto* app = controller::AppController::instance();
  navigator::Route* route = navigator::Route::of(this);
  if (!app || !route) return;
  _routeSubscribed = true;
  app->appRouter().subscribe(this, route->shared_from_this());
}

void NavigationBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  bindMainTabs();
  subscribeRoute();
  if (!_visibility.isWatching()) {
    _visibility = frame::VisibilityWatcher::of(this).watchFraction(this, [this](double f) { onVisibleFraction(f); });
  }
}

void NavigationBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).themeData().pageBackground);
}

void NavigationBar::resizeEvent(QResizeEvent*) {
  const int bar = _tabBar->height();
  _stack->setGeometry(0, 0, width(), std::max(0, height() - bar));
  _tabBar->setGeometry(0, height() - bar, width(), bar);
  if (_popupPage) _popupPage->setGeometry(rect());
}

}  // namespace qorvi::module::main2
