// The tick lists in real windows under Xvfb against the simulator over TLS,
// driven through xdotool: wheeling the compact list up shows "回到最新" and a
// click on it returns to the newest tick; pulling the full list past its top
// loads an older page while the rows under the pointer stay put.
#include "../../../quote/live_quote_sim_fixture.h"
#include "app/module/utils/ticks/ticks.h"
#include "app/module/utils/ticks/ticks_detail.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::ticks {
namespace {

class TicksX11Test : public quote::test::LiveQuoteSimFixture {
protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    LiveQuoteSimFixture::SetUp();
  }
  static void raise(const QWidget& w) {
    ASSERT_TRUE(test::xdotool({QStringLiteral("windowraise"), QString::number(w.window()->winId())}));
  }
  static void moveTo(const QWidget* widget, QPoint local) {
    const QPoint at = widget->mapToGlobal(local);
    ASSERT_TRUE(test::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}));
  }
  static void click(int button, int times = 1) {
    ASSERT_TRUE(test::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times),
                               QStringLiteral("--delay"), QStringLiteral("30"), QString::number(button)}));
  }
};

TEST_F(TicksX11Test, WheelingUpShowsBackToNewestAndItsClickReturns) {
  Ticks list(QStringLiteral("00700.hk"), std::nullopt);
  list.resize(260, 200);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  ASSERT_TRUE(test::waitUntil([&] { return list.ticks().size() >= 100; }));
  test::drainEvents();
  raise(list);
  moveTo(list.view()->viewport(), QPoint(100, 60));
  click(4, 3);  // wheel up
  ASSERT_TRUE(test::waitUntil([&] { return list.goNewestBar()->isVisible(); }));
  EXPECT_FALSE(list.nearNewest());
  moveTo(list.goNewestBar(), list.goNewestBar()->rect().center());
  click(1);
  ASSERT_TRUE(test::waitUntil([&] { return !list.goNewestBar()->isVisible(); }));
  EXPECT_TRUE(list.nearNewest());
  EXPECT_EQ(list.view()->verticalOffset(), list.view()->maxVerticalOffset());
}

TEST_F(TicksX11Test, PullingTheFullListPastItsTopKeepsTheRowsUnderThePointer) {
  TicksDetail list(QStringLiteral("00700.hk"), std::nullopt);
  list.resize(360, 400);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  ASSERT_TRUE(test::waitUntil([&] { return list.ticks().size() == TicksDetail::kPageSize; }));
  test::drainEvents();
  raise(list);
  // To the top first, then one more turn pulls past it.
  list.view()->setVerticalOffset(0);
  test::drainEvents();
  const auto rowUnder = [&] { return list.view()->hitTest(QPointF(100, 100)).row; };
  const QString keyUnder = list.ticks().at(rowUnder()).key;
  const int before = list.ticks().size();
  moveTo(list.view()->viewport(), QPoint(100, 100));
  click(4);
  ASSERT_TRUE(test::waitUntil([&] { return list.ticks().size() > before && !list.isLoading(); }));
  test::drainEvents();
  const int added = list.ticks().size() - before;
  EXPECT_EQ(added, 19);
  // The same tick under the pointer: the view moved down 40 per added row.
  EXPECT_EQ(list.ticks().at(rowUnder()).key, keyUnder);
  EXPECT_GE(list.view()->verticalOffset(), 40 * added - 40);
}

}  // namespace
}  // namespace qorvi::module::ticks
