#include "app/widgets/sliver/sliver_scroll_view.h"
#include "app/widgets/sliver/sliver_sections.h"
#include "app/widgets/stack/indexed_stacks.h"
#include "app/widgets/stack/keep_alive_container.h"
#include "app/widgets/stack/slot.h"
#include "app/widgets/stack/tab_controller.h"

#include "app_theme/app_theme.h"
#include "clock/fake_clock.h"
#include "support/test_support.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace qorvi::ui {
namespace {

using std::chrono::milliseconds;

// Counts builds per index.
struct Builds {
  std::vector<int> counts;
  explicit Builds(int n) : counts(std::size_t(n), 0) {}
  WidgetFactory factory(int i) {
    return [this, i] {
      ++counts[std::size_t(i)];
      return new QLabel(QString::number(i));
    };
  }
};

TEST(LazyIndexedStack, BuildsOnFirstShowAndKeepsState) {
  Builds builds(3);
  LazyIndexedStack stack({{builds.factory(0), "a"}, {builds.factory(1), "b"}, {builds.factory(2), "c"}}, 0);
  EXPECT_EQ(builds.counts, (std::vector<int>{1, 0, 0}));
  QWidget* first = stack.builtChild(0);

  stack.setIndex(2);
  EXPECT_EQ(builds.counts, (std::vector<int>{1, 0, 1}));
  EXPECT_TRUE(stack.builtChild(0)->isHidden());

  stack.setIndex(0);
  EXPECT_EQ(stack.builtChild(0), first);  // state intact
  EXPECT_NE(stack.builtChild(2), nullptr);  // the third stays built
  EXPECT_EQ(builds.counts, (std::vector<int>{1, 0, 1}));

  // The hidden third replaced by another child: its state goes; the shown
  // first under the same key keeps its widget.
  Builds again(3);
  stack.setChildren({{again.factory(0), "a"}, {again.factory(1), "b"}, {again.factory(2), "c2"}});
  EXPECT_EQ(stack.builtChild(0), first);
  EXPECT_EQ(stack.builtChild(2), nullptr);
  stack.setIndex(2);
  EXPECT_EQ(again.counts, (std::vector<int>{0, 0, 1}));
}

TEST(OffstageIndexedStack, NeverBuildsAnUnselectedChildAndDropsStateWithoutMaintain) {
  Builds builds(3);
  OffstageIndexedStack dropping({builds.factory(0), builds.factory(1), builds.factory(2)}, 0, {});
  EXPECT_EQ(builds.counts, (std::vector<int>{1, 0, 0}));
  dropping.setIndex(1);
  EXPECT_EQ(dropping.builtChild(0), nullptr);  // state dropped
  dropping.setIndex(0);
  EXPECT_EQ(builds.counts, (std::vector<int>{2, 1, 0}));
  EXPECT_FALSE(dropping.isActivated(2));

  Builds kept(2);
  OffstageIndexedStack::Options options;
  options.maintainState = true;
  options.maintainAnimation = true;
  OffstageIndexedStack keeping({kept.factory(0), kept.factory(1)}, 0, options);
  QWidget* first = keeping.builtChild(0);
  keeping.setIndex(1);
  keeping.setIndex(0);
  EXPECT_EQ(keeping.builtChild(0), first);
  EXPECT_EQ(kept.counts, (std::vector<int>{1, 1}));
}

TEST(OffstageIndexedStack, LooseSizingKeepsTheChildsOwnSizeAndExpandFills) {
  OffstageIndexedStack::Options loose;
  OffstageIndexedStack a({[] {
                            auto* w = new QWidget;
                            w->setFixedSize(40, 30);
                            return w;
                          }},
                         0, loose);
  a.resize(200, 100);
  a.show();
  EXPECT_EQ(a.builtChild(0)->geometry(), QRect(0, 0, 40, 30));
  OffstageIndexedStack::Options expand;
  expand.sizing = StackFit::expand;
  OffstageIndexedStack b({[] { return new QWidget; }}, 0, expand);
  b.resize(200, 100);
  b.show();
  EXPECT_EQ(b.builtChild(0)->geometry(), QRect(0, 0, 200, 100));
}

// Slots and scopes change on the next loop turn.
struct SlotFixture {
  QWidget window;
  QLabel* panel = new QLabel("panel");
  QWidget* body = new QWidget;
  SlotScope* scope = new SlotScope(body, "tick", &window);

  SlotFixture() {
    panel->setParent(body);
    window.show();
  }
  bool shown() const { return body->isVisibleTo(scope); }
};

TEST(SlotScope, CountsEnabledSlotsOneLoopTurnLater) {
  SlotFixture f;
  auto* one = new Slot(new QWidget, false, f.body);
  test::drainEvents();
  EXPECT_EQ(f.scope->slotCount(), 0);
  EXPECT_FALSE(f.shown());  // built but hidden

  one->setEnable(true);
  EXPECT_EQ(f.scope->slotCount(), 0);  // not before the next turn
  test::drainEvents();
  EXPECT_EQ(f.scope->slotCount(), 1);
  EXPECT_TRUE(f.shown());

  auto* two = new Slot(new QWidget, true, f.body);
  test::drainEvents();
  EXPECT_EQ(f.scope->slotCount(), 2);
  one->setEnable(false);
  test::drainEvents();
  EXPECT_EQ(f.scope->slotCount(), 1);
  EXPECT_TRUE(f.shown());
  two->setEnable(false);
  test::drainEvents();
  EXPECT_EQ(f.scope->slotCount(), 0);
  EXPECT_FALSE(f.shown());

  // Flipping twice within one turn counts once, never below zero.
  one->setEnable(true);
  one->setEnable(false);
  test::drainEvents();
  EXPECT_EQ(f.scope->slotCount(), 0);
}

TEST(SlotScope, DestroyedSlotGivesItsCountBackAndAPendingChangeIsDropped) {
  SlotFixture f;
  auto* enabled = new Slot(new QWidget, true, f.body);
  test::drainEvents();
  ASSERT_EQ(f.scope->slotCount(), 1);
  delete enabled;
  test::drainEvents();
  EXPECT_EQ(f.scope->slotCount(), 0);
  EXPECT_FALSE(f.shown());

  auto* early = new Slot(new QWidget, true, f.body);
  delete early;  // before its turn came
  test::drainEvents();
  EXPECT_EQ(f.scope->slotCount(), 0);
}

TEST(SlotScope, DebugLineNamesTheScopeAndTheCount) {
  SlotFixture f;
  new Slot(new QWidget, true, f.body);
  test::drainEvents();
  EXPECT_TRUE(f.scope->describe().endsWith(" [tick] slotCount: 1")) << f.scope->describe().toStdString();
}

class TabControllerTest : public testing::Test {
protected:
  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};
  QWidget window;
  std::vector<int> reported;
  int created = 0;

  TabControllerBuilder* make(int length, int index) {
    return new TabControllerBuilder(
        length, index, [](TabController*) { return new QWidget; }, [this](TabController*) { ++created; },
        [this](int i) { reported.push_back(i); }, &window);
  }
};

TEST_F(TabControllerTest, ReportsEachNewIndexOnceFromTheInitialOne) {
  struct Case {
    int initial;
    std::vector<int> moves;
    std::vector<int> expected;
  };
  const std::vector<Case> cases{
      {0, {1, 1, 0}, {1, 0}},
      {2, {0}, {0}},     // a first switch to tab 0 counts
      {2, {2, 1}, {1}},  // the initial tab is no change
  };
  for (const Case& c : cases) {
    reported.clear();
    auto* builder = make(3, c.initial);
    EXPECT_EQ(builder->tabController()->index(), c.initial);
    for (int move : c.moves) builder->setIndex(move);
    EXPECT_EQ(reported, c.expected) << c.initial;
    delete builder;
  }
}

TEST_F(TabControllerTest, AnimatedMoveNotifiesTwiceButReportsOnce) {
  auto* builder = make(3, 0);
  TabController* controller = builder->tabController();
  int notifications = 0;
  QObject::connect(controller, &TabController::changed, [&] { ++notifications; });
  window.show();
  controller->animateTo(2);
  EXPECT_TRUE(controller->indexIsChanging());
  time.advance(milliseconds(150));
  EXPECT_GT(controller->animationValue(), 0.0);
  EXPECT_LT(controller->animationValue(), 2.0);
  time.advance(milliseconds(200));
  EXPECT_FALSE(controller->indexIsChanging());
  EXPECT_EQ(notifications, 2);
  EXPECT_EQ(reported, (std::vector<int>{2}));
}

TEST_F(TabControllerTest, NewLengthMakesANewControllerSameLengthKeepsIt) {
  auto* builder = make(3, 0);
  TabController* first = builder->tabController();
  builder->setIndex(1);
  EXPECT_EQ(builder->tabController(), first);
  EXPECT_EQ(first->index(), 1);
  EXPECT_EQ(created, 1);
  builder->setLength(4);
  EXPECT_NE(builder->tabController(), first);
  EXPECT_EQ(builder->tabController()->length(), 4);
  EXPECT_EQ(builder->tabController()->index(), 1);
  EXPECT_EQ(created, 2);
}

class Page final : public KeepAliveContainer {
public:
  int builds = 0;

protected:
  QWidget* build() override {
    ++builds;
    return new QLabel("page");
  }
};

// A 300 × 400 host: a 60-px box, a pinned 40-px header, a list of 100 items
// of 50 px, a second pinned header and a second list.
struct SliverFixture {
  QWidget window;
  SliverScrollView* view = new SliverScrollView(&window);
  SliverList* list;
  SliverFixedHeightDelegate* header;
  plain::SliverFixedHeightDelegate* second;
  int builds = 0;

  SliverFixture() {
    auto* box = new QWidget;
    box->setFixedHeight(60);
    view->addSection(new SliverBox(box));
    header = new SliverFixedHeightDelegate(40, new QLabel("header"));
    view->addSection(header);
    list = new SliverList(
        100, [](int) { return 50.0; },
        [this](int i) {
          ++builds;
          return new QLabel(QString::number(i));
        });
    view->addSection(list);
    second = new plain::SliverFixedHeightDelegate(40, new QLabel("second"));
    view->addSection(second);
    view->addSection(new SliverList(
        10, [](int) { return 50.0; }, [](int) { return new QWidget; }));
    view->setGeometry(0, 0, 300, 400);
    window.resize(300, 400);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    view->relayout();
  }
};

TEST(SliverScrollView, ListBuildsOnlyWhatIsInViewAndTheCache) {
  SliverFixture f;
  EXPECT_EQ(f.view->contentExtent(), 60 + 40 + 5000 + 40 + 500);
  // 400 px of view plus 250 of cache, from y = 100 in the content.
  EXPECT_EQ(f.list->builtCount(), std::size_t(std::ceil((400 + 250 - 100) / 50.0)));
  EXPECT_EQ(f.list->builtItem(0)->geometry(), QRect(0, 100, 300, 50));

  f.view->jumpTo(2600);
  EXPECT_EQ(f.list->builtItem(0), nullptr);
  ASSERT_NE(f.list->builtItem(50), nullptr);
  EXPECT_EQ(f.list->builtItem(50)->y(), 100 + 2500 - 2600);
  EXPECT_LE(f.list->builtCount(), std::size_t((400 + 2 * 250) / 50 + 2));
  for (QWidget* w : f.view->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (w->isVisible()) EXPECT_LE(w->height(), f.view->viewport()->height());
  }
}

TEST(SliverScrollView, PinnedHeadersStickInOrder) {
  SliverFixture f;
  EXPECT_EQ(f.header->box()->y(), 60);
  f.view->jumpTo(30);
  EXPECT_EQ(f.header->box()->y(), 30);
  f.view->jumpTo(500);
  EXPECT_EQ(f.header->box()->y(), 0);  // stuck
  f.view->jumpTo(f.view->maxOffset());
  EXPECT_EQ(f.header->box()->y(), 0);
  EXPECT_EQ(f.second->box()->y(), 40);  // below the first
  EXPECT_FALSE(f.second->box()->isHidden());
  // The stuck header paints over the list: it is above every list item.
  const auto children = f.view->viewport()->children();
  EXPECT_GT(children.indexOf(f.header->box()), children.indexOf(f.list->builtItem(99)));
}

TEST(SliverScrollView, FilledHeaderPaintsContentBackgroundAndPlainOneDoesNot) {
  SliverFixture f;
  auto* filled = new SliverFixedHeightDelegate(20, nullptr);
  auto* bare = new plain::SliverFixedHeightDelegate(20, nullptr);
  QImage a(300, 20, QImage::Format_ARGB32);
  a.fill(Qt::transparent);
  QImage b = a;
  f.view->addSection(filled);
  f.view->addSection(bare);
  f.view->relayout();
  filled->box()->render(&a, QPoint(), QRegion(), QWidget::DrawChildren);
  bare->box()->render(&b, QPoint(), QRegion(), QWidget::DrawChildren);
  EXPECT_EQ(a.pixelColor(5, 5), theme::AppTheme::of(filled->box()).color().contentBackground);
  EXPECT_EQ(b.pixelColor(5, 5).alpha(), 0);
}

TEST(SliverIndexedStack, OnlyTheShownSectionTakesSpaceAndHiddenOnesKeepNothing) {
  SliverScrollView view;
  view.resize(200, 300);
  int builds = 0;
  auto section = [&](qreal extent) {
    return [&builds, extent]() -> SliverSection* {
      ++builds;
      auto* w = new QWidget;
      w->setFixedHeight(int(extent));
      return new SliverBox(w);
    };
  };
  auto* stack = new SliverIndexedStack({section(100), section(250)}, 0);
  view.addSection(stack);
  view.show();
  view.relayout();
  EXPECT_EQ(view.contentExtent(), 100);
  stack->setIndex(1);
  view.relayout();
  EXPECT_EQ(view.contentExtent(), 250);
  stack->setIndex(0);
  view.relayout();
  EXPECT_EQ(builds, 3);  // shown again: built again
}

TEST(KeepAliveContainer, ListHidesAKeepAliveItemInsteadOfDroppingIt) {
  QWidget window;
  auto* view = new SliverScrollView(&window);
  std::vector<QPointer<Page>> pages(50);
  auto* list = new SliverList(
      50, [](int) { return 100.0; },
      [&](int i) {
        auto* page = new Page;
        pages[std::size_t(i)] = page;
        return page;
      });
  view->addSection(list);
  view->setGeometry(0, 0, 200, 300);
  window.resize(200, 300);
  window.show();
  view->relayout();
  ASSERT_TRUE(pages[0]);
  EXPECT_EQ(pages[0]->builds, 1);
  view->jumpTo(3000);
  test::drainEvents();
  ASSERT_TRUE(pages[0]);  // kept
  EXPECT_TRUE(pages[0]->isHidden());
  view->jumpTo(0);
  EXPECT_FALSE(pages[0]->isHidden());
  EXPECT_EQ(pages[0]->builds, 1);
}

}  // namespace
}  // namespace qorvi::ui
