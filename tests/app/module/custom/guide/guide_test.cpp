// The first-use guide on the real workspace page: the first visit, the four
// steps with their anchors and sides, finishing, closing, the dots, a second
// start, the side bar, a dismissal from outside and the anchors' turns.
#include "app/module/custom/card/trade_panel/trade_panel_card.h"
#include "app/module/custom/guide/guide_page_config.h"
#include "app/module/custom/guide/guide_type.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/overlay/popover_overlay_util.h"
#include "guide_fixture.h"

#include <QImageReader>
#include <QMovie>

namespace qorvi::module::custom::test {
namespace {

bool clicked(const main::test::ClickRecords& records, const std::string& text) {
  for (const Json& click : records.clicks()) {
    if (click.dump().find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(GuideSteps, TypesConfigsAndAnimations) {
  struct Row {
    GuideType type;
    const char* text;
    const char* heading;
  } rows[] = {{GuideType::toolbox, "GuideType.toolbox", "工具箱"},
              {GuideType::linked, "GuideType.linked", "联动设置"},
              {GuideType::tabMenu, "GuideType.tabMenu", "弹出独立窗口"},
              {GuideType::locked, "GuideType.locked", "锁定布局"}};
  QWidget context;
  for (const Row& r : rows) {
    EXPECT_EQ(guideTypeText(r.type), r.text);
    const std::unique_ptr<GuidePageConfig> config = GuidePageConfig::forType(r.type);
    EXPECT_EQ(config->type(), r.type);
    EXPECT_FALSE(config->showOnRight);
    EXPECT_EQ(config->texts(l10n::L10n::of(&context))[0], r.heading);
    // Each step's house animation: a loop of frames the card's size.
    QMovie movie(config->animation());
    ASSERT_TRUE(movie.isValid()) << r.text;
    EXPECT_GE(movie.frameCount(), 8) << r.text;
    QImageReader reader(config->animation());
    int frames = 0;
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
      EXPECT_EQ(frame.size(), QSize(360, 200)) << r.text;
      ++frames;
    }
    EXPECT_EQ(frames, movie.frameCount()) << r.text << " " << reader.errorString().toStdString();
  }
  // A plain config anchors the link step.
  EXPECT_EQ(GuidePageConfig().type(), GuideType::linked);
  EXPECT_TRUE(GuidePageConfig::forType(GuideType::tabMenu)->markerIcon().endsWith("custom_tuodong_unlock.svg"));
  EXPECT_TRUE(GuidePageConfig::forType(GuideType::linked)->markerIcon().isEmpty());
}

TEST(GuideSteps, TheBoxPutsTheMarkerOnTheAnchorsCentre) {
  const QRectF anchor(100, 50, 18, 18);  // centre 109, 59
  EXPECT_EQ(GuideStepView::boxFor(anchor, true), QRectF(89, 39, 420, 404));
  EXPECT_EQ(GuideStepView::boxFor(anchor, false), QRectF(109 + 20 - 420, 39, 420, 404));
}

using GuideFlow = GuideFixture;

TEST_F(GuideFlow, FirstVisitWalksTheFourStepsAndFinishingIsRemembered) {
  const std::vector<qint64> before = tabIds();
  openPage();
  ASSERT_TRUE(guide().isShowing()) << guide().needGuide() << " tab " << guide().guideTabId().value_or(-9) << " waiting "
                                   << guide().waitingForPage() << " anchors " << guide().guideControllers().size();
  ASSERT_TRUE(guide().guideTabId().has_value());
  const qint64 guideTab = *guide().guideTabId();
  EXPECT_EQ(tabIds().size(), before.size() + 1);
  ASSERT_NE(container->viewModel(), nullptr);
  ASSERT_TRUE(container->viewModel()->selectedTab().has_value());
  EXPECT_EQ(container->viewModel()->selectedTab()->id, guideTab);
  EXPECT_TRUE(clicked(records, "show Guid from:firstLoad"));
  EXPECT_EQ(resizable_, QList<bool>{false});
  ASSERT_NE(guide().dimLayer(), nullptr);
  ASSERT_NE(guide().dimLayer()->widget(), nullptr);
  EXPECT_EQ(overlay::PopoverOverlayUtil::currentEntry(), guide().dimLayer());
  EXPECT_TRUE(guide().dimLayer()->widget()->hasFocus());

  // Each step's card at its anchor: the marker's centre on the anchor's
  // centre, on the anchor's right only with 420 to spare.
  QList<bool> sides;
  const GuideType order[] = {GuideType::toolbox, GuideType::linked, GuideType::tabMenu, GuideType::locked};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(guide().stepIndex(), i);
    GuideContainer* anchor = anchorOf(order[i]);
    ASSERT_NE(anchor, nullptr) << i;
    GuideStepView* view = shownStep();
    ASSERT_NE(view, nullptr) << i;
    EXPECT_EQ(anchor->stepView(), view) << i;
    const QPointF anchorCentre = f.host.rectOf(anchor).center();
    const QPointF markerCentre = f.host.rectOf(view).topLeft() + view->markerRect().center();
    EXPECT_LE((anchorCentre - markerCentre).manhattanLength(), 1.0) << i;
    EXPECT_EQ(view->showOnRight(), f.host.rectOf(anchor).left() + 420 < f.host.width()) << i;
    sides << view->showOnRight();
    EXPECT_EQ(anchor->movie()->state(), QMovie::Running) << i;
    if (i > 0) EXPECT_TRUE(clicked(records, "show guide page:pageIndex:" + std::to_string(i)));
    clickIn(view, view->nextRect());
  }
  // The toolbar's icons sit at the right edge, the tab at the left.
  EXPECT_EQ(sides, (QList<bool>{false, true, true, false}));

  // "完成": the tab closes, the flag is written false, the window resizes again.
  EXPECT_FALSE(guide().isShowing());
  EXPECT_EQ(shownStep(), nullptr);
  EXPECT_FALSE(hasTab(guideTab));
  EXPECT_FALSE(guide().needGuide());
  settle();
  const auto stored = cache::UserCache::current().getBool(CustomGuideManager::kCacheKey, true);
  ASSERT_TRUE(stored.ok());
  EXPECT_FALSE(stored.value());
  EXPECT_EQ(resizable_, (QList<bool>{false, true}));
  EXPECT_TRUE(clicked(records, "customGuideFinish"));
  EXPECT_EQ(overlay::PopoverOverlayUtil::currentEntry(), nullptr);

  // Never again by itself, also after signing in again; the icon still starts it.
  const std::size_t tabs = tabIds().size();
  openPage();
  EXPECT_FALSE(guide().isShowing());
  signIn(QStringLiteral("G1"));
  openPage();
  EXPECT_FALSE(guide().isShowing());
  EXPECT_EQ(tabIds().size(), tabs);
  guide().startGuide(container->page());
  settle();
  EXPECT_TRUE(guide().isShowing());
}

TEST_F(GuideFlow, TheRealTradePanelCardCarriesTheLinkStep) {
  // The card type as start-up registers it, for a new user's workspace.
  initCCViews();
  signIn(QStringLiteral("G2"));
  openPage();
  ASSERT_TRUE(guide().isShowing());
  clickIn(shownStep(), shownStep()->nextRect());
  ASSERT_EQ(guide().stepIndex(), 1);
  GuideContainer* anchor = anchorOf(GuideType::linked);
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(anchor->stepView(), shownStep());
  QWidget* card = anchor;
  while (card && !qobject_cast<CardContainer*>(card)) card = card->parentWidget();
  ASSERT_NE(card, nullptr);
  EXPECT_NE(card->findChild<TradePanelCardBody*>(), nullptr);
  const QPointF markerCentre = f.host.rectOf(shownStep()).topLeft() + shownStep()->markerRect().center();
  EXPECT_LE((f.host.rectOf(anchor).center() - markerCentre).manhattanLength(), 1.0);
}

TEST_F(GuideFlow, TheCloseButtonKeepsTheTabAndTheGuideComesBackWithTheNextPage) {
  openPage();
  ASSERT_TRUE(guide().isShowing());
  const qint64 guideTab = *guide().guideTabId();
  clickIn(shownStep(), shownStep()->nextRect());
  ASSERT_EQ(guide().stepIndex(), 1);
  auto* close = shownStep()->findChild<QWidget*>(QStringLiteral("customGuideClose"));
  ASSERT_NE(close, nullptr);
  f.click(close->mapTo(&f.host, close->rect().center()));
  settle();
  EXPECT_FALSE(guide().isShowing());
  EXPECT_EQ(guide().stepIndex(), 0);
  EXPECT_TRUE(hasTab(guideTab));
  EXPECT_TRUE(guide().needGuide());
  EXPECT_EQ(resizable_, (QList<bool>{false, true}));
  EXPECT_TRUE(clicked(records, "customGuideClose"));
  // The kept tab is the user's: leaving the page later does not take it.
  main_layout::MainLayoutNavigator::shared().barKeySubject().add(QStringLiteral("market"));
  settle();
  EXPECT_TRUE(hasTab(guideTab));
  // The next page view model starts it again, on a tab of its own.
  openPage();
  EXPECT_TRUE(guide().isShowing());
  EXPECT_NE(*guide().guideTabId(), guideTab);
}

TEST_F(GuideFlow, DotsJumpAndPreviousGoesBack) {
  openPage();
  ASSERT_TRUE(guide().isShowing());
  GuideStepView* view = shownStep();
  EXPECT_TRUE(view->previousRect().isEmpty());
  records.clear();
  clickIn(view, view->dotRect(2));
  EXPECT_EQ(guide().stepIndex(), 2);
  EXPECT_EQ(guide().currentGuideType(), GuideType::tabMenu);
  EXPECT_TRUE(clicked(records, "show guide page:pageIndex:2"));
  // The current dot, and out of range, do nothing.
  records.clear();
  guide().jumpToPage(2);
  guide().jumpToPage(4);
  guide().jumpToPage(-1);
  EXPECT_FALSE(clicked(records, "show guide page"));
  view = shownStep();
  ASSERT_FALSE(view->previousRect().isEmpty());
  clickIn(view, view->previousRect());
  EXPECT_EQ(guide().stepIndex(), 1);
  EXPECT_EQ(anchorOf(GuideType::linked)->stepView(), shownStep());
  EXPECT_EQ(anchorOf(GuideType::tabMenu)->stepView(), nullptr);
}

TEST_F(GuideFlow, ASecondStartWhileWaitingOrRunningIsIgnored) {
  openPage();
  ASSERT_TRUE(guide().isShowing());
  const std::size_t tabs = tabIds().size();
  guide().startGuide(container->page());
  settle();
  EXPECT_EQ(tabIds().size(), tabs);
  EXPECT_EQ(f.host.entries(overlay::OverlayLayer::popover).size(), 2u);  // dim layer and card
  guide().closeGuide();
  settle();
  // Pressed twice before the anchors are in: one tab, one dim layer.
  guide().startGuide(container->page());
  guide().startGuide(container->page());
  EXPECT_TRUE(guide().waitingForPage());
  settle();
  EXPECT_EQ(tabIds().size(), tabs + 1);
  EXPECT_TRUE(guide().isShowing());
  EXPECT_EQ(resizable_, (QList<bool>{false, true, false}));
}

TEST_F(GuideFlow, LeavingThePageOrSigningOutClosesGuideAndTab) {
  openPage();
  ASSERT_TRUE(guide().isShowing());
  qint64 guideTab = *guide().guideTabId();
  main_layout::MainLayoutNavigator::shared().barKeySubject().add(QStringLiteral("market"));
  settle();
  EXPECT_FALSE(guide().isShowing());
  EXPECT_FALSE(hasTab(guideTab));
  EXPECT_EQ(resizable_, (QList<bool>{false, true}));
  // Signing out while it runs.
  guide().startGuide(container->page());
  settle();
  ASSERT_TRUE(guide().isShowing());
  AppUtils::instance().eventBus().fire(events::UserLogoutEvent{});
  settle();
  EXPECT_FALSE(guide().isShowing());
  EXPECT_EQ(resizable_, (QList<bool>{false, true, false, true}));
}

TEST_F(GuideFlow, AnotherPopoverDismissesItAndTheDimLayerClosesOnlyWithoutAnAnchor) {
  openPage();
  ASSERT_TRUE(guide().isShowing());
  // A press on the dim layer while the step has its anchor does nothing.
  f.click(QPoint(700, 700));
  settle();
  EXPECT_TRUE(guide().isShowing());
  // Another popover takes the slot: the guide goes with its tab.
  const qint64 guideTab = *guide().guideTabId();
  auto other = overlay::OverlayEntry::create([](overlay::OverlayEntry&, QWidget* parent) { return new QWidget(parent); });
  overlay::PopoverOverlayUtil::showPopoverOverlay(container, other);
  settle();
  EXPECT_FALSE(guide().isShowing());
  EXPECT_FALSE(hasTab(guideTab));
  EXPECT_EQ(resizable_, (QList<bool>{false, true}));
  overlay::PopoverOverlayUtil::dismissPopoverOverlay();
  // A step whose anchor is gone: the dim layer closes the guide on a press.
  guide().startGuide(container->page());
  settle();
  ASSERT_TRUE(guide().isShowing());
  GuideContainer* toolbox = anchorOf(GuideType::toolbox);
  ASSERT_NE(toolbox, nullptr);
  guide().unbindGuideController(GuideType::toolbox, toolbox);
  f.click(QPoint(700, 700));
  settle();
  EXPECT_FALSE(guide().isShowing());
  guide().bindGuideController(GuideType::toolbox, toolbox);
}

TEST_F(GuideFlow, ANewAnchorTakesOverAndTheOldOnesLeaveLeavesIt) {
  openPage();
  ASSERT_TRUE(guide().isShowing());
  guide().jumpToPage(2);
  settle();
  GuideContainer* before = anchorOf(GuideType::tabMenu);
  ASSERT_NE(before, nullptr);
  // The bar rebuilds its tab items: the new selected tab's anchor takes the
  // step and its card, the old one's leaving keeps it bound.
  container->viewModel()->notifyListeners();
  settle();
  GuideContainer* after = anchorOf(GuideType::tabMenu);
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  EXPECT_NE(after->stepView(), nullptr);
  EXPECT_EQ(shownStep(), after->stepView());
  // An unbind by an anchor that is no longer the step's leaves the entry.
  GuideFixture::guide().unbindGuideController(GuideType::tabMenu, nullptr);
  EXPECT_EQ(anchorOf(GuideType::tabMenu), after);
  EXPECT_TRUE(guide().isPageReady());
}

}  // namespace
}  // namespace qorvi::module::custom::test
