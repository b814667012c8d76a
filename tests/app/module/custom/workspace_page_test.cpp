// The workspace page against the engine's real store: the tab bar's widths,
// the view model's tab moves (closing, popping out, "+", swapping by id), the
// page's stack and toolbox, the lock tip, the floating panel's bounds, the
// toolbox list, the card window's frame and the card search field.
#include "app/providers/trade_manager.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/core/window/window_manager.h"
#include "app/module/custom/pages/custom_content_page.h"
#include "app/module/custom/pages/custom_page.h"
#include "app/module/custom/pages/custom_top_bar.h"
#include "app/module/custom/pages/custom_view_model.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/custom/pages/floating_view.h"
#include "app/module/custom/pages/locked_tips.h"
#include "app/module/custom/pages/page_manager.h"
#include "app/module/custom/pages/tool_box.h"
#include "app/module/custom/window/cc_window.h"
#include "app/module/custom/window/cc_window_info.h"
#include "app/module/utils/search/search_box_controller.h"
#include "app/module/utils/search/search_box_overlay.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/providers/account_manager.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "app/providers/dynamic_config/config_new/common_switch_manager.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/recently/recently_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/overlay/overlay_host.h"
#include "ccview/cc_card_manager.h"
#include "hot_keys/hot_keys_manager.h"
#include "overlay_fixture.h"
#include "packages/hot_keys/fake_hot_keys_platform.h"
#include "state/provider_scope.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::custom {
namespace {

using providers::custom::CustomManager;

// A document of three tabs A (101), B (102), C (103) and no templates.
void loadThreeTabs() {
  Json tabs = Json::array();
  for (auto [id, name] : {std::pair{101, "A"}, std::pair{102, "B"}, std::pair{103, "C"}}) {
    tabs.push_back(Json{{"tabInfo", Json{{"id", id}, {"name", name}, {"nameHk", name}, {"isSystem", false}}},
                        {"tabConfigs", Json::array()}});
  }
  const Json doc{{"tabList", tabs}, {"templateList", Json::array()}};
  CustomManager::shared().onDataShared(Json{{"data", json::dump(doc)}, {"showGridBg", false}});
  CustomManager::shared().updateSelectTabId(0);
}

QStringList names(const CustomViewModel& vm) {
  QStringList out;
  for (const auto& t : vm.tabInfos()) out << t.name;
  return out;
}

QString current(const CustomViewModel& vm) { return vm.selectedTab() ? vm.selectedTab()->name : QString(); }

window::WindowTypeInfo cardWindow(qint64 tabId) { return {CCWindow::kType, Json(tabId)}; }

TEST(WorkspaceTabStrip, WidthFollowsTheTabCountAndScrollsBelowNinety) {
  struct Row {
    double available;
    int tabs;
    double width;
    bool scrolls;
  } rows[] = {{1000, 4, 180, false}, {1000, 12, 90, true}, {1000, 1, 200, false}, {290, 1, 95, false}};
  for (const Row& r : rows) {
    bool scrolls = false;
    EXPECT_DOUBLE_EQ(TabStrip::tabWidth(r.available, r.tabs, &scrolls), r.width) << r.available << " " << r.tabs;
    EXPECT_EQ(scrolls, r.scrolls);
  }
}

TEST(WorkspaceCardWindow, FrameFollowsTheExtentOfTheCards) {
  EXPECT_EQ(CCWindow::frameSize({}), QSize(900, 640));
  ccview::CCCardConfig wide;
  wide.x = 500;
  wide.width = 2000;
  wide.y = 100;
  wide.height = 200;
  EXPECT_EQ(CCWindow::frameSize({wide}), QSize(1780, 340));
  wide.height = 5000;
  EXPECT_EQ(CCWindow::frameSize({wide}), QSize(1780, 1240));
  // Tolerant start arguments.
  auto info = CCWindowInfo::fromArguments(Json{{"tabId", "x"}, {"isLocked", true}});
  EXPECT_EQ(info->tabId(), 0);
  EXPECT_EQ(info->windowTitle(), QString());
  EXPECT_TRUE(info->isLocked());
  EXPECT_EQ(info->nativeTitle(nullptr), QStringLiteral("自定义布局"));
}

TEST(WorkspaceCardWindow, OffersTheWatchlistToItsCards) {
  QWidget elsewhere;
  ASSERT_EQ(state::maybeRead<watchlist::WatchlistManager>(&elsewhere), nullptr);
  QWidget root;
  QWidget card(&root);
  CCWindowInfo::fromArguments(Json{{"tabId", 1}})->provide(state::ProviderScope::of(&root));
  EXPECT_EQ(state::maybeRead<watchlist::WatchlistManager>(&card), &watchlist::WatchlistManager::shared());
  // The positions card's table selects its securities through the current stock.
  EXPECT_EQ(state::maybeRead<CurrentStockManager>(&card), &CurrentStockManager::instance());
  EXPECT_EQ(state::maybeRead<providers::TradeManager>(&card), &providers::TradeManager::shared());
  // The rest of the nine app-wide states the cards read.
  EXPECT_EQ(state::maybeRead<providers::PermissionManager>(&card), &providers::PermissionManager::shared());
  EXPECT_EQ(state::maybeRead<providers::AccountManager>(&card), &providers::AccountManager::shared());
  EXPECT_EQ(state::maybeRead<quote::GreyMarketQuoteProvider>(&card), &quote::GreyMarketQuoteProvider::shared());
  EXPECT_EQ(state::maybeRead<providers::RecentlyManager>(&card), &providers::RecentlyManager::shared());
  EXPECT_EQ(state::maybeRead<providers::custom::CustomManager>(&card), &providers::custom::CustomManager::shared());
  EXPECT_EQ(state::maybeRead<providers::CommonSwitchManager>(&card),
            &providers::CommonSwitchManager::usTradeAfterTimeSwitch());
}

class WorkspaceViewModelTest : public testing::Test {
protected:
  void SetUp() override {
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    loadThreeTabs();
  }
  void TearDown() override { hot_keys::HotKeysManager::setInstance(nullptr); }
  hot_keys::test::FakeHotKeysPlatform platform;
  overlay::test::OverlayFixture f;
};

TEST_F(WorkspaceViewModelTest, ClosingTheCurrentTabSelectsItsNeighbour) {
  CustomViewModel vm;
  vm.changeSelectTab(vm.tabInfos()[1]);
  EXPECT_EQ(current(vm), "B");
  EXPECT_EQ(vm.currentIndex(), 2);
  vm.closeTabReal(102);
  EXPECT_EQ(current(vm), "A");
  vm.closeTabReal(101);
  EXPECT_EQ(current(vm), "C");
  EXPECT_EQ(names(vm), QStringList{"C"});
  vm._toggleToolBox();
  vm.closeTabReal(103);
  EXPECT_FALSE(vm.selectedTab());
  EXPECT_FALSE(vm.toolBoxOpen());
  EXPECT_EQ(vm.currentIndex(), 0);
}

TEST_F(WorkspaceViewModelTest, ClosingAnotherTabKeepsTheCurrentAndTheToolbox) {
  CustomViewModel vm;
  vm.changeSelectTab(vm.tabInfos()[2]);
  vm._toggleToolBox();
  vm.closeTabReal(101);
  EXPECT_EQ(current(vm), "C");
  EXPECT_TRUE(vm.showToolBox());
  EXPECT_EQ(vm.currentIndex(), 2);
}

TEST_F(WorkspaceViewModelTest, APoppedOutTabStaysOutOfTheBarUntilItsWindowCloses) {
  CustomViewModel vm;
  vm.changeSelectTab(vm.tabInfos()[2]);
  vm.windowEvent(window::WindowManager::kBindEvent, cardWindow(102));
  EXPECT_EQ(names(vm), (QStringList{"A", "C"}));
  EXPECT_EQ(current(vm), "A");
  // Another tab opens in the main window: B stays out.
  vm.openNewTab(*CustomManager::shared().getCustomInfoByTabId(2));
  EXPECT_EQ(vm.tabInfos().size(), 3u);
  EXPECT_FALSE(names(vm).contains("B"));
  EXPECT_EQ(vm.currentIndex(), 3);
  vm.closeTabReal(vm.selectedTab()->id);
  EXPECT_FALSE(names(vm).contains("B"));
  // Its window closes: back in store order, current.
  vm.windowEvent(window::WindowManager::kDestroyEvent, cardWindow(102));
  EXPECT_EQ(names(vm), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(current(vm), "B");
  // Popping out the first tab shows the gallery.
  vm.windowEvent(window::WindowManager::kBindEvent, cardWindow(101));
  EXPECT_EQ(vm.currentIndex(), 0);
  // Other kinds are not this view model's business.
  vm.windowEvent(window::WindowManager::kDestroyEvent, window::WindowTypeInfo{QStringLiteral("settings"), Json(101)});
  EXPECT_EQ(names(vm), (QStringList{"B", "C"}));
}

TEST_F(WorkspaceViewModelTest, PlusShowsTheGalleryThenOpensABlankTabWithTheToolbox) {
  CustomViewModel vm;
  vm.changeSelectTab(vm.tabInfos()[0]);
  vm.tapAdd();
  EXPECT_EQ(vm.currentIndex(), 0);
  EXPECT_EQ(vm.tabInfos().size(), 3u);
  vm.tapAdd();
  ASSERT_EQ(vm.tabInfos().size(), 4u);
  EXPECT_EQ(vm.currentIndex(), 4);
  EXPECT_TRUE(vm.showToolBox());
  EXPECT_TRUE(vm.captureKeyOf(vm.selectedTab()->id).has_value());
  // Another template opens without the toolbox.
  vm.openNewTab(*CustomManager::shared().getCustomInfoByTabId(5));
  EXPECT_FALSE(vm.showToolBox());
}

TEST_F(WorkspaceViewModelTest, SwappingGoesToTheStoreByIdWhileATabIsOut) {
  CustomViewModel vm;
  vm.windowEvent(window::WindowManager::kBindEvent, cardWindow(102));
  ASSERT_EQ(names(vm), (QStringList{"A", "C"}));
  EXPECT_TRUE(vm.isTabDestBeforeTabSource(vm.tabInfos()[0], vm.tabInfos()[1]));
  vm.switchTab(vm.tabInfos()[1], vm.tabInfos()[0]);
  EXPECT_EQ(names(vm), (QStringList{"C", "A"}));
  QStringList store;
  for (const auto& page : CustomManager::shared().data().tabList()) store << page.tabInfo.name;
  EXPECT_EQ(store, (QStringList{"C", "B", "A"}));
}

TEST_F(WorkspaceViewModelTest, RenameOnlyForTheCurrentTab) {
  CustomViewModel vm;
  vm.updateConfigName(101, "x");
  EXPECT_EQ(names(vm)[0], "A");
  vm.changeSelectTab(vm.tabInfos()[0]);
  vm.updateConfigName(101, "a");
  EXPECT_EQ(names(vm)[0], "a");
  EXPECT_EQ(CustomManager::shared().getCustomInfoByTabId(101)->tabInfo.nameHk, "a");
  EXPECT_TRUE(CustomManager::shared().getCustomInfoByTabId(101)->isConfigChanged());
}

TEST_F(WorkspaceViewModelTest, ThePageBuildsTheShownTabAndPlacesTheToolbox) {
  f.host.resize(1440, 800);
  f.page->setLayout(new QVBoxLayout);
  f.page->layout()->setContentsMargins(0, 0, 0, 0);
  auto* container = new CustomPageContainer(f.page);
  f.page->layout()->addWidget(container);
  overlay::test::OverlayFixture::flush();
  CustomViewModel* vm = container->viewModel();
  CustomPage* page = container->page();
  ASSERT_TRUE(vm && page);
  EXPECT_EQ(page->builtPageCount(), 0);
  EXPECT_EQ(page->currentChild(), page->manager());
  // The bar: the manager tab and three tabs, no tool area.
  EXPECT_EQ(page->topBar()->strip()->items().size(), 3);
  EXPECT_EQ(page->topBar()->toolArea(), nullptr);
  vm->changeSelectTab(vm->tabInfos()[1]);
  vm->_toggleToolBox();
  overlay::test::OverlayFixture::flush();
  ASSERT_NE(page->contentOf(102), nullptr);
  EXPECT_EQ(page->builtPageCount(), 1);
  ASSERT_NE(page->topBar()->toolArea(), nullptr);
  EXPECT_EQ(page->topBar()->toolArea()->width(), 212);
  EXPECT_EQ(page->topBar()->menuItems().size(), 5);  // the refresh button is its own
  ASSERT_NE(page->toolBox(), nullptr);
  f.time.advance(std::chrono::milliseconds(50));
  overlay::test::OverlayFixture::flush();
  EXPECT_EQ(page->toolBox()->startPosition(), QPointF(1034, 10));
  EXPECT_EQ(page->toolBox()->pos(), QPoint(1034, 10));
  // Dragged, the panel keeps its place through a rebuild of the page; a
  // resized window puts it back at its start.
  page->toolBox()->dragBy(QPointF(-100, 50));
  CustomManager::shared().toggleGridBg();
  overlay::test::OverlayFixture::flush();
  EXPECT_EQ(page->toolBox()->pos(), QPoint(934, 60));
  CustomManager::shared().toggleGridBg();
  f.host.resize(1300, 800);
  overlay::test::OverlayFixture::flush();
  EXPECT_EQ(page->toolBox()->pos(), QPoint(1300 - 336 - 60 - 10, 10));
  f.host.resize(1440, 800);
  overlay::test::OverlayFixture::flush();
  // Locked, a refused card opens the tip 228 px left of the bar's lock icon;
  // a second refusal replaces it.
  vm->togglePageLocked(page);
  overlay::test::OverlayFixture::flush();
  ASSERT_TRUE(CustomManager::shared().getPageController(102)->ccLayoutConfig().isLocked);
  auto* lockIcon = page->topBar()->findChild<CustomLockedTipsContainer*>();
  ASSERT_NE(lockIcon, nullptr);
  auto clock = ccview::CCCardManager::shared().findDefaultConfig(QStringLiteral("clock_card"))(0, 0, 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(CustomManager::shared().getPageController(102)->add(clock));
    overlay::test::OverlayFixture::flush();
  }
  EXPECT_EQ(f.host.entries(overlay::OverlayLayer::popover).size(), 1u);
  LockTipView* tip = nullptr;
  for (auto* t : f.host.findChildren<LockTipView*>()) {
    if (t->isVisible()) tip = t;
  }
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->mapTo(&f.host, tip->tipRect().topLeft().toPoint()).x(), lockIcon->mapTo(&f.host, QPoint(0, 0)).x() - 228);
  EXPECT_EQ(tip->text(), QStringLiteral("解锁后可再修改页面布局"));
  vm->togglePageLocked(page);
  overlay::test::OverlayFixture::flush();
  // Leaving "custom" closes the toolbox.
  vm->tryGuide(page);
  main_layout::MainLayoutNavigator::shared().barKeySubject().add(QStringLiteral("market"));
  EXPECT_FALSE(vm->toolBoxOpen());
  // The page registered the store's controller for its tab and the page manager knows it.
  EXPECT_NE(CustomManager::shared().getPageController(102), nullptr);
  PageManager* manager = PageManager::of(page);
  ASSERT_NE(manager, nullptr);
  EXPECT_NE(manager->getPageController(102), nullptr);
  // Its tab closing drops the page and the store's controller.
  vm->closeTabReal(102);
  overlay::test::OverlayFixture::flush();
  EXPECT_EQ(page->contentOf(102), nullptr);
  EXPECT_EQ(CustomManager::shared().getPageController(102), nullptr);
}

TEST(WorkspaceLockTip, OpensLeftOfTheIconAndANewOneReplacesIt) {
  overlay::test::OverlayFixture f(QSize(1000, 600));
  LockedTipsController controller;
  controller.showTips();  // no container: nothing
  auto* icon = new QWidget;
  icon->setFixedSize(18, 18);
  auto* container = new CustomLockedTipsContainer(&controller, icon, f.page);
  container->move(600, 7);
  container->show();
  overlay::test::OverlayFixture::flush();
  controller.showTips();
  overlay::test::OverlayFixture::flush();
  auto entries = f.host.entries(overlay::OverlayLayer::popover);
  ASSERT_EQ(entries.size(), 1u);
  auto* tip = f.host.findChild<LockTipView*>();
  ASSERT_NE(tip, nullptr);
  const QPoint tipAt = tip->mapTo(&f.host, tip->tipRect().topLeft().toPoint());
  EXPECT_EQ(tipAt, QPoint(600 - 228, 7 + 18 + 4));
  EXPECT_EQ(tip->tipRect().width(), 280);
  EXPECT_EQ(tip->text(), QStringLiteral("解锁后可再修改页面布局"));
  controller.showTipsCenter(QStringLiteral("当前布局已锁定，请关闭独立窗口后在应用内进行解锁"));
  overlay::test::OverlayFixture::flush();
  EXPECT_EQ(f.host.entries(overlay::OverlayLayer::popover).size(), 1u);
  auto tips = f.host.findChildren<LockTipView*>();
  ASSERT_FALSE(tips.isEmpty());
  LockTipView* shown = tips.back();
  EXPECT_EQ(shown->mapTo(&f.host, shown->tipRect().topLeft().toPoint()).x(), 600 - 100);
  delete container;
  controller.showTips();
  EXPECT_EQ(controller.container(), nullptr);
}

TEST(WorkspaceFloatingView, DragsStayInsideTheWindow) {
  overlay::test::OverlayFixture f(QSize(1000, 700));
  auto* panel = new QWidget;
  panel->setFixedSize(300, 200);
  auto* view = new FloatingView(panel, QPointF(100, 50), f.page);
  view->show();
  f.time.advance(std::chrono::milliseconds(50));
  overlay::test::OverlayFixture::flush();
  EXPECT_EQ(view->measured(), QSizeF(300, 200));
  view->dragBy(QPointF(10000, 10000));
  EXPECT_EQ(view->position(), QPointF(640, 396));
  view->dragBy(QPointF(-10000, -10000));
  EXPECT_EQ(view->position(), QPointF(0, 0));
  // The same start keeps the dragged place; a new one re-places it.
  view->dragBy(QPointF(30, 30));
  view->setStartPosition(QPointF(100, 50));
  EXPECT_EQ(view->position(), QPointF(30, 30));
  view->setStartPosition(QPointF(2000, 60));
  EXPECT_EQ(view->position(), QPointF(640, 60));
  // Too narrow a window: the upper bound wins.
  f.host.resize(320, 700);
  EXPECT_EQ(view->overflow(QPointF(10, 10)).x(), 320 - 300 - 60);
}

TEST(WorkspaceToolBox, ListsTheRegisteredTypesByOrder) {
  auto& registry = ccview::CCCardManager::shared();
  auto info = [](QString type, int order) {
    ccview::CCCardInfo i;
    i.type = std::move(type);
    i.order = order;
    return i;
  };
  registry.register_(info(QStringLiteral("zz_test_b"), 1001));
  registry.register_(info(QStringLiteral("zz_test_a"), 1000));
  registry.register_(info(QString(), 999));
  const auto infos = ToolBoxViewModel::createCardInfos();
  QStringList types;
  for (const auto& i : infos) types << i.type;
  EXPECT_FALSE(types.contains(QString()));
  ASSERT_GE(types.size(), 2);
  EXPECT_EQ(types.mid(types.size() - 2), (QStringList{"zz_test_a", "zz_test_b"}));
  for (int k = 1; k < static_cast<int>(infos.size()); ++k) EXPECT_LE(infos[k - 1].order, infos[k].order);
  ToolBoxViewModel vm;
  EXPECT_EQ(vm.shownList().size(), infos.size());
  vm.selectType(2);
  EXPECT_TRUE(vm.shownList().empty());
  EXPECT_EQ(toString(ToolType::general), QStringLiteral("ToolType.general"));
  // Without a tab bar nothing is asked.
  EXPECT_FALSE(vm.onTapCard(infos.front()));
}

TEST(CardSearchField, FiltersInputAndNeverOpensForProgramText) {
  EXPECT_EQ(search::SearchInputFilter::filter(QStringLiteral("00700 腾讯\U0001F600!")), QStringLiteral("00700 腾讯!"));
  EXPECT_DOUBLE_EQ(search::SearchBoxOverlay::panelHeightFor(200), 160);
  EXPECT_DOUBLE_EQ(search::SearchBoxOverlay::panelHeightFor(600), 300);
  overlay::test::OverlayFixture f;
  search::SearchBoxController controller;
  controller.changeSearchText(QStringLiteral("nobody"));  // no field: nothing
  search::SearchBoxOverlay::Params params;
  params.controller = &controller;
  auto* field = new search::SearchBoxOverlay(params, f.page);
  field->show();
  overlay::test::OverlayFixture::flush();
  EXPECT_EQ(field->size(), QSize(190, 24));
  EXPECT_FALSE(field->clearVisible());
  EXPECT_TRUE(controller.hasField());
  controller.changeSearchText(QStringLiteral("00700.hk"));
  EXPECT_EQ(field->field()->text(), QStringLiteral("00700.hk"));
  field->model().state().showContent = true;
  overlay::test::OverlayFixture::flush();
  EXPECT_FALSE(field->isPanelOpen());
  delete field;
  EXPECT_FALSE(controller.hasField());
}

}  // namespace
}  // namespace qorvi::module::custom
