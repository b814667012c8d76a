// The carousel: one page per view at its aspect ratio, the owner's moves
// (animated or not, clamped, never the user's), and the user's gestures: a
// mouse drag past half a page or flung, a short slow drag that snaps back,
// a tap that stays the page's, sideways wheel notches and a touchpad swipe,
// with a vertical scroll left to the list around it.
#include "app/widgets/carousel/carousel.h"
#include "support/test_support.h"
#include "app/widgets/widget_events.h"
#include "clock/fake_clock.h"
#include "frame/frame_clock.h"

#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

// A page that counts the presses and releases that reach it.
class ProbePage final : public QWidget {
public:
  int presses = 0;
  int releases = 0;

protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

struct Report {
  int page;
  bool byUser;
  friend bool operator==(const Report&, const Report&) = default;
};

class CarouselTest : public ::testing::Test {
protected:
  void SetUp() override {
    host.resize(420, 200);
    carousel = new Carousel(14, &host);
    std::vector<QWidget*> pages;
    for (int i = 0; i < 3; ++i) {
      probes.push_back(new ProbePage);
      pages.push_back(probes.back());
    }
    carousel->setPages(pages);
    carousel->setGeometry(0, 0, 420, carousel->heightForWidth(420));
    QObject::connect(carousel, &Carousel::pageChanged, [this](int page, bool byUser) {
      reports.push_back({page, byUser});
    });
    host.show();
    test::drainEvents();
  }

  // A pointer event for `on` at `x` of the host: the pointer stays where it
  // is on screen while the page under it moves.
  void send(QWidget* on, QEvent::Type type, qreal x, Qt::MouseButton button, Qt::MouseButtons buttons) {
    const QPointF atHost(x, 10);
    const QPointF local = on->mapFrom(&host, atHost);
    QMouseEvent e(type, local, host.mapTo(host.window(), atHost), host.mapToGlobal(atHost), button, buttons,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(on, &e);
  }

  void drag(QWidget* on, qreal fromX, qreal toX, int pauseBeforeReleaseMs) {
    send(on, QEvent::MouseButtonPress, fromX, Qt::LeftButton, Qt::LeftButton);
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
      send(on, QEvent::MouseMove, fromX + (toX - fromX) * i / steps, Qt::NoButton, Qt::LeftButton);
    }
    if (pauseBeforeReleaseMs > 0) QTest::qWait(pauseBeforeReleaseMs);
    send(on, QEvent::MouseButtonRelease, toX, Qt::LeftButton, Qt::NoButton);
  }

  void wheel(QWidget* on, QPoint pixels, QPoint angle, Qt::ScrollPhase phase = Qt::NoScrollPhase) {
    QWheelEvent e(QPointF(20, 10), on->mapToGlobal(QPointF(20, 10)), pixels, angle, Qt::NoButton, Qt::NoModifier,
                  phase, false);
    QCoreApplication::sendEvent(on, &e);
  }

  bool settlesAt(int page) {
    return test::waitUntil([&] { return !carousel->isMoving() && qFuzzyCompare(carousel->position() + 1, page + 1.0); },
                           3000);
  }

  QWidget host;
  Carousel* carousel = nullptr;
  std::vector<ProbePage*> probes;
  std::vector<Report> reports;
};

TEST_F(CarouselTest, OnePagePerViewAtTheAspectRatio) {
  EXPECT_EQ(carousel->heightForWidth(420), 30);
  EXPECT_EQ(carousel->count(), 3);
  EXPECT_EQ(probes[0]->geometry(), QRect(0, 0, 420, 30));
  EXPECT_EQ(probes[1]->geometry(), QRect(420, 0, 420, 30));
  carousel->jumpToPage(2);
  EXPECT_EQ(probes[2]->geometry(), QRect(0, 0, 420, 30));
  EXPECT_EQ(probes[0]->geometry().left(), -840);
}

TEST_F(CarouselTest, OwnerMovesAreClampedAndNotTheUsers) {
  carousel->animateToPage(1);
  EXPECT_EQ(carousel->currentPage(), 1);
  EXPECT_TRUE(carousel->isMoving());
  ASSERT_TRUE(settlesAt(1));
  carousel->animateToPage(7);  // no wrap-around: the last page
  ASSERT_TRUE(settlesAt(2));
  carousel->jumpToPage(-3);
  EXPECT_EQ(carousel->position(), 0);
  carousel->jumpToPage(0);  // already there: no report
  EXPECT_EQ(reports, (std::vector<Report>{{1, false}, {2, false}, {0, false}}));
}

TEST_F(CarouselTest, MouseDragsTurnOrSnapBackAndKeepTapsForThePages) {
  struct Case {
    const char* name;
    qreal fromX, toX;
    int pause;
    int page;
  };
  const Case cases[] = {
      {"past half a page, released at rest", 380, 100, 150, 1},
      {"a short drag released at rest", 300, 260, 150, 1},
      {"a short drag flung", 300, 260, 0, 2},
      {"flung back", 100, 160, 0, 1},
      {"flung back again", 100, 160, 0, 0},
      {"flung past the first page", 100, 200, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = carousel->currentPage();
    drag(probes[std::size_t(before)], c.fromX, c.toX, c.pause);
    ASSERT_TRUE(settlesAt(c.page));
    if (c.page != before) {
      ASSERT_FALSE(reports.empty());
      EXPECT_EQ(reports.back(), (Report{c.page, true}));
    }
  }
  // A drag's release never reaches the page; a tap's does.
  int releases = 0;
  for (ProbePage* p : probes) releases += p->releases;
  EXPECT_EQ(releases, 0);
  test::sendClick(probes[0], {50, 10});
  EXPECT_EQ(probes[0]->releases, 1);
  EXPECT_EQ(carousel->currentPage(), 0);
}

TEST_F(CarouselTest, ADragAcrossTheLastPageStopsAtIt) {
  carousel->jumpToPage(2);
  reports.clear();
  drag(probes[2], 400, 10, 0);
  ASSERT_TRUE(settlesAt(2));
  EXPECT_TRUE(reports.empty());
}

TEST_F(CarouselTest, SidewaysWheelNotchesTurnOnePageEachAndVerticalScrollsPass) {
  wheel(probes[0], {}, {-120, 0});
  ASSERT_TRUE(settlesAt(1));
  wheel(probes[1], {}, {-60, 0});  // half a notch: nothing yet
  EXPECT_EQ(carousel->currentPage(), 1);
  wheel(probes[1], {}, {-60, 0});
  ASSERT_TRUE(settlesAt(2));
  wheel(probes[2], {}, {120, 0});
  ASSERT_TRUE(settlesAt(1));
  EXPECT_EQ(reports, (std::vector<Report>{{1, true}, {2, true}, {1, true}}));
  // A vertical scroll is left to the list around the carousel.
  QWheelEvent vertical(QPointF(20, 10), carousel->mapToGlobal(QPointF(20, 10)), {}, {0, -120}, Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(carousel, &vertical);
  EXPECT_FALSE(vertical.isAccepted());
  wheel(probes[1], {}, {0, -120});
  EXPECT_EQ(carousel->currentPage(), 1);
}

TEST_F(CarouselTest, ATouchpadSwipeFollowsTheFingersAndSnapsWhenTheyStop) {
  wheel(probes[0], {-60, 0}, {-60, 0}, Qt::ScrollUpdate);
  EXPECT_NEAR(carousel->position(), 60.0 / 420, 1e-9);
  wheel(probes[0], {-40, 0}, {-40, 0}, Qt::ScrollUpdate);
  // No end phase: the pause ends the gesture, a quarter page turns it.
  ASSERT_TRUE(settlesAt(1));
  EXPECT_EQ(reports, (std::vector<Report>{{1, true}}));
  wheel(probes[1], {30, 0}, {30, 0}, Qt::ScrollUpdate);
  wheel(probes[1], {0, 0}, {0, 0}, Qt::ScrollEnd);
  ASSERT_TRUE(settlesAt(1));  // a small swipe snaps back
}

TEST_F(CarouselTest, NewPagesKeepTheCurrentOneWhereItStillExists) {
  carousel->jumpToPage(2);
  carousel->setPages({new QWidget, new QWidget});
  EXPECT_EQ(carousel->currentPage(), 1);
  EXPECT_EQ(carousel->position(), 1);
  carousel->setPages({});
  carousel->animateToPage(1);
  EXPECT_EQ(carousel->count(), 0);
  EXPECT_FALSE(carousel->isMoving());
}

// The banner options: auto-play, wrap-around and the page bars, on a window
// whose frame clock runs on a fake clock.
class CarouselOptionsTest : public ::testing::Test {
protected:
  void build(int pages, Carousel::Options options) {
    new frame::FrameClock(time, std::chrono::milliseconds(16), &host);
    host.resize(400, 200);
    carousel = new Carousel(2, &host);
    std::vector<QWidget*> list;
    for (int i = 0; i < pages; ++i) {
      probes.push_back(new ProbePage);
      list.push_back(probes.back());
    }
    carousel->setPages(list);
    carousel->setOptions(options);
    carousel->setGeometry(0, 0, 400, 200);
    QObject::connect(carousel, &Carousel::pageChanged, [this](int page, bool byUser) {
      reports.push_back({page, byUser});
    });
    host.show();
    test::drainEvents();
  }

  void advance(int ms) {
    // Frame by frame, as the window's clock would run.
    for (int done = 0; done < ms; done += 16) {
      time.advance(std::chrono::milliseconds(std::min(16, ms - done)));
      test::drainEvents();
    }
  }

  std::vector<qreal> barWidths() const {
    std::vector<qreal> widths;
    for (const QRectF& bar : carousel->indicatorBars()) widths.push_back(bar.width());
    return widths;
  }

  void press(QWidget* on, QEvent::Type type, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(20, 20), on->mapToGlobal(QPointF(20, 20)), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(on, &e);
  }

  static constexpr Carousel::Options kBanner{.autoPlay = true, .wrap = true, .indicator = true};

  clock::FakeClock time;
  QWidget host;
  Carousel* carousel = nullptr;
  std::vector<ProbePage*> probes;
  std::vector<Report> reports;
};

TEST_F(CarouselOptionsTest, OffByDefault) {
  build(3, {});
  EXPECT_FALSE(carousel->isAutoPlayPending());
  EXPECT_FALSE(carousel->wraps());
  EXPECT_TRUE(carousel->indicatorBars().empty());
  advance(4000);
  EXPECT_EQ(carousel->currentPage(), 0);
}

TEST_F(CarouselOptionsTest, OnePageNeitherPlaysNorWrapsNorShowsBars) {
  build(1, kBanner);
  EXPECT_FALSE(carousel->isAutoPlayPending());
  EXPECT_FALSE(carousel->wraps());
  EXPECT_TRUE(carousel->indicatorBars().empty());
  advance(4000);
  EXPECT_TRUE(reports.empty());
}

TEST_F(CarouselOptionsTest, TwoPagesShowTwoBarsTheCurrentOneWider) {
  build(2, kBanner);
  const std::vector<QRectF> bars = carousel->indicatorBars();
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].width(), 12);
  EXPECT_EQ(bars[1].width(), 4);
  EXPECT_EQ(bars[0].height(), 4);
  // Centred over the bottom edge.
  EXPECT_NEAR(bars[0].left() + (bars[1].right() - bars[0].left()) / 2, 200, 1e-9);
  EXPECT_LT(bars[0].bottom(), 200);
  // A tap on a bar is the page's.
  const QPoint onBar = bars[1].center().toPoint();
  QWidget* under = host.childAt(carousel->mapTo(&host, onBar));
  EXPECT_EQ(under, probes[0]);
}

TEST_F(CarouselOptionsTest, TurnsEveryThreeSecondsOverEightHundredMilliseconds) {
  build(2, kBanner);
  ASSERT_TRUE(carousel->isAutoPlayPending());
  advance(2990);
  EXPECT_EQ(carousel->position(), 0);
  advance(16);
  EXPECT_EQ(reports, (std::vector<Report>{{1, false}}));
  EXPECT_TRUE(carousel->isMoving());
  advance(400);
  EXPECT_GT(carousel->position(), 0);
  EXPECT_LT(carousel->position(), 1);
  // The bars have changed widths within 200 ms.
  EXPECT_EQ(barWidths(), (std::vector<qreal>{4, 12}));
  advance(420);
  EXPECT_FALSE(carousel->isMoving());
  EXPECT_EQ(carousel->position(), 1);
  // From the last page it wraps forward to the first.
  advance(3000 + 400);
  EXPECT_EQ(reports.back(), (Report{0, false}));
  EXPECT_GT(carousel->position(), 1);
  EXPECT_LT(carousel->position(), 2);
  EXPECT_LT(probes[0]->geometry().left(), 400);
  EXPECT_GT(probes[0]->geometry().left(), 0) << "the first page comes in from the right";
  advance(500);
  EXPECT_EQ(carousel->position(), 0);
  EXPECT_EQ(probes[0]->geometry().left(), 0);
}

TEST_F(CarouselOptionsTest, WithoutWrapTheLastPageTurnsBackToTheFirst) {
  build(2, {.autoPlay = true});
  advance(3000 + 900);
  ASSERT_EQ(carousel->position(), 1);
  advance(3000 + 400);
  EXPECT_LT(carousel->position(), 1);
  EXPECT_GT(carousel->position(), 0);
  advance(500);
  EXPECT_EQ(carousel->position(), 0);
}

TEST_F(CarouselOptionsTest, APressHoldsAutoPlayUntilTheRelease) {
  build(2, kBanner);
  advance(2000);
  press(probes[0], QEvent::MouseButtonPress, Qt::LeftButton);
  EXPECT_FALSE(carousel->isAutoPlayPending());
  advance(6000);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(probes[0]->presses, 1) << "the press is still the page's";
  press(probes[0], QEvent::MouseButtonRelease, Qt::NoButton);
  EXPECT_TRUE(carousel->isAutoPlayPending());
  advance(2900);
  EXPECT_TRUE(reports.empty()) << "the pause starts again at the release";
  advance(200);
  EXPECT_EQ(reports, (std::vector<Report>{{1, false}}));
}

TEST_F(CarouselOptionsTest, HiddenItWaitsAndShownAgainItPlays) {
  build(2, kBanner);
  carousel->hide();
  EXPECT_FALSE(carousel->isAutoPlayPending());
  advance(4000);
  EXPECT_TRUE(reports.empty());
  carousel->show();
  EXPECT_TRUE(carousel->isAutoPlayPending());
}

}  // namespace
}  // namespace qorvi::ui
