#include "app/widgets/wells/highlight_well.h"
#include "app/widgets/wells/sink_well.h"
#include "app/widgets/widget_events.h"

#include "clock/fake_clock.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

using std::chrono::milliseconds;

class WellsTest : public testing::Test {
protected:
  clock::FakeClock time;
  clock::ScopedDefaultClock scoped{time};
  QWidget window;

  void SetUp() override {
    window.resize(200, 200);
    window.show();
  }
  void run(int ms) {
    for (int t = 0; t < ms; t += 5) {
      time.advance(milliseconds(5));
      QCoreApplication::processEvents();
    }
  }
  static QWidget* tile() {
    auto* w = new QWidget;
    w->setFixedSize(100, 40);
    return w;
  }
};

TEST_F(WellsTest, AQuickTapOnAHighlightWellFadesInThenOutAfterTheDuration) {
  int taps = 0;
  auto* well = new HighlightWell(tile(), {.highlightColor = QColor(0, 122, 255), .onTap = [&] { ++taps; }}, &window, time);
  well->resize(100, 40);
  test::sendPress(well, {10, 10});
  run(120);
  const double half = well->value();
  EXPECT_GT(half, 0.2);
  EXPECT_LT(half, 0.9);
  EXPECT_GT(well->backgroundNow().alpha(), 0);
  EXPECT_LT(well->backgroundNow().alpha(), 255);
  run(170);
  EXPECT_EQ(well->value(), 1.0);
  test::sendRelease(well, {10, 10});
  EXPECT_EQ(taps, 1);
  run(240);
  EXPECT_EQ(well->value(), 1.0);  // still waiting out the duration
  run(300);
  EXPECT_EQ(well->value(), 0.0);
  EXPECT_EQ(well->backgroundNow().alpha(), 0);
}

TEST_F(WellsTest, AHighlightWellWithoutAColourAnimatesButPaintsNothing) {
  auto* well = new HighlightWell(tile(), {}, &window, time);
  well->resize(100, 40);
  test::sendPress(well, {10, 10});
  run(300);
  EXPECT_EQ(well->value(), 1.0);
  EXPECT_FALSE(well->backgroundNow().isValid());
  QImage picture(well->size(), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  well->render(&picture, {}, {}, QWidget::RenderFlags());
  EXPECT_EQ(picture.pixelColor(50, 20).alpha(), 0);
}

TEST_F(WellsTest, ACancelledPressOnASinkWellSpringsBackOnlyAfter200Ms) {
  auto* well = new SinkWell(tile(), {}, &window, time);
  well->resize(100, 40);
  test::sendPress(well, {10, 10});
  run(600);
  EXPECT_NEAR(well->scaleNow(), 0.95, 1e-9);
  test::sendRelease(well, {150, 150});  // released outside: cancelled
  run(190);
  EXPECT_NEAR(well->scaleNow(), 0.95, 1e-9);
  run(60);
  EXPECT_LT(well->value(), 1.0);
  run(600);
  EXPECT_EQ(well->scaleNow(), 1.0);

  int taps = 0;
  auto* tapped = new SinkWell(tile(), {.onTap = [&] { ++taps; }}, &window, time);
  tapped->resize(100, 40);
  test::sendPress(tapped, {10, 10});
  run(100);
  test::sendRelease(tapped, {10, 10});
  EXPECT_EQ(taps, 1);
  run(20);
  EXPECT_LT(tapped->value(), 0.2);  // a release springs back at once
}

}  // namespace
}  // namespace qorvi::ui
