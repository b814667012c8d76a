#include "app/widgets/indicator/loading_button.h"
#include "app/widgets/indicator/loading_indicator.h"
#include "app/widgets/indicator/loading_progress_indicator.h"
#include "app/widgets/indicator/qorv_refresh_indicator.h"
#include "app/widgets/indicator/refresh_header.h"
#include "app/widgets/widget_events.h"

#include "app_theme/icon_glyph.h"
#include "app_theme/app_theme.h"
#include "clock/fake_clock.h"
#include "frame/frame_clock.h"

#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

using std::chrono::milliseconds;

TEST(Spinners, AlphaTablesWalkRoundTheTicks) {
  const TickSpec& ten = loadingIndicatorTicks();
  // At value 0: twelve o'clock is 32, the tick just anticlockwise of it 190.
  EXPECT_EQ(tickAlpha(ten, 0, 0), 32);
  EXPECT_EQ(tickAlpha(ten, 9, 0), 190);
  // One step on, the brightest tick moves one place clockwise.
  EXPECT_EQ(tickAlpha(ten, 0, 1), 190);
  EXPECT_EQ(tickAlpha(ten, 4, 1), 32);
  const TickSpec& eight = progressIndicatorTicks();
  EXPECT_EQ(tickAlpha(eight, 7, 0), 147);
  EXPECT_EQ(tickAlpha(eight, 0, 0), 47);
}

TEST(Spinners, TwelveOClockTickIsDrawnWhereTheTableSays) {
  // r = 18: the upright tick spans x ±1, y from −18 to −10 around the centre.
  QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  paintTickSpinner(p, QPointF(20, 20), 18, loadingIndicatorTicks(), 0, Qt::black, 10);
  p.end();
  EXPECT_EQ(qAlpha(image.pixel(20, 5)), 32);  // inside the tick at twelve o'clock
  EXPECT_EQ(qAlpha(image.pixel(20, 15)), 0);  // the hole in the middle
}

class SpinnerTest : public testing::Test {
protected:
  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};
  QWidget window;
  QVBoxLayout* column = new QVBoxLayout(&window);

  frame::FrameClock& frames() { return frame::FrameClock::of(&window); }
  // Runs `n` frames of the window's clock; the time since the first of them all.
  qint64 runFrames(int n) {
    for (int i = 0; i < n; ++i) time.advance(frames().interval());
    _framesRun += n;
    return (_framesRun - 1) * frames().interval().count();
  }

private:
  int _framesRun = 0;
};

TEST_F(SpinnerTest, RunsOnlyWhileVisibleAndTheClockIdlesWhenAllStop) {
  auto* a = new LoadingIndicator(18);
  auto* b = new LoadingProgressIndicator(8, ThemedColor::fixed(Qt::white));
  column->addWidget(a);
  column->addWidget(b);
  frames();  // the window's clock, on the fake time
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(a->isAnimating());
  EXPECT_TRUE(b->isAnimating());
  EXPECT_EQ(frames().activeTickers(), 2u);
  EXPECT_EQ(a->size(), QSize(36, 36));

  qint64 elapsed = runFrames(1);
  EXPECT_EQ(a->step(), 0);
  while (elapsed < 100) elapsed = runFrames(1);
  EXPECT_EQ(a->step(), int(elapsed % 1000 * 10 / 1000));  // one step on
  EXPECT_EQ(a->step(), 1);
  while (elapsed < 520) elapsed = runFrames(1);
  EXPECT_EQ(a->step(), int(elapsed % 1000 * 10 / 1000));
  EXPECT_EQ(b->step(), int(elapsed % 1000 * 8 / 1000));
  EXPECT_GE(a->step(), 5);

  a->hide();
  EXPECT_FALSE(a->isAnimating());
  EXPECT_TRUE(frames().isRunning());
  b->hide();
  EXPECT_FALSE(frames().isRunning());
  const auto produced = frames().frameCount();
  time.advance(milliseconds(500));
  EXPECT_EQ(frames().frameCount(), produced);  // an idle window makes no frames

  a->show();
  EXPECT_TRUE(frames().isRunning());
  window.hide();
  EXPECT_FALSE(frames().isRunning());
}

// Counts the paint events a widget gets.
class PaintCounter final : public QObject {
public:
  int paints = 0;

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST_F(SpinnerTest, RepaintsOnlyWhenTheLitTickMoves) {
  auto* spinner = new LoadingIndicator(18);
  column->addWidget(spinner);
  frames();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
  PaintCounter counter;
  spinner->installEventFilter(&counter);
  qint64 elapsed = runFrames(1);
  int frameCount = 1;
  while (elapsed < 1000) {
    elapsed = runFrames(1);
    ++frameCount;
    QCoreApplication::processEvents();
  }
  // About sixty frames in the second, but only the ten step changes repaint.
  EXPECT_GT(frameCount, 30);
  EXPECT_GE(counter.paints, 9);
  EXPECT_LE(counter.paints, 11);
}

TEST_F(SpinnerTest, SpinnerColoursComeFromTheTheme) {
  LoadingIndicator indicator(10);
  EXPECT_EQ(indicator.colorNow(), theme::AppTheme::of(&indicator).color().buttonText);
  LoadingProgressIndicator still(8, ThemedColor::named(theme::ColorType::primary), false);
  EXPECT_EQ(still.colorNow(), theme::AppTheme::of(&still).color().primary);
  still.show();
  EXPECT_FALSE(still.isAnimating());  // not animating: a still frame
}

TEST_F(SpinnerTest, RefreshGlyphTurnsOnceASecond) {
  auto* spinner = new QORVRefreshIndicator(14, ThemedColor::named(theme::ColorType::tertiaryText));
  column->addWidget(spinner);
  frames();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  qint64 elapsed = runFrames(1);
  EXPECT_EQ(spinner->angle(), 0.0);
  while (elapsed < 250) elapsed = runFrames(1);
  // Twelve steps of 30° a turn.
  EXPECT_DOUBLE_EQ(spinner->angle(), 30.0 * int(elapsed % 1000 * 12 / 1000));
  EXPECT_EQ(spinner->angle(), 90.0);

  // Sixty frames in a second, but only the twelve step changes repaint.
  QCoreApplication::processEvents();
  PaintCounter counter;
  spinner->installEventFilter(&counter);
  const qint64 start = elapsed;
  while (elapsed < start + 1000) {
    elapsed = runFrames(1);
    QCoreApplication::processEvents();
  }
  EXPECT_GE(counter.paints, 11);
  EXPECT_LE(counter.paints, 13);

  spinner->hide();
  EXPECT_FALSE(frames().isRunning());
  EXPECT_TRUE(theme::hasIconGlyph(theme::glyph::refresh));
}

TEST(LoadingButton, ClicksActOnlyWhenEnabledAndNotLoading) {
  int pressed = 0;
  QWidget* context = nullptr;
  LoadingButton button({.loadingText = QStringLiteral("验证中"),
                        .text = QStringLiteral("确定"),
                        .enabled = true,
                        .loading = true,
                        .onPressed =
                            [&](QWidget* c) {
                              ++pressed;
                              context = c;
                            }});
  button.resize(300, 40);
  button.show();
  const auto& palette = theme::AppTheme::of(&button).color();
  const QPointF centre(150, 20);

  EXPECT_EQ(button.shownText(), QStringLiteral("验证中"));
  EXPECT_TRUE(button.spinner()->isVisible());
  EXPECT_EQ(button.backgroundNow(), palette.extra13);
  test::sendClick(&button, centre);
  EXPECT_EQ(pressed, 0);

  button.setLoading(false);
  button.setEnabledState(false);
  EXPECT_EQ(button.shownText(), QStringLiteral("确定"));
  EXPECT_FALSE(button.spinner()->isVisible());
  EXPECT_EQ(button.backgroundNow(), palette.extra13);
  test::sendClick(&button, centre);
  EXPECT_EQ(pressed, 0);

  button.setEnabledState(true);
  EXPECT_EQ(button.backgroundNow(), palette.primary);
  test::sendClick(&button, centre);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(context, &button);
}

TEST(RefreshHeader, TextsAndIconsPerState) {
  QORVHeader header;
  header.resize(400, 60);
  header.show();
  struct Case {
    RefreshStatus status;
    const char* text;
    char32_t glyph;
    bool spinning;
  };
  const Case table[] = {
      {RefreshStatus::idle, "下拉刷新", theme::glyph::pullDown, false},
      {RefreshStatus::canRefresh, "松开刷新", theme::glyph::pullUp, false},
      {RefreshStatus::refreshing, "正在刷新", 0, true},
      {RefreshStatus::completed, "刷新完成", theme::glyph::completed, false},
      {RefreshStatus::failed, "刷新失败", theme::glyph::failed, false},
  };
  for (const Case& c : table) {
    header.setStatus(c.status);
    EXPECT_EQ(header.text(), QString::fromUtf8(c.text));
    EXPECT_EQ(header.glyph(), c.glyph);
    EXPECT_EQ(header.spinner()->isVisible(), c.spinning) << c.text;
  }
  EXPECT_EQ(QORVHeader::completedDuration(), milliseconds(600));
  EXPECT_EQ(header.height(), 60);
}

TEST(RefreshFooter, TextsAndIconsPerState) {
  QORVFooter footer;
  footer.resize(400, 60);
  footer.show();
  struct Case {
    LoadStatus status;
    const char* text;
    char32_t glyph;
    bool spinning;
  };
  const Case table[] = {
      {LoadStatus::idle, "上拉加载", theme::glyph::pullUp, false},
      {LoadStatus::canLoading, "松开加载", theme::glyph::pullUp, false},
      {LoadStatus::loading, "正在加载", 0, true},
      {LoadStatus::noMore, "没有更多了", 0, false},
      {LoadStatus::failed, "加载失败", theme::glyph::failed, false},
  };
  for (const Case& c : table) {
    footer.setStatus(c.status);
    EXPECT_EQ(footer.text(), QString::fromUtf8(c.text));
    EXPECT_EQ(footer.glyph(), c.glyph);
    EXPECT_EQ(footer.spinner()->isVisible(), c.spinning) << c.text;
  }
  EXPECT_EQ(QORVFooter::completedDuration(), milliseconds(300));
}

}  // namespace
}  // namespace qorvi::ui
