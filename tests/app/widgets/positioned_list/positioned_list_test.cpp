#include "app/widgets/positioned_list/az_list_view.h"
#include "app/widgets/positioned_list/scrollable_positioned_list.h"

#include "navigator/navigator.h"
#include "navigator/route.h"
#include "support/test_support.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::ui {
namespace {

// A plain box (no size hint of its own) unless it has a text.
QWidget* fixedItem(int height, const QString& text = {}) {
  QWidget* w = text.isEmpty() ? new QWidget : new QLabel(text);
  w->setFixedHeight(height);
  return w;
}

// `count` items of 40 px in a 400-px tall list.
struct ListFixture {
  QWidget window;
  ItemScrollController controller;
  std::unique_ptr<ItemPositionsNotifier> positions = ItemPositionsListener::create();
  ScrollablePositionedList* list;

  explicit ListFixture(int count) {
    list = new ScrollablePositionedList(
        count, [](int) { return fixedItem(40); }, &controller, positions.get(), &window);
    list->setGeometry(0, 0, 200, 400);
    window.resize(200, 400);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    test::drainEvents();
  }
  std::vector<int> indexes() const {
    std::vector<int> out;
    for (const ItemPosition& p : positions->itemPositions()) out.push_back(p.index);
    return out;
  }
};

TEST(ScrollablePositionedList, JumpPutsTheTargetAtTheMiddleAndReportsTheVisibleItems) {
  ListFixture f(30);
  f.controller.jumpTo(20);
  test::drainEvents();
  EXPECT_EQ(f.list->builtItem(20)->y(), 200);
  EXPECT_EQ(f.list->minOffset(), -600);
  EXPECT_EQ(f.list->maxOffset(), 200);
  const auto& positions = f.positions->itemPositions();
  ASSERT_EQ(positions.size(), 10u);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(positions[std::size_t(k)].index, 15 + k);
    EXPECT_DOUBLE_EQ(positions[std::size_t(k)].itemLeadingEdge, k / 10.0);
    EXPECT_DOUBLE_EQ(positions[std::size_t(k)].itemTrailingEdge, (k + 1) / 10.0);
  }
  EXPECT_EQ(positions.front().toString(), "ItemPosition(index: 15, itemLeadingEdge: 0, itemTrailingEdge: 0.1)");
}

TEST(ScrollablePositionedList, JumpIndexesOutOfRangeAreBroughtIn) {
  ListFixture f(30);
  f.controller.jumpTo(99);
  EXPECT_EQ(f.list->targetIndex(), 29);
  f.controller.jumpTo(-5);
  EXPECT_EQ(f.list->targetIndex(), 0);
  test::drainEvents();
  // Nothing may show above the first item: the view stops at its top.
  EXPECT_EQ(f.list->builtItem(0)->y(), 0);
  EXPECT_EQ(f.list->minOffset(), 200);
}

TEST(ScrollablePositionedList, ScrollsBackToTheFirstItemAfterAJump) {
  ListFixture f(30);
  f.controller.jumpTo(20);
  f.list->scrollTo(f.list->minOffset());
  test::drainEvents();
  ASSERT_NE(f.list->builtItem(0), nullptr);
  EXPECT_EQ(f.list->builtItem(0)->y(), 0);
  EXPECT_EQ(f.indexes().front(), 0);
  EXPECT_EQ(f.indexes().size(), 10u);
}

TEST(ScrollablePositionedList, JumpFarBuildsOnlyAroundTheTarget) {
  ListFixture f(100000);
  const int before = f.list->buildCalls();
  f.controller.jumpTo(99999);
  // View (10 items) and two viewports of cache above it; none below the last.
  EXPECT_LE(f.list->buildCalls() - before, 10 + 20 + 1);
  EXPECT_LE(f.list->builtCount(), 10u + 20u + 1u);
  test::drainEvents();
  EXPECT_EQ(f.indexes().back(), 99999);
}

TEST(ScrollablePositionedList, EmptyListReportsNothingAndFewerItemsMoveTheTarget) {
  QWidget window;
  ItemScrollController controller;
  auto positions = ItemPositionsListener::create();
  int reports = 0;
  QObject::connect(positions.get(), &ItemPositionsListener::itemPositionsChanged, [&] { ++reports; });
  auto* empty = new ScrollablePositionedList(
      0, [](int) { return fixedItem(40); }, &controller, positions.get(), &window);
  empty->resize(200, 400);
  window.show();
  test::drainEvents();
  controller.jumpTo(3);
  test::drainEvents();
  EXPECT_EQ(empty->builtCount(), 0u);
  EXPECT_EQ(reports, 0);

  ListFixture f(30);
  f.controller.jumpTo(25);
  f.list->setItemCount(10);
  EXPECT_EQ(f.list->targetIndex(), 9);
  test::drainEvents();
  EXPECT_EQ(f.indexes().back(), 9);
}

TEST(ItemScrollController, JumpWhileDetachedChangesNothing) {
  ItemScrollController controller;
  EXPECT_FALSE(controller.isAttached());
  EXPECT_NO_THROW(controller.jumpTo(3));
  {
    ListFixture f(5);
    EXPECT_TRUE(f.controller.isAttached());
  }
}

TEST(ScrollablePositionedList, FirstVisibleItemIsSavedInThePageAndRestored) {
  QWidget window;
  auto* navigator = new navigator::Navigator(nullptr, &window);
  new QVBoxLayout(&window);
  window.layout()->addWidget(navigator);
  QWidget* page = nullptr;
  (void)navigator->push(navigator::Route::page(
      navigator::RouteSettings{"/regions", {}},
      [&](QWidget* parent, const navigator::RouteSettings&) {
        page = new QWidget(parent);
        new QVBoxLayout(page);
        return page;
      },
      navigator::TransitionType::none));
  window.resize(200, 400);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  test::drainEvents();
  ASSERT_NE(page, nullptr);

  ItemScrollController controller;
  auto positions = ItemPositionsListener::create();
  auto makeList = [&] {
    auto* list = new ScrollablePositionedList(
        30, [](int) { return fixedItem(40); }, &controller, positions.get());
    list->setPageStorageKey("regions");
    page->layout()->addWidget(list);
    return list;
  };
  auto* list = makeList();
  test::drainEvents();
  controller.jumpTo(20);
  test::drainEvents();
  ASSERT_FALSE(positions->itemPositions().empty());
  const ItemPosition first = positions->itemPositions().front();
  EXPECT_LT(first.index, 20);
  delete list;

  list = makeList();
  test::drainEvents();
  EXPECT_EQ(list->targetIndex(), first.index);
  EXPECT_EQ(positions->itemPositions().front(), first);
}

class Entry final : public ISuspensionBean {
public:
  explicit Entry(bool first) : _first(first) {}
  bool showSuspension() const override { return _first; }

private:
  bool _first;
};

TEST(AzListView, HeaderSitsAboveItsEntryInTheSameItemAndTheOpeningJumpLands) {
  std::vector<std::shared_ptr<const ISuspensionBean>> data;
  for (int i = 0; i < 30; ++i) data.push_back(std::make_shared<Entry>(i % 5 == 0));
  int headers = 0;
  QWidget window;
  ItemScrollController controller;
  auto* view = new AzListView(
      data, 30, [](int i) { return fixedItem(40, QString::number(i)); },
      [&](int i) {
        ++headers;
        return fixedItem(20, QStringLiteral("#%1").arg(i));
      },
      &controller, 10, &window);
  view->setGeometry(0, 0, 200, 400);
  window.resize(200, 400);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  test::drainEvents(6);

  ScrollablePositionedList* list = view->suspensionView()->list();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->targetIndex(), 10);
  QWidget* item = list->builtItem(10);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->y(), 200);  // the header's top at the middle line
  EXPECT_EQ(item->height(), 60);
  EXPECT_EQ(list->builtItem(11)->height(), 40);
  EXPECT_GT(headers, 0);

  // No entries: an empty area, no header built.
  int emptyHeaders = 0;
  AzListView empty({}, 0, [](int) { return new QWidget; },
                   [&](int) {
                     ++emptyHeaders;
                     return new QWidget;
                   },
                   nullptr, 0);
  EXPECT_EQ(empty.suspensionView()->list(), nullptr);
  EXPECT_EQ(emptyHeaders, 0);
}

TEST(AzListView, OpeningJumpWithADetachedControllerIsIgnored) {
  QWidget window;
  ItemScrollController detached;
  auto* view = new AzListView({}, 0, [](int) { return new QWidget; }, [](int) { return new QWidget; }, &detached, 5,
                              &window);
  view->resize(100, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_NO_THROW(test::drainEvents(6));
}

}  // namespace
}  // namespace qorvi::ui
