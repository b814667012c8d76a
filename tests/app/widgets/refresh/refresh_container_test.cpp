#include "app/widgets/refresh/refresh_container.h"

#include "app/providers/refresh/refresh_manager.h"
#include "state/provider_scope.h"
#include "async/blocking_wait.h"
#include "support/test_support.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace qorvi::ui {
namespace {

using providers::RefreshManager;
using providers::RefreshProvider;

// A 300 × 200 window: a scroll area over a 1000-px page; a card (`card`, the
// whole page) offers a RefreshProvider.
struct ScrollPage {
  QWidget window;
  QScrollArea* area = new QScrollArea(&window);
  QWidget* page = new QWidget;
  RefreshProvider provider;

  ScrollPage() {
    state::ProviderScope::of(page).provide(&provider);
    area->setGeometry(0, 0, 300, 200);
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->resize(300, 1000);
    area->setWidget(page);
    window.resize(300, 200);
  }
  RefreshContainer* add(int y, std::vector<int>* runs, int id) {
    auto* container = new RefreshContainer(new QWidget, [runs, id]() -> QCoro::Task<void> {
      runs->push_back(id);
      co_return;
    });
    container->setParent(page);
    container->setGeometry(0, y, 300, 100);
    return container;
  }
  void show() {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    test::drainEvents();
  }
  void scrollTo(int y) {
    area->verticalScrollBar()->setValue(y);
    test::drainEvents();
  }
};

void run(QCoro::Task<void> task) { async::blockingWait(std::move(task)); }

TEST(RefreshContainer, InTheRegistriesWhileAnyPartIsVisible) {
  ScrollPage page;
  std::vector<int> runs;
  RefreshContainer* container = page.add(500, &runs, 1);  // y 500..600
  page.show();
  const auto listener = container->refreshListener();
  struct Case {
    int offset;
    bool registered;
  };
  // Offsets of a 200-px view: 0 shows 0..200.
  const std::vector<Case> cases{{0, false},   {301, true},  {350, true}, {400, true},
                                {550, true},  {599, true},  {600, false}, {450, true}, {0, false}};
  for (const Case& c : cases) {
    page.scrollTo(c.offset);
    EXPECT_EQ(container->isRegistered(), c.registered) << c.offset;
    EXPECT_EQ(RefreshManager::shared().isRegistered(*listener), c.registered) << c.offset;
    EXPECT_EQ(page.provider.isRegistered(*listener), c.registered) << c.offset;
  }
  page.scrollTo(550);
  EXPECT_DOUBLE_EQ(frame::VisibilityWatcher::visibleFraction(container), 0.5);
  // A fraction that is not a number changes nothing.
  page.scrollTo(400);
  EXPECT_DOUBLE_EQ(frame::VisibilityWatcher::visibleFraction(container), 1.0);
  container->onVisibleFraction(std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(container->isRegistered());
  container->onVisibleFraction(0.0);
  EXPECT_FALSE(container->isRegistered());

  // A view scrolled out is not refreshed; once any pixel is back it is.
  page.scrollTo(0);
  run(RefreshManager::shared().refresh());
  EXPECT_TRUE(runs.empty());
  page.scrollTo(301);
  run(RefreshManager::shared().refresh());
  EXPECT_EQ(runs, std::vector<int>{1});
  delete container;
  EXPECT_FALSE(RefreshManager::shared().isRegistered(*listener));
}

TEST(RefreshContainer, CardRefreshRunsItsOwnViewsAndNeverADisposedOne) {
  ScrollPage page;
  std::vector<int> runs;
  RefreshContainer* inCard = page.add(0, &runs, 1);
  RefreshContainer* gone = page.add(100, &runs, 2);
  // Outside the card: a sibling of the scroll area.
  auto* outside = new RefreshContainer(new QWidget, [&runs]() -> QCoro::Task<void> {
    runs.push_back(3);
    co_return;
  });
  outside->setParent(&page.window);
  outside->setGeometry(0, 150, 10, 10);
  page.show();
  ASSERT_TRUE(inCard->isRegistered() && gone->isRegistered() && outside->isRegistered());

  run(page.provider.refresh());
  EXPECT_EQ(runs, (std::vector<int>{1, 2}));
  runs.clear();
  run(RefreshManager::shared().refresh());
  EXPECT_EQ(runs, (std::vector<int>{1, 2, 3})) << "card views are in both registries";

  // Disposed while visible: neither registry calls it again.
  delete gone;
  runs.clear();
  run(page.provider.refresh());
  EXPECT_EQ(runs, std::vector<int>{1});
  runs.clear();
  run(RefreshManager::shared().refresh());
  EXPECT_EQ(runs, (std::vector<int>{1, 3}));
  delete inCard;
  delete outside;
  EXPECT_EQ(RefreshManager::shared().size(), 0);
}

}  // namespace
}  // namespace qorvi::ui
