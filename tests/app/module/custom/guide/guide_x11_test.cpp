// The first-use guide in the real main window of a new user under Xvfb, the
// link step at the classic template's real trade panel card: the first
// visit, real clicks through the steps,
// a resize attempt while it runs and after, the icon pressed twice and the
// side bar switched away.
#include "app/module/main/shell_x11_fixture.h"
#include "app/module/custom/card/trade_panel/trade_panel_card.h"
#include "app/module/custom/pages/custom_menu_item.h"
#include "app/module/custom/pages/custom_page.h"
#include "app/module/custom/pages/custom_top_bar.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "guide_fixture.h"

#include <QTest>

namespace qorvi::module::custom::test {
namespace {

using main_layout::MainLayoutNavigator;

class GuideX11Test : public main::test::ShellX11Fixture {
protected:
  static void SetUpTestSuite() {
    startShell(Start{QORVI_BINARY, QORVI_WORKSPACE_PROBE_LIBRARY});
  }
  static void TearDownTestSuite() { stopShell(); }

  static CustomGuideManager& guide() { return CustomGuideManager::shared(); }
  static GuideStepView* shownStep() {
    for (auto* v : view().window()->findChildren<GuideStepView*>()) {
      if (v->isVisible()) return v;
    }
    return nullptr;
  }
  static std::size_t tabCount() { return CustomManager::shared().data().tabList().size(); }
  static bool hasTab(qint64 id) {
    for (const auto& page : CustomManager::shared().data().tabList()) {
      if (page.tabInfo.id == id) return true;
    }
    return false;
  }
  static QSize windowSize() { return view().window()->size(); }
  // The window manager's resize, as a user's drag ends in one.
  static void tryResize(QSize to) {
    ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("windowsize"), QStringLiteral("--sync"), mainWindowId(),
                                      QString::number(to.width()), QString::number(to.height())}));
    QTest::qWait(300);
  }
  void clickPart(GuideStepView* step, const QRectF& part) {
    ASSERT_NE(step, nullptr);
    clickOn(step, part.center().toPoint());
    QTest::qWait(100);
  }
};

TEST_F(GuideX11Test, ANewUsersFirstVisitRunsTheGuideOnceAndFreezesTheWindowMeanwhile) {
  const std::size_t before = tabCount();
  MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("custom"));
  ASSERT_TRUE(qorvi::test::waitUntil([] { return guide().isShowing() && shownStep(); }, 15000))
      << "anchors " << guide().guideControllers().size();
  ASSERT_TRUE(guide().guideTabId().has_value());
  const qint64 guideTab = *guide().guideTabId();
  EXPECT_EQ(tabCount(), before + 1);
  EXPECT_EQ(guide().currentGuideType(), GuideType::toolbox);

  // While it runs the window is held at its size: the size hints the
  // window manager keeps to (Xvfb runs none to refuse a drag).
  const QSize size = windowSize();
  EXPECT_TRUE(qorvi::test::waitUntil([&] {
    return view().window()->minimumSize() == size && view().window()->maximumSize() == size;
  }, 3000));

  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(qorvi::test::waitUntil([i] { return guide().stepIndex() == i && shownStep(); }, 3000)) << i;
    GuideStepView* step = shownStep();
    if (i == 1) {
      // The link step stands at the link-group button of the trade panel card.
      auto it = guide().guideControllers().find(GuideType::linked);
      ASSERT_NE(it, guide().guideControllers().end());
      auto* anchor = dynamic_cast<GuideContainer*>(it->second);
      ASSERT_NE(anchor, nullptr);
      EXPECT_EQ(anchor->stepView(), step);
      QWidget* card = anchor;
      while (card && !qobject_cast<CardContainer*>(card)) card = card->parentWidget();
      ASSERT_NE(card, nullptr);
      EXPECT_NE(card->findChild<TradePanelCardBody*>(), nullptr);
    }
    clickPart(step, step->nextRect());
  }
  ASSERT_TRUE(qorvi::test::waitUntil([] { return !guide().isShowing(); }, 3000));
  EXPECT_FALSE(hasTab(guideTab));
  EXPECT_TRUE(qorvi::test::waitUntil([] {
    const auto stored = cache::UserCache::current().getBool(CustomGuideManager::kCacheKey, true);
    return stored.ok() && !stored.value();
  }));
  // Afterwards it resizes again.
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return view().window()->minimumSize() != view().window()->maximumSize(); }, 3000));
  tryResize(size - QSize(120, 80));
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return windowSize() == size - QSize(120, 80); }, 3000)) << windowSize().width();
  tryResize(size);

  // Another visit: no guide by itself.
  MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("market"));
  MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("custom"));
  QTest::qWait(500);
  EXPECT_FALSE(guide().isShowing());
}

TEST_F(GuideX11Test, TheIconPressedTwiceOpensOneTabAndTheSideBarEndsIt) {
  MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("custom"));
  auto* page = view().window()->findChild<CustomPage*>();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return (page = view().window()->findChild<CustomPage*>()) != nullptr; }, 5000));
  // The icons show while a tab is current.
  if (!page->topBar()->toolArea()) CustomManager::shared().openTabWithTemplate(2);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page->topBar()->menuItems().size() == 5; }, 5000));
  const std::size_t before = tabCount();
  CustomMenuItem* icon = page->topBar()->menuItems().back();
  clickOn(icon, icon->rect().center());
  clickOn(icon, icon->rect().center());
  ASSERT_TRUE(qorvi::test::waitUntil([] { return guide().isShowing() && shownStep(); }, 5000));
  EXPECT_EQ(tabCount(), before + 1);
  const qint64 guideTab = *guide().guideTabId();
  // The third dot.
  GuideStepView* step = shownStep();
  clickPart(step, step->dotRect(2));
  EXPECT_EQ(guide().stepIndex(), 2);
  MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("market"));
  ASSERT_TRUE(qorvi::test::waitUntil([] { return !guide().isShowing(); }, 3000));
  EXPECT_FALSE(hasTab(guideTab));
}

}  // namespace
}  // namespace qorvi::module::custom::test
