// The tab layout's root page. Over a fake host: the selected tab follows
// MainTabsManager both ways, connectivity checks for an upgrade only when
// connected and only after the launch queue is done, and every listener ends
// with the page. Over the real launch queue (the root's host): a fully covered
// page starts no pop-up, uncovering it does, and a page pop-up is drawn over
// everything until it completes. The bar is drawn in both themes.
#include "app/root/shell/launch_popups_binding.h"
#include "app/module/_main/pages/navigation_bar/navigation_bar.h"
#include "app/module/_main/pages/navigation_bar/navigation_bar_host.h"
#include "app/module/_main/pages/tab_layout_pages.h"
#include "app/module/launch_manager/launch_popup_hosts.h"
#include "app/module/launch_manager/launch_popup_manager.h"
#include "app/module/utils/settings/app_upgrade_host.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "async/completer.h"
#include "navigator/navigator.h"
#include "state/provider_scope.h"
#include "streams/broadcast_stream.h"
#include "support/paint_counter.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

using providers::MainTabsManager;

// Four plain tab pages, each of its own colour, so the stack is cheap and
// shows which one is on top.
void registerPlainPages() {
  const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
  for (int i = 0; i < NavigationBar::kTabCount; ++i) {
    TabLayoutPages::shared().registerPage(NavigationBar::pageKeys()[i], [c = colours[i]](QWidget* parent) {
      auto* page = new QWidget(parent);
      page->setAutoFillBackground(true);
      QPalette palette = page->palette();
      palette.setColor(QPalette::Window, c);
      page->setPalette(palette);
      return page;
    });
  }
}

class NavigationBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    registerPlainPages();
    NavigationBarHost host;
    host.visibilityChanged = [this](QWidget*, bool visible) { reports.push_back(visible); };
    host.connectivity = [this] { return connectivity.stream(); };
    host.queueFinished = [this] { return queue.isCompleted(); };
    host.queueDone = [this]() -> QCoro::Task<void> { co_await queue.future(); };
    host.fetchGreyMarketList = [this] { ++greyFetches; };
    NavigationBarHost::set(std::move(host));
    AppUpgradeHost::install({.checkAndHandleUpgrade = [this](QWidget*, bool isManualCheck) -> QCoro::Task<void> {
      if (!isManualCheck) ++upgradeChecks;
      co_return;
    }});
    root.resize(375, 667);
    state::ProviderScope::of(&root).provide<MainTabsManager>(&tabs);
  }
  void TearDown() override {
    NavigationBarHost::set({});
    AppUpgradeHost::install({});
    for (const QString& key : NavigationBar::pageKeys()) TabLayoutPages::shared().registerPage(key, {});
  }
  NavigationBar* makeBar() {
    auto* bar = new NavigationBar(&root);
    bar->resize(root.size());
    root.show();
    test::drainEvents();
    return bar;
  }

  QWidget root;
  MainTabsManager tabs;
  streams::BroadcastStream<bool> connectivity{streams::Delivery::Sync};
  async::Completer<void> queue;
  std::vector<bool> reports;
  int upgradeChecks = 0;
  int greyFetches = 0;
};

TEST_F(NavigationBarTest, TheSelectedTabIsTheManagersBothWays) {
  NavigationBar* bar = makeBar();
  EXPECT_EQ(bar->mainTabs(), &tabs);
  EXPECT_EQ(bar->currentIndex(), 0);
  tabs.setCurrentBottomNavbarIndex(2);
  EXPECT_EQ(bar->currentIndex(), 2);
  EXPECT_EQ(bar->tabBar()->currentIndex(), 2);
  // All four stay alive; only the selected one shows.
  for (int i = 0; i < NavigationBar::kTabCount; ++i) {
    ASSERT_NE(bar->page(i), nullptr);
    EXPECT_EQ(bar->page(i)->isVisible(), i == 2) << i;
  }
  const QRectF mine = bar->tabBar()->itemRect(3);
  QTest::mouseClick(bar->tabBar(), Qt::LeftButton, {}, mine.center().toPoint());
  EXPECT_EQ(tabs.currentBottomNavbarIndex(), 3);
  EXPECT_EQ(tabs.preBottomNavbarIndex(), 2);
  EXPECT_EQ(bar->currentIndex(), 3);
  EXPECT_EQ(greyFetches, 1) << "the grey-market list loads after the first frame";
}

TEST_F(NavigationBarTest, ConnectivityChecksForAnUpgradeOnlyWhenConnectedAndAfterTheQueue) {
  makeBar();
  connectivity.add(false);
  test::drainEvents();
  EXPECT_EQ(upgradeChecks, 0);
  connectivity.add(true);
  test::drainEvents();
  EXPECT_EQ(upgradeChecks, 0) << "deferred while the launch pop-ups are not done";
  queue.complete();
  test::drainEvents();
  EXPECT_EQ(upgradeChecks, 1);
  connectivity.add(true);  // repeated: suppressed
  test::drainEvents();
  EXPECT_EQ(upgradeChecks, 1);
  connectivity.add(false);
  connectivity.add(true);
  test::drainEvents();
  EXPECT_EQ(upgradeChecks, 2) << "the queue is done: at once";
}

TEST_F(NavigationBarTest, AClosedPageHearsNothingMore) {
  NavigationBar* bar = makeBar();
  connectivity.add(true);
  delete bar;
  queue.complete();
  connectivity.add(false);
  connectivity.add(true);
  test::drainEvents();
  EXPECT_EQ(upgradeChecks, 0);
  EXPECT_FALSE(connectivity.hasListener());
}

TEST_F(NavigationBarTest, VisibilityIsReportedAndFullyCoveredIsFalse) {
  NavigationBar* bar = makeBar();
  ASSERT_FALSE(reports.empty());
  EXPECT_TRUE(reports.back());
  auto* cover = new QWidget(&root);
  cover->setGeometry(root.rect());
  cover->show();
  cover->raise();
  bar->onVisibleFraction(0);
  EXPECT_FALSE(reports.back());
  bar->onVisibleFraction(0.25);
  EXPECT_TRUE(reports.back()) << "partly visible counts as visible";
}

TEST_F(NavigationBarTest, ADialogPoppedAboveThePageReportsItsVisibilityAgain) {
  navigator::Navigator nav;
  state::ProviderScope::of(&nav).provide<MainTabsManager>(&tabs);
  (void)nav.push(navigator::Route::page({QStringLiteral("main2/")}, [](QWidget* parent, const auto&) {
    return new NavigationBar(parent);
  }, navigator::TransitionType::none));
  nav.resize(375, 667);
  nav.show();
  test::drainEvents();
  const std::size_t before = reports.size();
  (void)nav.push(navigator::Route::dialog({QStringLiteral("ToastWebView")}, [](QWidget* parent, const auto&) {
    return new QWidget(parent);
  }));
  test::drainEvents();
  nav.pop();
  ASSERT_TRUE(test::waitUntil([&] { return reports.size() > before; }, 3000));
  EXPECT_TRUE(reports.back());
}

// A launch pop-up of its own kind, counting what the queue asks of it.
class ProbePopup final : public LaunchPopup {
public:
  ProbePopup(QString type, Kind kind) : LaunchPopup(std::move(type), 950, kind) {}
  QCoro::Task<bool> needShow() override { co_return true; }
  QCoro::Task<void> handler(QWidget*) override {
    ++handled;
    complete();
    co_return;
  }
  QWidget* buildPage(QWidget* parent) override { return new QLabel(QStringLiteral("probe page"), parent); }
  int handled = 0;
};

class NavigationBarQueueTest : public NavigationBarTest {
protected:
  void SetUp() override {
    NavigationBarTest::SetUp();
    LaunchPopupHosts hosts;
    hosts.homeOnTop = [] { return true; };
    LaunchPopupHosts::set(std::move(hosts));
    LaunchPopupManager::resetInstance();
    NavigationBarHost host = tabLayoutHost();
    host.connectivity = [this] { return connectivity.stream(); };
    host.fetchGreyMarketList = [] {};
    NavigationBarHost::set(std::move(host));
  }
  void TearDown() override {
    LaunchPopupManager::resetInstance();
    LaunchPopupHosts::set({});
    NavigationBarTest::TearDown();
  }
};

TEST_F(NavigationBarQueueTest, FullyCoveredStartsNoPopUpAndUncoveringDoes) {
  auto dialog = std::make_shared<ProbePopup>(QStringLiteral("probe"), LaunchPopup::Kind::dialog);
  LaunchPopupManager::instance().registeLaunchPopup(dialog);
  // Covered by the page above it: not on screen at all.
  NavigationBar* bar = new NavigationBar(&root);
  bar->resize(root.size());
  bar->hide();
  root.show();
  test::drainEvents();
  bar->onVisibleFraction(0);
  test::drainEvents();
  EXPECT_EQ(dialog->handled, 0) << "covered: no pop-up";
  // Uncovered: the window's visibility watcher reports it.
  bar->show();
  test::waitUntil([&] { return dialog->handled == 1; }, 5000);
  EXPECT_EQ(dialog->handled, 1);
}

TEST_F(NavigationBarQueueTest, APagePopUpIsDrawnOverEverythingUntilItCompletes) {
  auto page = std::make_shared<ProbePopup>(QStringLiteral("splash"), LaunchPopup::Kind::page);
  LaunchPopupManager::instance().registeLaunchPopup(page);
  async::blockingWait(LaunchPopupManager::instance().initCurrentPopup());
  NavigationBar* bar = makeBar();
  ASSERT_NE(bar->popupPage(), nullptr);
  EXPECT_EQ(bar->popupPage()->geometry(), bar->rect());
  EXPECT_EQ(bar->childAt(bar->rect().center()), bar->popupPage());
  page->complete();
  test::waitUntil([&] { return bar->popupPage() == nullptr; }, 5000);
  EXPECT_EQ(bar->popupPage(), nullptr);
}

class NavigationTabBarRenderTest : public ::testing::TestWithParam<const theme::ThemeType*> {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    theme::AppTheme::instance().setThemeType(*GetParam());
  }
  void TearDown() override { theme::AppTheme::instance().setThemeType(theme::pcLightTheme()); }
};

TEST_P(NavigationTabBarRenderTest, FourTabsTintedBySelection) {
  NavigationTabBar bar(NavigationBar::barItems(), {});
  bar.resize(375, 56);
  bar.setCurrentIndex(1);
  bar.show();
  test::drainEvents();
  const QStringList texts = test::textsOf(test::paintedTextsOfTree(&bar));
  for (const char* label : {"自选", "行情", "交易", "我的"}) EXPECT_TRUE(texts.contains(QString::fromUtf8(label))) << label;
  const theme::NavigationBarStyle s;
  const auto colors = theme::NavigationBarStyle::colors(theme::AppTheme::instance().color());
  const QImage image = bar.grab().toImage();
  EXPECT_EQ(image.pixelColor(2, int(s.shadowHeight) + 2), colors.barBg);
  // Pixels of the icon box near `colour` (the strokes are blended at their edges).
  const auto countOf = [&](int index, const QColor& colour) {
    const QRect box = bar.iconRect(index).toAlignedRect();
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
      for (int x = box.left(); x <= box.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) < 24;
      }
    }
    return n;
  };
  ASSERT_NE(colors.selected, colors.unselected);
  // What a tint with alpha looks like on the bar.
  const auto onBar = [&](const QColor& c) {
    const qreal a = c.alphaF();
    return QColor::fromRgbF(a * c.redF() + (1 - a) * colors.barBg.redF(), a * c.greenF() + (1 - a) * colors.barBg.greenF(),
                            a * c.blueF() + (1 - a) * colors.barBg.blueF());
  };
  EXPECT_GT(countOf(1, onBar(colors.selected)), 10) << "the selected icon in the selected colour";
  EXPECT_EQ(countOf(0, onBar(colors.selected)), 0);
  EXPECT_GT(countOf(0, onBar(colors.unselected)), 10);
  EXPECT_EQ(bar.iconRect(0).size(), QSizeF(24, 26));
  EXPECT_EQ(bar.hitTest(bar.itemRect(2).center()), 2);
}

TEST_P(NavigationTabBarRenderTest, SwitchingTabsPaintsNoHiddenTab) {
  registerPlainPages();
  QWidget root;
  root.resize(375, 667);
  MainTabsManager tabs;
  state::ProviderScope::of(&root).provide<MainTabsManager>(&tabs);
  NavigationBarHost::set({.fetchGreyMarketList = [] {}});
  auto* bar = new NavigationBar(&root);
  bar->resize(root.size());
  root.show();
  test::drainEvents();
  std::vector<std::unique_ptr<test::PaintCounter>> paints;
  for (int i = 0; i < NavigationBar::kTabCount; ++i) paints.push_back(std::make_unique<test::PaintCounter>(bar->page(i)));
  tabs.setCurrentBottomNavbarIndex(3);
  root.repaint();
  test::drainEvents();
  EXPECT_GT(paints[3]->paints, 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(paints[i]->paints, 0) << i;
  const QImage image = root.grab().toImage();
  EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::yellow));
  // A tab page that paints nothing shows the page background.
  TabLayoutPages::shared().registerPage(TabLayoutPages::kProfile, [](QWidget* parent) { return new QWidget(parent); });
  auto* plain = new NavigationBar(&root);
  plain->resize(root.size());
  plain->show();
  plain->raise();
  test::drainEvents();
  EXPECT_EQ(root.grab().toImage().pixelColor(10, 10), theme::AppTheme::instance().themeData().pageBackground);
  NavigationBarHost::set({});
  for (const QString& key : NavigationBar::pageKeys()) TabLayoutPages::shared().registerPage(key, {});
}

INSTANTIATE_TEST_SUITE_P(Themes, NavigationTabBarRenderTest,
                         ::testing::Values(&theme::pcLightTheme(), &theme::pcDarkTheme()),
                         [](const auto& info) { return info.index == 0 ? std::string("Light") : std::string("Dark"); });

}  // namespace
}  // namespace qorvi::module::main2
