// The mini charts of a window take turns to paint afresh: a change waits for
// its chart's turn, one chart a frame, showing the kept picture until then;
// without a picture of its size or look a chart paints itself at once; a
// chart out of sight on its turn gives the frame to the next.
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
    // Each painted itself first; its pictures come on the turns after.
    for (int i = 0; i < 4 && MiniChartPacer::of(&window).waiting() > 0; ++i) frame();
  }

  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  void frame() {
    fake.advance(frame::FrameClock::of(&window).interval());
    settle();
  }
  int paints() const {
    int n = 0;
    for (const Chart* c : charts) n += c->paints;
    return n;
  }
  QColor shown(int chart) { return window.grab().toImage().pixelColor(100 * chart + 45, 30); }
};

TEST_F(MiniChartPacerTest, ChangedChartsTakeTurnsOneAFrameAndShowTheirPictureUntilThen) {
  ASSERT_EQ(MiniChartPacer::of(&window).waiting(), 0u);
  ASSERT_EQ(paints(), 8);
  for (int i = 0; i < 4; ++i) {
    charts[i]->colour = Qt::blue;
    if (i % 2 == 0) {
      charts[i]->update();  // a repaint the chart asks for itself
    } else {
      paced[i]->changed();  // a change it announces
    }
  }
  settle();
  // No frame yet: nothing painted afresh, every chart waits.
  EXPECT_EQ(paints(), 8);
  EXPECT_EQ(MiniChartPacer::of(&window).waiting(), 4u);
  for (int f = 1; f <= 4; ++f) {
    frame();
    EXPECT_EQ(paints(), 8 + f) << "frame " << f;
  }
  // All caught up, and no chart paints on a frame with nothing new.
  frame();
  frame();
  EXPECT_EQ(paints(), 12);
  EXPECT_EQ(MiniChartPacer::of(&window).waiting(), 0u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(shown(i), QColor(Qt::blue)) << i;
}

TEST_F(MiniChartPacerTest, WithoutAPictureOfItsSizeOrLookAChartPaintsItself) {
  charts[1]->colour = Qt::green;
  charts[1]->resize(80, 60);
  settle();
  EXPECT_EQ(charts[1]->paints, 3);
  EXPECT_EQ(shown(1), QColor(Qt::green));
  charts[2]->colour = Qt::green;
  paced[2]->dropPicture();
  settle();
  EXPECT_EQ(charts[2]->paints, 3);
  EXPECT_EQ(shown(2), QColor(Qt::green));
  // The next turns make their pictures, which then show (a grab is a paint
  // of every chart, each of which takes a turn too).
  for (int i = 0; i < 8 && MiniChartPacer::of(&window).waiting() > 0; ++i) frame();
  EXPECT_GT(paced[1]->freshPaints(), 1);
  EXPECT_GT(paced[2]->freshPaints(), 1);
  EXPECT_EQ(shown(1), QColor(Qt::green));
  EXPECT_EQ(shown(2), QColor(Qt::green));
}

TEST_F(MiniChartPacerTest, AChartOutOfSightOnItsTurnGivesTheFrameToTheNext) {
  paced[0]->changed();
  paced[1]->changed();
  charts[0]->hide();
  frame();
  EXPECT_EQ(paced[1]->freshPaints(), 2);
  // Shown again, it paints its change on a turn of its own.
  charts[0]->colour = Qt::blue;
  charts[0]->show();
  settle();
  frame();
  EXPECT_EQ(paced[0]->freshPaints(), 2);
  EXPECT_EQ(shown(0), QColor(Qt::blue));
}

}  // namespace
}  // namespace qorvi::module::market
