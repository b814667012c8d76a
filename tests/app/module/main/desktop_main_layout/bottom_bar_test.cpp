#include "app/module/main/pages/desktop_main_layout/bottom_bar/bottom_bar.h"

#include "app/module/main/pages/desktop_main_layout/bottom_bar/bottom_bar_view_model.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/time_container.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/vertical_scollable_widget.h"
#include "clock/fake_clock.h"
#include "support/paint_counter.h"
#include "support/test_support.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::module::main {
namespace {

using namespace std::chrono_literals;

class BottomBarTest : public testing::Test {
protected:
  void SetUp() override {
    bar = std::make_unique<BottomBarContainer>(&clock);
    bar->resize(1000, 32);
    bar->show();
  }

  // The row in view once the step's 50-ms scroll has ended.
  [[nodiscard]] bool settlesOn(int row) const {
    return test::waitUntil([&] { return bar->rows().offset() == row * 32 && bar->rows().rowIndex() == row; }, 2000);
  }

  clock::FakeClock clock;
  std::unique_ptr<BottomBarContainer> bar;
};

TEST_F(BottomBarTest, RowsRotateEveryFiveSecondsAndTheRepeatedFirstRowJumpsBack) {
  EXPECT_TRUE(settlesOn(0));
  for (int row : {1, 2, 0, 1}) {
    clock.advance(5s);
    EXPECT_TRUE(settlesOn(row)) << row;
  }
}

TEST_F(BottomBarTest, AChosenMarketFixesItsRowAndAutomaticRotationResumesFromThere) {
  BottomBarViewModel& vm = bar->viewModel();
  for (auto [area, row] : {std::pair{MarketArea::cn, 1}, std::pair{MarketArea::hk, 0}, std::pair{MarketArea::us, 2}}) {
    vm.onTapArea(area);
    EXPECT_TRUE(settlesOn(row));
    EXPECT_FALSE(bar->rows().rotating());
  }
  clock.advance(30s);
  EXPECT_TRUE(settlesOn(2));

  vm.onTapArea(std::nullopt);
  EXPECT_TRUE(bar->rows().rotating());
  clock.advance(4900ms);
  EXPECT_TRUE(settlesOn(2));
  clock.advance(100ms);
  EXPECT_TRUE(settlesOn(0));  // the repeated first row, then back to the top
}

TEST_F(BottomBarTest, AnOpenPopupPausesRotationAndClosingItWaitsAFullInterval) {
  BottomBarViewModel& vm = bar->viewModel();
  clock.advance(3s);
  vm.klinePopupShown().add(true);
  clock.advance(20s);
  EXPECT_TRUE(settlesOn(0));
  vm.klinePopupShown().add(false);
  clock.advance(4900ms);
  EXPECT_TRUE(settlesOn(0));
  clock.advance(100ms);
  EXPECT_TRUE(settlesOn(1));
}

TEST_F(BottomBarTest, ATickAfterTheColumnIsGoneTouchesNothing) {
  clock.advance(5s);
  bar.reset();  // mid-animation
  clock.advance(10s);
  test::drainEvents();
  SUCCEED();
}

TEST_F(BottomBarTest, TheSecuritiesShowTheirSymbolsUntilQuoteStripsAreRegistered) {
  EXPECT_NE(bar->findChild<QLabel*>(QStringLiteral("quoteStrip_HSTECH.HK")), nullptr);
  EXPECT_EQ(bar->findChild<QLabel*>(QStringLiteral("versionLabel"))->text(), QStringLiteral("v4.23.0.1124.1375"));
}

TEST(TimeAreaTest, StoredKeysMapToZonesAndAnythingElseIsBeijing) {
  EXPECT_EQ(timeAreaOfKey(1), core::TimeArea::usEast);
  EXPECT_EQ(timeAreaOfKey(2), core::TimeArea::usCentral);
  for (qint64 other : {0, 3, 7, -1}) EXPECT_EQ(timeAreaOfKey(other), core::TimeArea::beijing) << other;
  for (core::TimeArea area : {core::TimeArea::beijing, core::TimeArea::usEast, core::TimeArea::usCentral}) {
    EXPECT_EQ(timeAreaOfKey(keyOfTimeArea(area)), area);
  }
}

}  // namespace
}  // namespace qorvi::module::main

namespace qorvi::module::main {
namespace {

TEST(TimeContainerTest, TheClockFollowsDaylightSavingOfItsZone) {
  TimeContainer clock;
  struct Case {
    const char* utc;
    core::TimeArea area;
    const char* shown;
  };
  for (const Case& c : {Case{"2026-03-08T06:59:59Z", core::TimeArea::usEast, "03/08 01:59:59"},
                        Case{"2026-03-08T07:00:00Z", core::TimeArea::usEast, "03/08 03:00:00"},
                        Case{"2026-03-08T07:59:59Z", core::TimeArea::usCentral, "03/08 01:59:59"},
                        Case{"2026-03-08T08:00:00Z", core::TimeArea::usCentral, "03/08 03:00:00"},
                        Case{"2026-03-08T06:59:59Z", core::TimeArea::beijing, "03/08 14:59:59"},
                        Case{"2026-03-08T07:00:00Z", core::TimeArea::beijing, "03/08 15:00:00"}}) {
    clock.tick(QDateTime::fromString(QString::fromLatin1(c.utc), Qt::ISODate));
    EXPECT_TRUE(clock.formatTime(c.area).endsWith(QString::fromLatin1(c.shown)))
        << c.utc << " " << clock.formatTime(c.area).toStdString();
  }
  EXPECT_TRUE(clock.formatTime(core::TimeArea::beijing).contains(QStringLiteral(" CN ")));
  EXPECT_TRUE(clock.formatTime(core::TimeArea::usEast).contains(QStringLiteral(" US ")));
}

// A tick within the shown second (a late or early one) repaints nothing.
TEST(TimeContainerTest, RepaintsOnlyWhenTheShownSecondTurns) {
  TimeContainer clock;
  clock.resize(clock.sizeHint());
  test::PaintCounter paints(&clock);
  const QDateTime base = QDateTime::fromString(QStringLiteral("2026-03-31T15:59:59.100Z"), Qt::ISODateWithMs);
  clock.tick(base);
  clock.show();
  ASSERT_TRUE(test::waitUntil([&] { return paints.paints > 0; }));
  QCoreApplication::processEvents();
  ASSERT_TRUE(clock.formatTime(core::TimeArea::beijing).endsWith(u"03/31 23:59:59"));
  paints.paints = 0;
  for (int ms : {350, 600, 850}) {
    clock.tick(base.addMSecs(ms));
    QCoreApplication::processEvents();
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(paints.paints, 0) << "ticks within one shown second";
  clock.tick(base.addMSecs(1000));
  ASSERT_TRUE(test::waitUntil([&] { return paints.paints > 0; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(paints.paints, 1);
  EXPECT_TRUE(clock.formatTime(core::TimeArea::beijing).endsWith(u"04/01 00:00:00"));
}

}  // namespace
}  // namespace qorvi::module::main
