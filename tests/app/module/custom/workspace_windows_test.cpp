// Card windows across real windows: the main window runs in this process as
// the entry starts it, signed in against the simulated broker; each card
// window is a real `qorvi multi_window` child. A popped-out tab's window is
// sized to its cards; a card moved in the card window reaches the main
// window, which writes it into the user's box, and a tab opened meanwhile in
// the main window is kept; closing the window brings the tab back as the
// current one; on a locked tab a drag in the card window is refused with the
// tip left of the title row's lock.
#include "app/module/custom/guide/custom_guide_manager.h"
#include "app/core/cache/user_cache.h"
#include "app/core/window/window_manager.h"
#include "app/module/custom/pages/custom_page.h"
#include "app/module/custom/pages/custom_view_model.h"
#include "app/module/custom/window/cc_window.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "ccview/cc_card_manager.h"
#include "main_engine_fixture.h"
#include "support/main_window_app.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::custom::CCWindow;
using providers::custom::CustomManager;
using test::MainWindowApp;
using test::waitUntil;
using window::WindowManager;
using window::wtest::await;

constexpr int kStartTimeoutMs = MainWindowApp::kStartTimeoutMs;

class WorkspaceWindowsTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_WORKSPACE_PROBE_LIBRARY);
    if (started) started = MainWindowApp::signIn();
    if (started) started = waitUntil([] { return CustomManager::shared().hasData(); }, kStartTimeoutMs);
    // The workspace page is built, so its view model follows the card windows.
    // The fixture user has walked through the first-use guide already.
    if (started) module::custom::CustomGuideManager::shared().finishGuide();
    if (started) main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("custom"));
  }
  static void TearDownTestSuite() {
    if (started) MainWindowApp::closeSubWindows();
  }
  void SetUp() override { ASSERT_TRUE(started); }

  static Json probe(qint64 child, Json data = Json::object()) {
    return await(WindowManager::instance().invokeMethod(
        window::WMethod{QStringLiteral("workspace_probe"), QStringLiteral("common"), std::move(data)}, child));
  }
  // Pops the tab out and waits for its window's first frame.
  static qint64 popOut(qint64 tabId, bool locked) {
    const QList<qint64> before = WindowManager::instance().readySubWindowIds();
    const auto id = await(CCWindow::show(locked, tabId, QStringLiteral("tab %1").arg(tabId)));
    if (!id) return 0;
    qint64 child = 0;
    waitUntil(
        [&] {
          for (qint64 ready : WindowManager::instance().readySubWindowIds()) {
            if (!before.contains(ready)) child = ready;
          }
          return child != 0;
        },
        kStartTimeoutMs);
    if (child == 0) return 0;
    waitUntil([&] { return probe(child).value("tabId", qint64{0}) == tabId; }, kStartTimeoutMs);
    return child;
  }
  // A tab of the clock cards at `frames` (x, y, width, height).
  static qint64 tabWithCards(const std::vector<QRectF>& frames, bool locked = false) {
    auto& store = CustomManager::shared();
    const qint64 tab = store.openTabWithTemplate(1);
    std::vector<ccview::CCCardConfig> cards;
    int i = 0;
    for (const QRectF& f : frames) {
      auto c = ccview::CCCardManager::shared().findDefaultConfig(QStringLiteral("clock_card"))(f.x(), f.y(), i);
      c.id = QStringLiteral("clock_card_%1").arg(++i);
      c.width = f.width();
      c.height = f.height();
      cards.push_back(std::move(c));
    }
    auto layout = store.getCustomInfoByTabId(tab)->tabInfo.ccLayoutConfig;
    layout.isLocked = locked;
    store.updateTabConfigs(tab, cards, layout);
    store.flush();
    return tab;
  }
  static std::optional<double> cardX(const Json& document, qint64 tab, const std::string& card) {
    for (const Json& page : document.value("tabList", Json::array())) {
      if (page["tabInfo"].value("id", qint64{0}) != tab) continue;
      for (const Json& c : page["tabConfigs"]) {
        if (c.value("id", std::string()) == card) return c.value("x", 0.0);
      }
    }
    return std::nullopt;
  }
  static Json storedDocument() {
    const auto text = cache::UserCache::current().getString(CustomManager::kCacheKey);
    const auto parsed = json::parse((text ? *text : QString()).toUtf8());
    return parsed ? *parsed : Json::object();
  }

  static inline bool started = false;
};

TEST_F(WorkspaceWindowsTest, ACardWindowIsSizedToItsCardsSharesItsMovesAndGivesTheTabBackOnClose) {
  auto& store = CustomManager::shared();
  // A tab without cards: 880 × 600 and the frame.
  const qint64 blank = store.openTabWithTemplate(1);
  const qint64 first = popOut(blank, false);
  ASSERT_NE(first, 0);
  Json s = probe(first);
  EXPECT_EQ(s["window"]["width"], 900) << s.dump();
  EXPECT_EQ(s["window"]["height"], 640);
  EXPECT_EQ(s["window"]["nativeTitle"], "自定义布局");
  EXPECT_FALSE(s.contains("lock"));
  // Asked again for the same tab, the open window is raised, not doubled.
  const int windows = WindowManager::instance().readySubWindowIds().size();
  EXPECT_EQ(await(CCWindow::show(false, blank, QStringLiteral("again"))), std::optional<qint64>(first));
  test::drainEvents();
  EXPECT_EQ(WindowManager::instance().readySubWindowIds().size(), windows);

  // Cards reaching 2500 × 300: the width stops at 1760.
  const qint64 wide = tabWithCards({QRectF(500, 100, 2000, 200)});
  const qint64 second = popOut(wide, false);
  ASSERT_NE(second, 0);
  s = probe(second);
  EXPECT_EQ(s["window"]["width"], 1780) << s.dump();
  EXPECT_EQ(s["window"]["height"], 340);
  EXPECT_EQ(s["window"]["minWidth"], 300);
  EXPECT_EQ(s["window"]["minHeight"], 40);

  // A tab opened in the main window, then a card moved in the card window:
  // the main window takes the move, keeps its new tab and writes both.
  const qint64 opened = store.openTabWithTemplate(1);
  ASSERT_TRUE(waitUntil([&] {
    const Json state = probe(second);
    for (const Json& id : state["tabs"]) {
      if (id == opened) return true;
    }
    return false;
  })) << "the card window never saw the new tab";
  ASSERT_EQ(probe(second, Json{{"action", "moveCard"}, {"tabId", wide}, {"cardId", "clock_card_1"}, {"x", 640}, {"y", 100}})["moved"],
            true);
  ASSERT_TRUE(waitUntil([&] {
    const auto page = store.getCustomInfoByTabId(wide);
    return page && !page->cardsInfo.empty() && page->cardsInfo.front().x == 640;
  }));
  EXPECT_TRUE(store.getCustomInfoByTabId(opened).has_value());
  ASSERT_TRUE(waitUntil([&] { return cardX(storedDocument(), wide, "clock_card_1") == 640.0; }, 5000))
      << storedDocument().dump();
  EXPECT_TRUE(cardX(storedDocument(), opened, "none") == std::nullopt);
  bool openedStored = false;
  const Json stored = storedDocument();
  for (const Json& page : stored["tabList"]) openedStored = openedStored || page["tabInfo"]["id"] == opened;
  EXPECT_TRUE(openedStored);

  // Out of the main window's bar while its window is open; closing the card
  // window brings the tab back there as the current one.
  auto* page = MainWindowApp::view().findChild<module::custom::CustomPageContainer*>();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->viewModel(), nullptr);
  const module::custom::CustomViewModel& bar = *page->viewModel();
  const auto inBar = [&](qint64 id) {
    for (const auto& t : bar.tabInfos()) {
      if (t.id == id) return true;
    }
    return false;
  };
  EXPECT_FALSE(inBar(wide));
  EXPECT_TRUE(inBar(opened));
  probe(second, Json{{"action", "close"}});
  ASSERT_TRUE(waitUntil([&] { return !WindowManager::instance().readySubWindowIds().contains(second); },
                        kStartTimeoutMs));
  EXPECT_TRUE(waitUntil([&] { return bar.selectedTab() && bar.selectedTab()->id == wide; }, 10000));
  EXPECT_TRUE(inBar(wide));
  probe(first, Json{{"action", "close"}});
  ASSERT_TRUE(waitUntil([&] { return !WindowManager::instance().readySubWindowIds().contains(first); },
                        kStartTimeoutMs));
}

// With the middle of three tabs out in its card window, a swap of the other
// two in the main bar swaps those two in the store and in the card window's
// copy, the tab that is out keeping its place; the tab stays out of the bar
// while other tabs open and close there.
TEST_F(WorkspaceWindowsTest, ASwapInTheMainBarWhileATabIsOutSwapsTheRightTabs) {
  auto& store = CustomManager::shared();
  const qint64 a = store.openTabWithTemplate(1);
  const qint64 b = store.openTabWithTemplate(1);
  const qint64 c = store.openTabWithTemplate(1);
  auto* page = MainWindowApp::view().findChild<module::custom::CustomPageContainer*>();
  ASSERT_TRUE(page != nullptr && page->viewModel() != nullptr);
  module::custom::CustomViewModel& bar = *page->viewModel();
  const auto inBar = [&](qint64 id) -> std::optional<module::custom::CustomTabInfo> {
    for (const auto& t : bar.tabInfos()) {
      if (t.id == id) return t;
    }
    return std::nullopt;
  };
  const qint64 child = popOut(b, false);
  ASSERT_NE(child, 0);
  ASSERT_TRUE(waitUntil([&] { return !inBar(b).has_value(); }));
  const auto storeOrder = [&] {
    std::vector<qint64> ids;
    for (const auto& p : store.data().tabList()) ids.push_back(p.id());
    return ids;
  };
  std::vector<qint64> expected = storeOrder();
  const auto at = [&](qint64 id) { return std::find(expected.begin(), expected.end(), id) - expected.begin(); };
  std::iter_swap(expected.begin() + at(a), expected.begin() + at(c));
  ASSERT_TRUE(inBar(a) && inBar(c));
  bar.switchTab(*inBar(c), *inBar(a));
  EXPECT_EQ(storeOrder(), expected) << Json(storeOrder()).dump() << " for " << Json(expected).dump();
  Json seen;
  EXPECT_TRUE(waitUntil([&] {
    seen = probe(child)["tabs"];
    return seen == Json(expected);
  })) << "the card window never took the swapped order: " << seen.dump() << " for " << Json(expected).dump();

  const qint64 d = store.openTabWithTemplate(2);
  ASSERT_TRUE(waitUntil([&] { return inBar(d).has_value(); }));
  EXPECT_FALSE(inBar(b));
  bar.closeTabReal(d);
  ASSERT_TRUE(waitUntil([&] { return !store.getCustomInfoByTabId(d).has_value(); }));
  EXPECT_FALSE(inBar(b));
  EXPECT_TRUE(store.getCustomInfoByTabId(b).has_value());

  probe(child, Json{{"action", "close"}});
  ASSERT_TRUE(waitUntil([&] { return !WindowManager::instance().readySubWindowIds().contains(child); },
                        kStartTimeoutMs));
  EXPECT_TRUE(waitUntil([&] { return inBar(b).has_value(); }, 10000));
}

TEST_F(WorkspaceWindowsTest, ADragOnALockedTabInItsWindowIsRefusedWithTheTipLeftOfTheLock) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "the drag runs under Xvfb only";
  if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
  const qint64 tab = tabWithCards({QRectF(40, 40, 300, 200)}, true);
  const qint64 child = popOut(tab, true);
  ASSERT_NE(child, 0);
  Json s;
  ASSERT_TRUE(waitUntil([&] {
    s = probe(child);
    return s.contains("lock") && !s["cards"].empty() && s["cards"][0].contains("grip");
  }, kStartTimeoutMs)) << s.dump();
  EXPECT_EQ(s["lock"]["width"], 16);
  const QString windowId = QString::fromStdString(s["window"]["id"].get<std::string>());
  ASSERT_TRUE(test::xdotool({QStringLiteral("windowraise"), windowId}));
  const Json grip = s["cards"][0]["grip"];
  const int x = grip["x"].get<int>();
  const int y = grip["y"].get<int>();
  const auto moveTo = [&](int px, int py) {
    const bool ok = test::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), windowId,
                                   QString::number(px), QString::number(py)});
    QThread::msleep(60);
    return ok;
  };
  ASSERT_TRUE(moveTo(x, y));
  QThread::msleep(200);
  ASSERT_TRUE(test::xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
  QThread::msleep(100);
  for (int step = 1; step <= 6; ++step) ASSERT_TRUE(moveTo(x + step * 20, y + step * 10));
  ASSERT_TRUE(test::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
  ASSERT_TRUE(waitUntil([&] {
    s = probe(child);
    return !s["tips"].empty();
  })) << s.dump();
  EXPECT_EQ(s["tips"].size(), 1u);
  EXPECT_EQ(s["tips"][0]["text"], "当前布局已锁定，请关闭独立窗口后在应用内进行解锁");
  EXPECT_EQ(s["tips"][0]["x"], s["lock"]["x"].get<int>() - 100);
  // The card stayed where it was.
  EXPECT_EQ(s["storeCards"][0]["x"], 40);
  EXPECT_EQ(s["storeCards"][0]["y"], 40);
  probe(child, Json{{"action", "close"}});
  ASSERT_TRUE(waitUntil([&] { return !WindowManager::instance().readySubWindowIds().contains(child); },
                        kStartTimeoutMs));
}

}  // namespace
