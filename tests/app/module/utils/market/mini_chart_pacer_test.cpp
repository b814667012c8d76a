// The mini charts of a window take turns to paint afresh: a change waits for
// its chart's turn, one chart a frame, showing the kept picture until then;
// a new size or a dropped picture paints at once; a chart out of sight on its
// turn gives the frame to the next.
#include "app/module/utils/market/mini_chart_pacer.h"

#include "clock/clock.h"
#include "clock/fake_clock.h"
#include "frame/frame_clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>
#include <vector>

namespace qorvi::module::market {
namespace {

// A chart's painting widget: one colour, and the paints it made itself.
class Chart final : public QWidget {
public:
  using QWidget::QWidget;
  QColor colour = Qt::red;
  int paints = 0;

protected:
  void paintEvent(QPaintEvent*) override {
    ++paints;
    QPainter(this).fillRect(rect(), colour);
  }
};

class MiniChartPacerTest : public ::testing::Test {
protected:
  clock::FakeClock fake;
  clock::ScopedDefaultClock scoped{fake};
  QWidget window;
  std::vector<Chart*> charts;
  std::vector<std::unique_ptr<PacedChartSurface>> paced;

  void SetUp() override {
    window.resize(400, 100);
    for (int i = 0; i < 4; ++i) {
      auto* chart = new Chart(&window);
      chart->setGeometry(100 * i, 0, 90, 60);
      charts.push_back(chart);
      paced.push_back(std::make_unique<PacedChartSurface>());
      paced.back()->attach(chart);
    }
    window.show();
    settle();
  }

  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  void frame() {
    fake.advance(frame::FrameClock::of(&window).interval());
    settle();
  }
  int freshPaints() const {
    int n = 0;
    for (const Chart* c : charts) n += c->paints;
    return n;
  }
  QColor shown(int chart) { return window.grab().toImage().pixelColor(100 * chart + 45, 30); }
};

TEST_F(MiniChartPacerTest, ChangedChartsTakeTurnsOneAFrameAndShowTheirPictureUntilThen) {
  // The first paint of each is its own.
  ASSERT_EQ(freshPaints(), 4);
  for (Chart* c : charts) {
    c->colour = Qt::blue;
    c->update();
  }
  settle();
  // No frame yet: every chart laid its kept picture.
  EXPECT_EQ(freshPaints(), 4);
  EXPECT_EQ(MiniChartPacer::of(&window).waiting(), 4u);
  for (int f = 1; f <= 4; ++f) {
    frame();
    EXPECT_EQ(freshPaints(), 4 + f) << "frame " << f;
  }
  // All caught up, and no chart paints on a frame with nothing new.
  frame();
  frame();
  EXPECT_EQ(freshPaints(), 8);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(shown(i), QColor(Qt::blue)) << i;
  for (const Chart* c : charts) EXPECT_EQ(c->paints, 2);
}

TEST_F(MiniChartPacerTest, ANewSizeOrADroppedPicturePaintsAtOnce) {
  charts[1]->colour = Qt::green;
  charts[1]->resize(80, 60);
  settle();
  EXPECT_EQ(charts[1]->paints, 2);
  EXPECT_EQ(shown(1), QColor(Qt::green));
  charts[2]->colour = Qt::green;
  paced[2]->dropPicture();
  settle();
  EXPECT_EQ(charts[2]->paints, 2);
  EXPECT_EQ(shown(2), QColor(Qt::green));
}

TEST_F(MiniChartPacerTest, AChartOutOfSightOnItsTurnGivesTheFrameToTheNext) {
  charts[0]->update();
  charts[1]->update();
  settle();
  charts[0]->hide();
  frame();
  EXPECT_EQ(charts[1]->paints, 2);
  // Shown again, it paints its change on a turn of its own.
  charts[0]->colour = Qt::blue;
  charts[0]->show();
  settle();
  frame();
  EXPECT_EQ(charts[0]->paints, 2);
  EXPECT_EQ(shown(0), QColor(Qt::blue));
}

}  // namespace
}  // namespace qorvi::module::market
