// The canvas and its card frames as real widgets (offscreen): stacking, the
// first click on a card in the back, dragging and resizing through the title
// bar and the handles with their limits and snaps, the lock, the grid, the
// content rectangle, rebuilds, and link registration of the frames.
#include "cc_test_cards.h"
#include "ccview/cc_card_controller.h"
#include "ccview/cc_layout.h"
#include "ccview/cc_view_container.h"
#include "ccview/cc_view_resize.h"
#include "support/test_support.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace qorvi::ccview {
namespace {

using test::testConfig;

class CCCanvasTest : public testing::Test {
protected:
  void make(std::vector<CCCardConfig> configs, CCLayoutConfig layout = {}) {
    controller = std::make_shared<CCCardController>(std::move(configs), layout);
    window.resize(1000, 800);
    canvas = new CCLayout(controller, QColor(Qt::gray), QColor(Qt::blue), &window);
    canvas->setGeometry(0, 0, 1000, 800);
    // A canvas made again inside the shown window is shown by hand.
    canvas->show();
    window.show();
    settle();
  }

  static void settle() { qorvi::test::drainEvents(4); }

  CCViewContainer* frame(const char* id) const { return canvas->frameOf(QString::fromLatin1(id)); }
  const CCCardConfig& stored(const char* id) const { return *controller->find(QString::fromLatin1(id)); }
  test::TestCard* card(const char* id) const { return cards.card(QString::fromLatin1(id)); }

  QWindow* handle() { return window.windowHandle(); }
  void press(QPoint at) { QTest::mousePress(handle(), Qt::LeftButton, {}, at); }
  void moveTo(QPoint at) { QTest::mouseMove(handle(), at); }
  void release(QPoint at) { QTest::mouseRelease(handle(), Qt::LeftButton, {}, at); }
  void click(QPoint at) {
    press(at);
    release(at);
    settle();
  }
  void drag(QPoint from, std::initializer_list<QPoint> path) {
    press(from);
    QPoint last = from;
    for (QPoint p : path) {
      moveTo(p);
      last = p;
    }
    release(last);
    settle();
  }

  test::TestCards cards;
  QWidget window;
  std::shared_ptr<CCCardController> controller;
  CCLayout* canvas = nullptr;
};

TEST_F(CCCanvasTest, TheHigherZIndexIsPaintedInFrontAndTakesTheClick) {
  cards.prepare = [](test::TestCard& c) {
    c.color = c.config().zIndex == 7 ? QColor(0, 0, 200) : QColor(255, 0, 0);
  };
  // The card in front is listed first: paint order is by zIndex, not by list.
  make({testConfig("front", {150, 150, 300, 200}, 7), testConfig("back", {100, 100, 300, 200}, 3)});
  const QPoint overlap(300, 250);
  const QImage image = window.grab().toImage();
  EXPECT_EQ(image.pixelColor(overlap), QColor(0, 0, 200));
  EXPECT_EQ(image.pixelColor(QPoint(120, 200)), QColor(255, 0, 0));
  EXPECT_EQ(CCViewContainer::of(window.childAt(overlap)), frame("front"));
  const auto order = canvas->stackOrder();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order.back(), frame("front"));
  // The border: the focus colour on the front card only.
  EXPECT_EQ(image.pixelColor(QPoint(150, 300)), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(QPoint(100, 120)), QColor(Qt::gray));
}

TEST_F(CCCanvasTest, ATapOnTheEmptyCanvasLeavesNoCardFocused) {
  make({testConfig("a", {100, 100, 300, 200}, 4)});
  EXPECT_TRUE(frame("a")->focused());
  click({800, 700});
  EXPECT_EQ(controller->maxZIndex(), 5);
  EXPECT_FALSE(frame("a")->focused());
  // A tap inside a card does not reach the canvas.
  click({150, 250});
  EXPECT_TRUE(frame("a")->focused());
  EXPECT_EQ(stored("a").zIndex, 6);
}

TEST_F(CCCanvasTest, TheFirstClickOnABackCardOnlyFocusesItTheSecondReachesItsContent) {
  make({testConfig("back", {100, 100, 300, 200}, 3), testConfig("front", {500, 100, 300, 200}, 7)});
  const QPoint body(200, 250);
  click(body);
  EXPECT_EQ(card("back")->body->presses, 0);
  EXPECT_TRUE(frame("back")->focused());
  EXPECT_FALSE(frame("front")->focused());
  EXPECT_EQ(stored("back").zIndex, 8);
  EXPECT_EQ(canvas->stackOrder().back(), frame("back"));
  click(body);
  EXPECT_EQ(card("back")->body->presses, 1);
  // A tap on the title bar of a back card focuses it as well.
  click({600, 110});
  EXPECT_TRUE(frame("front")->focused());
  EXPECT_EQ(card("front")->body->presses, 0);
}

TEST_F(CCCanvasTest, DraggingTheTitleBarMovesTheCardWithinTheCanvasRules) {
  struct Case {
    const char* name;
    QPoint from;
    std::vector<QPoint> path;
    QPointF expected;
  };
  const std::vector<Case> cases = {
      {"follows the pointer", {110, 110}, {{160, 140}, {210, 160}}, {200, 150}},
      {"stops at the top", {110, 110}, {{110, 60}, {110, 20}, {110, -40}}, {100, 0}},
      {"may go left of the canvas", {110, 110}, {{60, 110}, {5, 110}}, {-5, 100}},
      {"no further than the right edge", {110, 110}, {{900, 110}, {1000, 110}, {1150, 110}}, {990, 100}},
      {"snaps its left edge to the canvas", {110, 110}, {{50, 110}, {12, 110}}, {0, 100}},
      {"stays on the edge", {110, 110}, {{50, 110}, {10, 110}}, {0, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make({testConfig("a", {100, 100, 300, 200}, 1)});
    press(c.from);
    for (QPoint p : c.path) moveTo(p);
    release(c.path.back());
    settle();
    EXPECT_EQ(QPointF(stored("a").x, stored("a").y), c.expected);
    EXPECT_EQ(frame("a")->geometry().topLeft(), c.expected.toPoint());
    EXPECT_EQ(stored("a").width, 300);
    delete canvas;
  }
}

TEST_F(CCCanvasTest, ResizingKeepsTheLimitsAndMovesOnlyTheHandlesEdges) {
  struct Case {
    const char* name;
    std::optional<double> maxWidth;
    ResizeType handle;
    QPoint to;  // from the handle's centre
    QRectF expected;
  };
  // The card: (100, 100) 400 × 300, at least 373 × 200.
  const std::vector<Case> cases = {
      {"right below the minimum keeps 373 and the left edge", std::nullopt, ResizeType::resizeRight, {-100, 0},
       {100, 100, 373, 300}},
      {"no maximum never limits", 0.0, ResizeType::resizeRight, {300, 0}, {100, 100, 700, 300}},
      {"a maximum of 372 stops there", 372.0, ResizeType::resizeRight, {300, 0}, {100, 100, 372, 300}},
      {"up changes only y and height", std::nullopt, ResizeType::resizeUp, {40, -50}, {100, 50, 400, 350}},
      {"down below the minimum height", std::nullopt, ResizeType::resizeDown, {0, -200}, {100, 100, 400, 200}},
      {"a corner moves two edges", std::nullopt, ResizeType::resizeUpLeft, {-30, -20}, {70, 80, 430, 320}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCCardConfig config = testConfig("a", {100, 100, 400, 300}, 1);
    config.minWidth = 373;
    config.minHeight = 200;
    config.maxWidth = c.maxWidth;
    make({config});
    const QRect place = CCViewResize::placement(c.handle, frame("a")->size()).translated(frame("a")->pos());
    const QPoint start = place.center();
    drag(start, {start + QPoint(c.to.x() / 2, c.to.y() / 2), start + c.to});
    EXPECT_EQ(stored("a").rect(), c.expected);
    delete canvas;
  }
}

TEST_F(CCCanvasTest, EachHandleShowsItsCursor) {
  make({testConfig("a", {100, 100, 300, 200}, 1)});
  const auto shapeAt = [&](ResizeType type) {
    const QRect place = CCViewResize::placement(type, frame("a")->size()).translated(frame("a")->pos());
    return window.childAt(place.center())->cursor().shape();
  };
  EXPECT_EQ(shapeAt(ResizeType::resizeUp), Qt::SizeVerCursor);
  EXPECT_EQ(shapeAt(ResizeType::resizeRight), Qt::SizeHorCursor);
  EXPECT_EQ(shapeAt(ResizeType::resizeUpLeft), Qt::SizeFDiagCursor);
  EXPECT_EQ(shapeAt(ResizeType::resizeDownRight), Qt::SizeFDiagCursor);
  EXPECT_EQ(shapeAt(ResizeType::resizeUpRight), Qt::SizeBDiagCursor);
  EXPECT_EQ(shapeAt(ResizeType::resizeDownLeft), Qt::SizeBDiagCursor);
  EXPECT_EQ(window.childAt(QPoint(200, 116))->cursor().shape(), Qt::OpenHandCursor);
}

TEST_F(CCCanvasTest, OnALockedCanvasAMoveOnlyFocusesAndSaysSoOnce) {
  make({testConfig("a", {100, 100, 300, 200}, 1), testConfig("b", {500, 100, 300, 200}, 2)},
       CCLayoutConfig{0, 0, true});
  int locked = 0;
  auto sub = controller->addEventListener([&](const CCViewEvent&) { ++locked; });
  drag({110, 110}, {{200, 200}, {300, 300}});
  EXPECT_EQ(locked, 1);
  EXPECT_EQ(stored("a").rect(), QRectF(100, 100, 300, 200));
  EXPECT_TRUE(frame("a")->focused());
  const QRect corner = CCViewResize::placement(ResizeType::resizeDownRight, frame("b")->size()).translated(frame("b")->pos());
  drag(corner.center(), {corner.center() + QPoint(50, 50)});
  EXPECT_EQ(locked, 2);
  EXPECT_EQ(stored("b").rect(), QRectF(500, 100, 300, 200));
  click({110, 110});
  EXPECT_EQ(locked, 2);
}

TEST_F(CCCanvasTest, TheGridIsAnchoredAtTheOriginAndPaintedOnlyWhereSeen) {
  make({testConfig("a", {-100, 100, 300, 200}, 1)});
  CCGridConfig grid{true, 42, 42, 1, QColor(255, 0, 0)};
  canvas->setGridConfig(grid);
  settle();
  const CCGridLines all = gridLines(grid, canvas->contentRect(), canvas->contentRect());
  EXPECT_NE(std::find(all.vertical.begin(), all.vertical.end(), -42.0), all.vertical.end());
  EXPECT_NE(std::find(all.vertical.begin(), all.vertical.end(), -84.0), all.vertical.end());
  EXPECT_EQ(std::find(all.vertical.begin(), all.vertical.end(), -126.0), all.vertical.end());
  const CCGridLines seen = gridLines(grid, canvas->contentRect(), canvas->canvasRect());
  EXPECT_EQ(seen.vertical.front(), 0.0);
  const QImage image = window.grab().toImage();
  EXPECT_EQ(image.pixelColor(QPoint(42, 500)), QColor(255, 0, 0));
  EXPECT_NE(image.pixelColor(QPoint(43, 500)), QColor(255, 0, 0));

  // A card a million pixels away costs no more lines than the window shows.
  controller->add(testConfig("far", {1e6, 100, 300, 200}, 2));
  settle();
  EXPECT_EQ(gridLines(grid, canvas->contentRect(), canvas->canvasRect()).vertical.size(), seen.vertical.size());
}

TEST_F(CCCanvasTest, TheContentRectangleOnlyGrowsAndKeepsClipping) {
  make({testConfig("a", {100, 100, 300, 200}, 1)});
  EXPECT_FALSE(canvas->clipsContent());
  drag({110, 110}, {{500, 110}, {900, 110}});
  EXPECT_TRUE(canvas->clipsContent());
  const QRectF grown = canvas->contentRect();
  EXPECT_GT(grown.right(), 1000);
  drag({910, 110}, {{500, 110}, {110, 110}});
  EXPECT_TRUE(canvas->clipsContent());
  EXPECT_EQ(canvas->contentRect(), grown);
}

TEST_F(CCCanvasTest, ARebuildWithAnEqualRecordTellsTheCardNothing) {
  make({testConfig("a", {100, 100, 300, 200}, 1), testConfig("b", {500, 100, 300, 200}, 2)});
  test::TestCard* a = card("a");
  const int before = a->log->configChanges;
  controller->onConfigChange(stored("a"), true);
  settle();
  EXPECT_EQ(a->log->configChanges, before);
  EXPECT_EQ(card("a"), a);  // the same card object
  controller->onConfigChange(stored("a").resize({.x = 120.0}), true);
  settle();
  EXPECT_EQ(a->log->configChanges, before + 1);
  EXPECT_EQ(frame("a")->x(), 120);
  EXPECT_TRUE(canvas->changedRect());
  // Many rebuild requests in one turn are one rebuild.
  const int rebuilds = canvas->rebuildCount();
  for (int i = 0; i < 4; ++i) controller->onConfigChange(stored("b"), true);
  settle();
  EXPECT_EQ(canvas->rebuildCount(), rebuilds + 1);
  EXPECT_FALSE(canvas->changedRect());
}

TEST_F(CCCanvasTest, FramesStartTheirCardsJoinTheirGroupsAndLeaveOnRemoval) {
  make({testConfig("a", {100, 100, 300, 200}, 1, 3, QStringLiteral("00700.hk")),
        testConfig("b", {500, 100, 300, 200}, 2, 3, QStringLiteral("09988.hk")),
        testConfig("c", {100, 400, 300, 200}, 3, 0, QStringLiteral("00005.hk"))});
  EXPECT_EQ(card("a")->log->inits, 1);
  EXPECT_EQ(canvas->linkManager().listenerCount(3), 2u);
  EXPECT_EQ(canvas->linkManager().listenerCount(0), 0u);
  // Whichever registered first seeded the group; both show its symbol.
  ASSERT_EQ(card("a")->log->events.size(), 1u);
  ASSERT_EQ(card("b")->log->events.size(), 1u);
  // A card publishes through its frame to its group.
  CCLinkManager::publishEvent(card("a")->body, std::make_shared<CCLinkSymbolEvent>(QStringLiteral("00001.hk")));
  EXPECT_EQ(card("b")->log->events.size(), 2u);
  auto log = card("a")->log;
  EXPECT_TRUE(controller->remove(QStringLiteral("a")));
  settle();
  EXPECT_EQ(log->disposes, 1);
  EXPECT_EQ(canvas->linkManager().listenerCount(3), 1u);
  EXPECT_EQ(frame("a"), nullptr);
}

TEST_F(CCCanvasTest, ACardThatDestroysItsOwnFrameWhileReceivingAnEventBreaksNothing) {
  make({testConfig("a", {100, 100, 300, 200}, 1, 2, QStringLiteral("1.hk")),
        testConfig("b", {500, 100, 300, 200}, 2, 2), testConfig("c", {100, 400, 300, 200}, 3, 2)});
  bool destroyed = false;
  card("b")->onEventAction = [&](const CCLinkEvent&) {
    if (destroyed) return;
    destroyed = true;
    delete frame("b");
  };
  auto bLog = card("b")->log;
  auto cLog = card("c")->log;
  const std::size_t cBefore = cLog->events.size();
  CCLinkManager::publishEvent(card("a")->body, std::make_shared<CCLinkSymbolEvent>(QStringLiteral("2.hk")));
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(bLog->disposes, 1);
  EXPECT_EQ(cLog->events.size(), cBefore + 1);
  const std::size_t bEvents = bLog->events.size();
  CCLinkManager::publishEvent(card("a")->body, std::make_shared<CCLinkSymbolEvent>(QStringLiteral("3.hk")));
  EXPECT_EQ(bLog->events.size(), bEvents);
  // The controller still holds the record: the next rebuild brings the card back.
  controller->onConfigChange(stored("b"), true);
  settle();
  EXPECT_NE(frame("b"), nullptr);
}

TEST_F(CCCanvasTest, AHugeButFiniteRectangleIsPlacedAtTheWidgetLimit) {
  make({testConfig("far", {1e300, -1e300, 1e300, 200}, 1), testConfig("a", {100, 100, 300, 200}, 2)});
  EXPECT_EQ(frame("far")->x(), QWIDGETSIZE_MAX);
  EXPECT_EQ(frame("far")->y(), -QWIDGETSIZE_MAX);
  EXPECT_EQ(frame("a")->geometry(), QRect(100, 100, 300, 200));
}

TEST_F(CCCanvasTest, WheelEventsACardDoesNotUseStopAtItsFrame) {
  make({testConfig("a", {100, 100, 300, 200}, 1)});
  struct Counter : QObject {
    int wheels = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Wheel) ++wheels;
      return false;
    }
  } counter;
  canvas->installEventFilter(&counter);
  QWidget* body = card("a")->body;
  QWheelEvent wheel(QPointF(10, 10), body->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(body, &wheel);
  EXPECT_EQ(counter.wheels, 0);
}

}  // namespace
}  // namespace qorvi::ccview
