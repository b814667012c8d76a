// A user on the tab layout in a real window under Xvfb, with the launch
// queue's first-launch guide over it: three swipes to the last page (the
// pointer dragged as a hand does), the start button, then taps on the bar's
// tabs, each selecting its page through MainTabsManager.
#include "app/core/cache/global_cache.h"
#include "app/core/storage/app_storage.h"
#include "app/root/shell/launch_popups_binding.h"
#include "app/module/_main/pages/landing/landing_page.h"
#include "app/module/_main/pages/navigation_bar/navigation_bar.h"
#include "app/module/_main/pages/tab_layout_pages.h"
#include "app/module/launch_manager/launch_popup_hosts.h"
#include "app/module/launch_manager/launch_popup_manager.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/carousel/carousel.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "navigator/navigator.h"
#include "state/provider_scope.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

class RealGuide final : public LandingGuideHost {
public:
  [[nodiscard]] bool hasLanding() const override { return LandingPage::hasLanding(); }
  [[nodiscard]] QWidget* buildGuide(QWidget* parent, std::function<void()> finish) override {
    return new LandingPage(false, std::move(finish), parent);
  }
};

bool swipeLeft(const QWidget* widget) {
  const QPoint from = widget->mapToGlobal(QPoint(widget->width() * 3 / 4, widget->height() / 2));
  const QPoint to = widget->mapToGlobal(QPoint(widget->width() / 6, widget->height() / 2));
  using test::xdotool;
  return xdotool({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y())}) &&
         xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}) &&
         xdotool({QStringLiteral("mousemove"), QString::number((from.x() + to.x()) / 2), QString::number(from.y())}) &&
         xdotool({QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())}) &&
         xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

TEST(NavigationBarX11, AUserSwipesThroughTheGuideStartsAndSwitchesTabs) {
  if (QGuiApplication::platformName() != u"xcb") GTEST_SKIP() << "needs an X display";
  if (!test::haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
  test::TempDir dir;
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  core::AppStorage::instance().setFolder(dir.path());
  ASSERT_TRUE(async::blockingWait(cache::GlobalCache::instance().init()).ok());
  async::blockingWait(LandingPage::removeLanding());
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  for (const QString& key : NavigationBar::pageKeys()) {
    TabLayoutPages::shared().registerPage(key, [key](QWidget* parent) {
      auto* page = new QWidget(parent);
      page->setObjectName(key);
      return page;
    });
  }
  LaunchPopupHosts hosts;
  hosts.landing = std::make_shared<RealGuide>();
  hosts.homeOnTop = [] { return true; };
  LaunchPopupHosts::set(std::move(hosts));
  LaunchPopupManager::resetInstance();
  async::blockingWait(LaunchPopupManager::instance().initCurrentPopup());
  NavigationBarHost host = tabLayoutHost();
  host.connectivity = [] { return streams::Stream<bool>(); };
  host.fetchGreyMarketList = [] {};
  NavigationBarHost::set(std::move(host));

  navigator::Navigator nav;
  providers::MainTabsManager tabs;
  state::ProviderScope::of(&nav).provide<providers::MainTabsManager>(&tabs);
  NavigationBar* bar = nullptr;
  (void)nav.push(navigator::Route::page({QStringLiteral("main2/")}, [&](QWidget* parent, const auto&) {
    bar = new NavigationBar(parent);
    return bar;
  }, navigator::TransitionType::none));
  nav.resize(375, 667);
  nav.show();
  ASSERT_TRUE(test::waitUntil([&] { return bar && bar->isVisible() && bar->popupPage(); }, 5000));
  auto* guide = qobject_cast<LandingPage*>(bar->popupPage());
  ASSERT_NE(guide, nullptr);
  for (int page = 1; page <= 3; ++page) {
    ASSERT_TRUE(swipeLeft(guide));
    ASSERT_TRUE(test::waitUntil([&] { return guide->index() == page && !guide->carousel()->isMoving(); }, 5000))
        << "page " << page << ", at " << guide->index();
  }
  ASSERT_TRUE(test::clickWidget(guide, guide->startButtonRect().center().toPoint()));
  ASSERT_TRUE(test::waitUntil([&] { return bar->popupPage() == nullptr; }, 5000));
  EXPECT_TRUE(test::waitUntil([] { return LandingPage::hasLanding(); }, 5000));
  EXPECT_EQ(nav.routes().size(), 1u);

  for (int tab : {2, 3, 1, 0}) {
    ASSERT_TRUE(test::clickWidget(bar->tabBar(), bar->tabBar()->itemRect(tab).center().toPoint()));
    ASSERT_TRUE(test::waitUntil([&] { return tabs.currentBottomNavbarIndex() == tab; }, 3000)) << tab;
    EXPECT_EQ(bar->stack()->currentWidget()->objectName(), NavigationBar::pageKeys()[tab]);
  }
  NavigationBarHost::set({});
  LaunchPopupManager::resetInstance();
  LaunchPopupHosts::set({});
}

}  // namespace
}  // namespace qorvi::module::main2
