#include "frame/first_frame.h"

#include "support/test_support.h"

#include <QEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::frame {
namespace {

// Records whether it had been painted when the callback ran.
class PaintProbe final : public QWidget {
public:
  using QWidget::QWidget;
  int paints = 0;

protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(AfterFirstFrame, RunsOnceAfterTheWidgetWasFirstPainted) {
  auto window = std::make_unique<QWidget>();
  auto* probe = new PaintProbe(window.get());
  new QVBoxLayout(window.get());
  window->layout()->addWidget(probe);
  int calls = 0;
  int paintsSeen = -1;
  afterFirstFrame(probe, [&] {
    ++calls;
    paintsSeen = probe->paints;
  });
  test::drainEvents();
  EXPECT_EQ(calls, 0);  // not shown: no frame yet

  window->resize(200, 100);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  ASSERT_TRUE(test::waitUntil([&] { return calls == 1; }));
  EXPECT_GE(paintsSeen, 1);
  probe->repaint();
  window->hide();
  window->show();
  test::drainEvents();
  EXPECT_EQ(calls, 1);
}

TEST(AfterFirstFrame, AnEmptyWidgetCountsItsShowAndAGoneWidgetNothing) {
  auto window = std::make_unique<QWidget>();
  auto* empty = new QWidget(window.get());
  empty->setFixedSize(0, 0);
  auto* doomed = new QWidget(window.get());
  bool emptyCalled = false, doomedCalled = false;
  afterFirstFrame(empty, [&] { emptyCalled = true; });
  afterFirstFrame(doomed, [&] { doomedCalled = true; });
  window->show();
  delete doomed;
  ASSERT_TRUE(test::waitUntil([&] { return emptyCalled; }));
  test::drainEvents();
  EXPECT_FALSE(doomedCalled);
}

TEST(AfterFirstFrame, AWidgetAlreadyOnScreenGetsItsNextFrame) {
  auto window = std::make_unique<QWidget>();
  window->resize(100, 100);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  test::drainEvents();
  bool called = false;
  afterFirstFrame(window.get(), [&] { called = true; });
  ASSERT_TRUE(test::waitUntil([&] { return called; }));
}

}  // namespace
}  // namespace qorvi::frame
