// The sectioned list: positions resolved to headers and rows, the empty,
// loading and error items, the footer's "no more" until the next layout, rows
// built only in view, the floating header measured against the list's own
// top, and the scroll controller that goes with the list.
#include "app/widgets/group_list/group_list_controller.h"
#include "app/widgets/group_list/group_table_view.h"
#include "app/widgets/indicator/refresh_header.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/status/status_views.h"
#include "support/test_support.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

using providers::ListLoadStatus;

constexpr int kHeader = 36;
constexpr int kRow = 62;

GroupListItemPtr painted(int height) { return std::make_shared<PaintedGroupItem>(height, PaintedGroupItem::Paint{}); }

// `rows[s]` rows per section; headers where `headers[s]`.
struct Sections {
  std::vector<int> rows;
  std::vector<bool> headers;
  std::vector<IndexPath> built;
  int headerCalls = 0;

  GroupTableView::Inputs inputs(ViewStyle style = ViewStyle::group) {
    GroupTableView::Inputs in;
    in.style = style;
    in.numberOfSections = int(rows.size());
    in.numberOfRowsInSection = [this](int s) { return rows[std::size_t(s)]; };
    in.sectionHeaderBuilder = [this](GroupTableView&, int s) -> GroupListItemPtr {
      ++headerCalls;
      return headers[std::size_t(s)] ? painted(kHeader) : nullptr;
    };
    in.rowHeight = [](IndexPath) { return kRow; };
    in.itemBuilder = [this](GroupTableView&, IndexPath path) -> GroupListItemPtr {
      built.push_back(path);
      return painted(kRow);
    };
    return in;
  }
};

// A list 650 × 500 with its viewport below a 44-high bar, as in a dialog.
struct Shown {
  QWidget window;
  GroupTableView* list;
  explicit Shown(GroupTableView::Inputs in, GroupListController* controller = new GroupListController) {
    window.resize(650, 500);
    list = new GroupTableView(std::move(in), controller, &window);
    list->setGeometry(0, 44, 650, 456);
    window.show();
    QCoreApplication::processEvents();
  }
};

TEST(GroupTableView, PositionsResolveToHeadersAndRowsInSectionOrder) {
  Sections s{{2, 1, 0}, {true, false, true}};
  Shown shown(s.inputs());
  GroupTableView& list = *shown.list;
  ASSERT_EQ(list.itemCount(), 5);
  const std::vector<ItemModel> expected = {SectionHeaderModel{0}, RowModel{{0, 0}}, RowModel{{0, 1}}, RowModel{{1, 0}},
                                           SectionHeaderModel{2}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list.itemModel(i), expected[std::size_t(i)]) << i;
  EXPECT_TRUE(std::holds_alternative<std::monostate>(list.itemModel(5)));
  // A section with a header and no rows still has its header item.
  EXPECT_EQ(list.itemRect(4), QRect(0, kHeader + 3 * kRow, 650, kHeader));
  // Headers are built once per layout, rows only as they are shown.
  EXPECT_EQ(s.headerCalls, 3);
  EXPECT_EQ(s.built.size(), 3u);
}

TEST(GroupTableView, NoSectionsAndNotEmptyGivesNoItemsAndNoFloatingHeader) {
  Sections s;
  Shown shown(s.inputs());
  EXPECT_EQ(shown.list->itemCount(), 0);
  EXPECT_FALSE(shown.list->showsFloating());
  EXPECT_FALSE(shown.list->floatingHeader()->isVisible());
  EXPECT_TRUE(s.built.empty());
}

TEST(GroupTableView, TheEmptyListShowsLoadingThenErrorThenTheCallersRow) {
  struct Case {
    bool loading;
    bool error;
    const char* shown;  // object name of the view in the viewport; none: the caller's row
  };
  const Case cases[] = {{true, true, "groupListLoading"}, {true, false, "groupListLoading"}, {false, true, "groupListError"},
                        {false, false, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.loading ? "loading " : "") + (c.error ? "error" : ""));
    Sections s;
    int reloads = 0;
    GroupTableView::Inputs in = s.inputs();
    in.isEmpty = true;
    in.isLoading = c.loading;
    in.isError = c.error;
    in.onReload = [&reloads] { ++reloads; };
    Shown shown(std::move(in));
    EXPECT_EQ(shown.list->itemCount(), 1);
    QWidget* viewport = shown.list->viewport();
    if (!c.shown) {
      // Once, with (0, 0), even with no sections.
      ASSERT_EQ(s.built.size(), 1u);
      EXPECT_EQ(s.built[0], (IndexPath{0, 0}));
      EXPECT_EQ(viewport->findChild<QWidget*>(QStringLiteral("groupListLoading")), nullptr);
      continue;
    }
    EXPECT_TRUE(s.built.empty());
    auto* view = viewport->findChild<QWidget*>(QString::fromLatin1(c.shown));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    // A quarter of the list's own height down, centred across.
    EXPECT_EQ(view->mapTo(viewport, QPoint(0, 0)).y(), viewport->height() / 4);
    EXPECT_NEAR(view->mapTo(viewport, QPoint(view->width() / 2, 0)).x(), viewport->width() / 2, 1);
    if (auto* error = qobject_cast<StatusErrorView*>(view)) {
      QTest::mouseClick(error->retryLink(), Qt::LeftButton);
      EXPECT_EQ(reloads, 1);
    }
  }
}

TEST(GroupTableView, NoMoreHoldsUntilTheNextLayout) {
  Sections s{{30}, {true}};
  GroupTableView::Inputs in = s.inputs();
  in.onLoadMore = []() -> QCoro::Task<ListLoadStatus> { co_return ListLoadStatus::noMore; };
  Shown shown(in);
  GroupTableView& list = *shown.list;
  list.controller()->jumpTo(list.controller()->maxOffset());
  ASSERT_TRUE(test::waitUntil([&] { return list.loadFooter()->status() == LoadStatus::noMore; }, 2000));
  // Scrolling on keeps it; the caller building its screen again clears it.
  list.controller()->jumpTo(0);
  list.controller()->jumpTo(list.controller()->maxOffset());
  EXPECT_EQ(list.loadFooter()->status(), LoadStatus::noMore);
  list.setInputs(s.inputs());
  EXPECT_EQ(list.loadFooter()->status(), LoadStatus::idle);
}

TEST(GroupTableView, PullDownAndPullUpReportTheirOutcomes) {
  Sections s{{30}, {true}};
  ListLoadStatus answer = ListLoadStatus::failed;
  GroupTableView::Inputs in = s.inputs();
  in.onRefresh = [&answer]() -> QCoro::Task<ListLoadStatus> { co_return answer; };
  in.onLoadMore = [&answer]() -> QCoro::Task<ListLoadStatus> { co_return answer; };
  Shown shown(in);
  GroupTableView& list = *shown.list;
  list.refresher()->pull(200);
  list.refresher()->release();
  EXPECT_TRUE(test::waitUntil([&] { return list.refreshHeader()->status() == RefreshStatus::failed; }, 2000));
  list.controller()->jumpTo(list.controller()->maxOffset());
  EXPECT_TRUE(test::waitUntil([&] { return list.loadFooter()->status() == LoadStatus::failed; }, 2000));
  // A failed page keeps the rows shown.
  EXPECT_EQ(list.itemCount(), 31);
}

TEST(GroupTableView, RowsAreBuiltOnlyAsTheyComeIntoView) {
  Sections s{std::vector<int>(13, 22), std::vector<bool>(13, true)};
  Shown shown(s.inputs());
  GroupTableView& list = *shown.list;
  EXPECT_EQ(list.itemCount(), 13 * 23);
  EXPECT_LE(list.builtItemCount(), 456 / kRow + 2);
  list.controller()->jumpTo(list.controller()->maxOffset());
  QCoreApplication::processEvents();
  EXPECT_LE(list.builtItemCount(), 2 * (456 / kRow + 2));
  EXPECT_EQ(s.built.back(), (IndexPath{12, 21}));
}

TEST(GroupTableView, TheFloatingHeaderIsTheSectionAtTheListsOwnTopPushedUpByTheNext) {
  Sections s{{5, 3, 4, 0, 16}, {true, true, false, true, true}};
  Shown shown(s.inputs());
  GroupTableView& list = *shown.list;
  GroupListController& controller = *list.controller();
  // At the start the first header lies over its own item.
  EXPECT_EQ(list.floatingSection(), 0);
  EXPECT_EQ(list.floatingOffset(), 0);
  const int section1 = kHeader + 5 * kRow;  // top of section 1's header
  const int section2 = section1 + kHeader + 3 * kRow;  // section 2 has no header
  const int section3 = section2 + 4 * kRow;
  struct Case {
    int offset;
    std::optional<int> section;
    int pushed;
    bool shown;
  };
  const Case cases[] = {
      {10, 0, 0, true},
      {section1 - kHeader, 0, 0, true},
      {section1 - kHeader + 10, 0, -10, true},  // section 1's header pushes it up
      {section1, 1, 0, true},
      {section1 + 20, 1, 0, true},
      {section2 + 30, 1, 0, true},  // a section without a header never floats
      {section3 - 5, 1, -(kHeader - 5), true},
      {section3 + 1, 3, -1, true},  // section 3 has no rows: section 4 pushes at once
      {0, std::nullopt, 0, false},  // the top hides it
      {section3 + kHeader + 40, 4, 0, true},  // a jump lands on the section there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    controller.jumpTo(c.offset);
    ASSERT_EQ(controller.offset(), c.offset);
    EXPECT_EQ(list.showsFloating(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(list.floatingSection(), c.section);
    EXPECT_EQ(list.floatingOffset(), c.pushed);
    EXPECT_EQ(list.floatingHeader()->geometry(), QRect(0, c.pushed, 650, kHeader));
  }
  // Scrolling within a section, the header staying put, rebuilds nothing.
  controller.jumpTo(section1 + 10);
  const int rebuilds = list.floatingRebuilds();
  for (int y = section1 + 11; y < section1 + 3 * kRow; y += 7) controller.jumpTo(y);
  EXPECT_EQ(list.floatingRebuilds(), rebuilds);
}

TEST(GroupTableView, AppendedSectionsKeepTheHeaderOfTheSectionShown) {
  Sections s{{8, 8}, {true, true}};
  Shown shown(s.inputs());
  GroupTableView& list = *shown.list;
  list.controller()->jumpTo(kHeader + 8 * kRow + kHeader + 2 * kRow);
  ASSERT_EQ(list.floatingSection(), 1);
  s.rows = {8, 8, 8};
  s.headers = {true, true, true};
  list.setInputs(s.inputs());
  EXPECT_EQ(list.floatingSection(), 1);
  EXPECT_TRUE(list.showsFloating());
}

TEST(GroupTableView, ThePlainStyleNeverFloats) {
  Sections s{{20, 20}, {true, true}};
  Shown shown(s.inputs(ViewStyle::plain));
  shown.list->controller()->jumpTo(500);
  EXPECT_FALSE(shown.list->showsFloating());
  EXPECT_FALSE(shown.list->floatingHeader()->isVisible());
}

TEST(GroupTableView, TheControllerGoesWithItsListAndDrivesThatOneOnly) {
  Sections s{{20}, {true}};
  auto* controller = new GroupListController;
  QPointer<GroupListController> watched(controller);
  {
    Shown first(s.inputs(), controller);
    EXPECT_EQ(first.list->controller(), controller);
    EXPECT_TRUE(controller->isAttached());
    // Handed to a second list, it stays the first one's.
    Shown second(s.inputs(), controller);
    EXPECT_NE(second.list->controller(), controller);
    second.list->controller()->jumpTo(100);
    EXPECT_EQ(controller->offset(), 0);
    controller->jumpTo(60);
    EXPECT_EQ(first.list->scrollArea()->verticalScrollBar()->value(), 60);
  }
  EXPECT_TRUE(watched.isNull());
}

TEST(GroupTableView, ATapReachesTheRowUnderThePointer) {
  Sections s{{5}, {true}};
  std::vector<IndexPath> tapped;
  GroupTableView::Inputs in = s.inputs();
  in.itemBuilder = [&tapped](GroupTableView&, IndexPath path) -> GroupListItemPtr {
    return std::make_shared<PaintedGroupItem>(kRow, PaintedGroupItem::Paint{}, [&tapped, path](QPoint) { tapped.push_back(path); });
  };
  Shown shown(in);
  QTest::mouseClick(shown.list->viewport(), Qt::LeftButton, {}, QPoint(100, kHeader + kRow + 10));
  ASSERT_EQ(tapped.size(), 1u);
  EXPECT_EQ(tapped[0], (IndexPath{0, 1}));
}

}  // namespace
}  // namespace qorvi::ui
