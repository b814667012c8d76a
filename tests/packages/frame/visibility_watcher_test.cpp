#include "frame/visibility_watcher.h"

#include "support/test_support.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace qorvi::frame {
namespace {

// A 300 × 200 window with a scroll area over a 300 × 1000 page; the probe is
// a 100-px tall block at y = 500 of the page.
struct ScrollFixture {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QScrollArea* area = new QScrollArea(window.get());
  QWidget* page = new QWidget;
  QWidget* probe = new QWidget(page);
  std::vector<bool> reports;
  VisibilityWatcher::Handle handle;

  ScrollFixture() {
    area->setGeometry(0, 0, 300, 200);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->resize(300, 1000);
    probe->setGeometry(0, 500, 300, 100);
    area->setWidget(page);
    window->resize(300, 200);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    handle = VisibilityWatcher::of(probe).watch(probe, [this](bool v) { reports.push_back(v); });
    test::drainEvents();
  }
  void scrollTo(int y) {
    area->verticalScrollBar()->setValue(y);
    test::drainEvents();
  }
};

TEST(VisibilityWatcher, ReportsFullyInAndFullyOutOfAScrollArea) {
  ScrollFixture f;
  ASSERT_EQ(f.reports, (std::vector<bool>{false}));  // first state, out of view

  f.scrollTo(350);  // half in view (350 … 550): nothing changes
  EXPECT_EQ(f.reports, (std::vector<bool>{false}));
  f.scrollTo(400);  // fully in (400 … 600)
  EXPECT_EQ(f.reports, (std::vector<bool>{false, true}));
  f.scrollTo(550);  // half out again: still visible
  EXPECT_EQ(f.reports, (std::vector<bool>{false, true}));
  f.scrollTo(700);  // fully out
  EXPECT_EQ(f.reports, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(f.handle.state(), VisibilityWatcher::State::hidden);
}

TEST(VisibilityWatcher, MinimisedWindowHidesAndRestoringShowsAgain) {
  ScrollFixture f;
  f.scrollTo(400);
  ASSERT_EQ(f.reports.back(), true);

  f.window->showMinimized();
  test::drainEvents();
  EXPECT_EQ(f.reports.back(), false);

  f.window->showNormal();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
  test::drainEvents();
  EXPECT_EQ(f.reports.back(), true);
}

TEST(VisibilityWatcher, StackSwitchAndHideReportAndDroppedHandleStopsReports) {
  QWidget window;
  auto* stack = new QStackedWidget(&window);
  auto* first = new QWidget;
  auto* second = new QWidget;
  stack->addWidget(first);
  stack->addWidget(second);
  stack->setGeometry(0, 0, 200, 200);
  window.resize(200, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  std::vector<bool> reports;
  auto handle = VisibilityWatcher::of(second).watch(second, [&](bool v) { reports.push_back(v); });
  test::drainEvents();
  EXPECT_EQ(reports, (std::vector<bool>{false}));

  stack->setCurrentIndex(1);
  test::drainEvents();
  EXPECT_EQ(reports, (std::vector<bool>{false, true}));

  handle.reset();
  stack->setCurrentIndex(0);
  test::drainEvents();
  EXPECT_EQ(reports, (std::vector<bool>{false, true}));
}

TEST(VisibilityWatcher, NoPassRunsWhileNothingMoves) {
  ScrollFixture f;
  auto& watcher = VisibilityWatcher::of(f.probe);
  const auto passes = watcher.passCount();
  f.probe->update();  // a repaint moves nothing
  test::drainEvents(10);
  EXPECT_EQ(watcher.passCount(), passes);
  f.scrollTo(10);
  EXPECT_EQ(watcher.passCount(), passes + 1);
}

TEST(VisibilityWatcher, CallbackMayDropItsOwnWatch) {
  QWidget window;
  auto* child = new QWidget(&window);
  child->setGeometry(0, 0, 50, 50);
  window.resize(100, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  int calls = 0;
  VisibilityWatcher::Handle handle;
  handle = VisibilityWatcher::of(child).watch(child, [&](bool) {
    ++calls;
    handle.reset();
  });
  test::drainEvents();
  child->hide();
  test::drainEvents();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(VisibilityWatcher::of(child).watchCount(), 0u);
}

}  // namespace
}  // namespace qorvi::frame
