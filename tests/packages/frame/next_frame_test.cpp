#include "frame/next_frame.h"

#include "support/test_support.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace qorvi::frame {
namespace {

class RepaintProbe final : public QWidget {
public:
  int paints = 0;

protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(AfterNextFrame, WaitsForTheRepaintPassThenRunsInOrderOnce) {
  auto probe = std::make_unique<RepaintProbe>();
  probe->resize(200, 100);
  probe->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(probe.get()));
  test::drainEvents();
  const int before = probe->paints;
  std::vector<int> order;
  std::vector<int> paintsSeen;
  probe->update();
  afterNextFrame([&] {
    order.push_back(1);
    paintsSeen.push_back(probe->paints);
  });
  afterNextFrame([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty()) << "nothing runs inside the change";
  ASSERT_TRUE(test::waitUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_GT(paintsSeen.front(), before) << "the frame came first";
  probe->update();
  test::drainEvents();
  EXPECT_EQ(order.size(), 2u) << "once";
}

TEST(AfterNextFrame, WithoutAFrameTheFallbackRunsIt) {
  bool ran = false;
  QElapsedTimer t;
  t.start();
  afterNextFrame([&] { ran = true; }, std::chrono::milliseconds(30));
  ASSERT_TRUE(test::waitUntil([&] { return ran; }, 2000));
  EXPECT_GE(t.elapsed(), 25);
}

}  // namespace
}  // namespace qorvi::frame
