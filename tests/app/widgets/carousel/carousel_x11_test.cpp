// The carousel under a real X server, driven by xdotool as a user's mouse:
// a drag across a page turns it, a click stays the page's, and the sideways
// wheel buttons turn one page a notch each way.
#include "app/widgets/carousel/carousel.h"
#include "error_guard/error_guard.h"
#include "support/x11_tools.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

class TapPage final : public QWidget {
public:
  int taps = 0;

protected:
  void mousePressEvent(QMouseEvent*) override {}
  void mouseReleaseEvent(QMouseEvent*) override { ++taps; }
};

bool waitFor(const std::function<bool()>& done, int ms = 3000) {
  for (int waited = 0; waited < ms; waited += 20) {
    if (done()) return true;
    QTest::qWait(20);
  }
  return done();
}

class CarouselX11 : public testing::Test {
protected:
  void SetUp() override {
    if (!test::haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    host.resize(420, 200);
    carousel = new Carousel(3.5, &host);
    std::vector<QWidget*> pages;
    for (int i = 0; i < 3; ++i) {
      taps.push_back(new TapPage);
      pages.push_back(taps.back());
    }
    carousel->setPages(pages);
    carousel->setGeometry(0, 0, 420, carousel->heightForWidth(420));
    QObject::connect(carousel, &Carousel::pageChanged, [this](int page, bool byUser) {
      if (byUser) userPages.push_back(page);
    });
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    host.activateWindow();
    QTest::qWait(100);
  }

  bool pointAt(QPoint inHost) {
    const QPoint global = host.mapToGlobal(inHost);
    return test::xdotool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())});
  }

  bool settledAt(int page) {
    return waitFor([&] { return !carousel->isMoving() && carousel->position() == page; });
  }

  QWidget host;
  Carousel* carousel = nullptr;
  std::vector<TapPage*> taps;
  std::vector<int> userPages;
};

TEST_F(CarouselX11, ADragTurnsThePageAndAClickStaysThePages) {
  ASSERT_TRUE(pointAt({380, 60}));
  ASSERT_TRUE(test::xdotool({"mousedown", "1"}));
  for (int x = 340; x >= 60; x -= 40) ASSERT_TRUE(pointAt({x, 60}));
  QTest::qWait(150);
  ASSERT_TRUE(test::xdotool({"mouseup", "1"}));
  ASSERT_TRUE(settledAt(1));
  EXPECT_EQ(userPages, std::vector<int>{1});
  EXPECT_EQ(taps[0]->taps + taps[1]->taps, 0);
  ASSERT_TRUE(pointAt({200, 60}));
  ASSERT_TRUE(test::xdotool({"click", "1"}));
  ASSERT_TRUE(waitFor([&] { return taps[1]->taps == 1; }));
  EXPECT_EQ(carousel->currentPage(), 1);
}

TEST_F(CarouselX11, TheSidewaysWheelTurnsOnePageANotch) {
  ASSERT_TRUE(pointAt({200, 60}));
  ASSERT_TRUE(test::xdotool({"click", "7"}));
  ASSERT_TRUE(settledAt(1));
  ASSERT_TRUE(test::xdotool({"click", "7"}));
  ASSERT_TRUE(settledAt(2));
  ASSERT_TRUE(test::xdotool({"click", "6"}));
  ASSERT_TRUE(settledAt(1));
  EXPECT_EQ(userPages, (std::vector<int>{1, 2, 1}));
}

}  // namespace
}  // namespace qorvi::ui
