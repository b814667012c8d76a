// The canvas in a real X window (this test runs under Xvfb): xdotool presses,
// moves and releases the real pointer over a window of 24 cards.
#include "cc_test_cards.h"
#include "ccview/cc_card_controller.h"
#include "ccview/cc_layout.h"
#include "ccview/cc_view_container.h"
#include "ccview/cc_view_resize.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::ccview {
namespace {

class CCCanvasX11 : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs under Xvfb";
    if (!qorvi::test::haveXdotool()) GTEST_SKIP() << "xdotool is missing";
    std::vector<CCCardConfig> configs;
    // 24 cards of 180 × 120 in a 6 × 4 grid with 40-pixel gaps.
    for (int i = 0; i < 24; ++i) {
      configs.push_back(test::testConfig(QStringLiteral("c%1").arg(i),
                                         QRectF(20 + (i % 6) * 220, 20 + (i / 6) * 160, 180, 120), i + 1));
    }
    controller = std::make_shared<CCCardController>(std::move(configs), CCLayoutConfig{});
    window.resize(1340, 700);
    canvas = new CCLayout(controller, QColor(Qt::gray), QColor(Qt::blue), &window);
    canvas->setGeometry(0, 0, 1340, 700);
    window.move(0, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 5000));
    qorvi::test::drainEvents(4);
  }

  QPoint global(QPointF local) const { return canvas->mapToGlobal(local.toPoint()); }

  static void xdo(std::initializer_list<QString> args) { ASSERT_TRUE(qorvi::test::xdotool(QStringList(args))); }
  static void moveTo(QPoint p) {
    xdo({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
    QTest::qWait(30);
  }
  // Presses at `from`, moves through `path` and releases at its end.
  void gesture(QPoint from, std::initializer_list<QPoint> path) {
    moveTo(from);
    xdo({QStringLiteral("mousedown"), QStringLiteral("1")});
    QTest::qWait(30);
    for (QPoint p : path) moveTo(p);
    xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return !canvas->rebuildPending(); }, 2000));
    QTest::qWait(50);
  }

  const CCCardConfig& stored(const QString& id) const { return *controller->find(id); }

  test::TestCards cards;
  QWidget window;
  std::shared_ptr<CCCardController> controller;
  CCLayout* canvas = nullptr;
};

TEST_F(CCCanvasX11, DraggingAndResizingWithTheRealPointer) {
  // c0 (20, 20): drag its title bar right until its right edge (200 → 238)
  // lies 2 px left of c1's left edge (240): it snaps onto it.
  const QPoint grip = global({60, 30});
  gesture(grip, {grip + QPoint(20, 0), grip + QPoint(38, 0)});
  EXPECT_EQ(stored("c0").x, 60);
  EXPECT_EQ(stored("c0").y, 20);
  EXPECT_EQ(canvas->frameOf("c0")->geometry().topLeft(), QPoint(60, 20));

  // c7 (240, 180): dragged up past the canvas top stops at y 0.
  const QPoint top = global({300, 190});
  gesture(top, {top + QPoint(0, -100), top + QPoint(0, -260)});
  EXPECT_EQ(stored("c7").y, 0);
  EXPECT_EQ(stored("c7").x, 240);

  // c14 (460, 340) 180 × 120, minimum 100 × 80: its bottom-right corner
  // dragged far up and left stops at the minimum, the top-left corner stays.
  CCViewContainer* frame = canvas->frameOf("c14");
  const QRect corner = CCViewResize::placement(ResizeType::resizeDownRight, frame->size()).translated(frame->pos());
  const QPoint start = global(corner.center());
  gesture(start, {start + QPoint(-40, -20), start + QPoint(-150, -110)});
  EXPECT_EQ(stored("c14").rect(), QRectF(460, 340, 100, 80));
}

TEST_F(CCCanvasX11, ACornerHandleShowsTheDiagonalCursor) {
  CCViewContainer* frame = canvas->frameOf("c3");
  const QRect corner = CCViewResize::placement(ResizeType::resizeUpLeft, frame->size()).translated(frame->pos());
  moveTo(global(corner.center()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return QApplication::widgetAt(QCursor::pos()) != nullptr; }, 2000));
  QWidget* under = QApplication::widgetAt(QCursor::pos());
  EXPECT_EQ(under->cursor().shape(), Qt::SizeFDiagCursor);
  const QRect other = CCViewResize::placement(ResizeType::resizeUpRight, frame->size()).translated(frame->pos());
  moveTo(global(other.center()));
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] { return QApplication::widgetAt(QCursor::pos()) && QApplication::widgetAt(QCursor::pos()) != under; },
      2000));
  EXPECT_EQ(QApplication::widgetAt(QCursor::pos())->cursor().shape(), Qt::SizeBDiagCursor);
}

}  // namespace
}  // namespace qorvi::ccview
