// The "刷新" button of the order and position tables: the glyph turns while
// the refresh runs and finishes its turn after it; a click while it turns
// starts nothing; the box and its label in both themes.
#include "app/module/utils/tables/refresh/trade_refresh_button.h"
#include "app/widgets/widget_events.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "async/delay.h"
#include "clock/fake_clock.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace qorvi::module::tables {
namespace {

using std::chrono::milliseconds;

class TradeRefreshButtonTest : public testing::Test {
protected:
  clock::FakeClock time;
  clock::ScopedDefaultClock scoped{time};
  QWidget window;

  void SetUp() override {
    window.resize(200, 60);
    window.show();
  }

  // Time passes frame by frame, with the loop turning in between.
  void run(int ms) {
    for (int t = 0; t < ms; t += 4) {
      time.advance(milliseconds(4));
      QCoreApplication::processEvents();
    }
  }

  TradeRefreshButton* make(TradeRefreshButton::OnRefresh onRefresh) {
    auto* b = new TradeRefreshButton(std::move(onRefresh), &window);
    b->resize(b->sizeHint());
    b->show();
    return b;
  }
};

TEST_F(TradeRefreshButtonTest, ASecondClickWhileTurningStartsNoSecondRefresh) {
  int calls = 0;
  TradeRefreshButton* b = make([&]() -> QCoro::Task<void> {
    ++calls;
    QCoro::Task<void> wait = async::delay(milliseconds(1500), time);
    co_await std::move(wait);
  });
  EXPECT_EQ(b->label(), QStringLiteral("刷新"));
  EXPECT_EQ(b->height(), 22);
  EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
  const QPoint centre = b->rect().center();
  test::sendClick(b, centre);
  run(400);
  EXPECT_TRUE(b->isTurning());
  EXPECT_GT(b->turn(), 0.2);
  test::sendClick(b, centre);  // still turning: ignored
  run(1200);
  EXPECT_TRUE(b->isTurning());  // the refresh is still out
  EXPECT_EQ(calls, 1);
  run(1200);  // done at 1.5 s; the second turn runs out at 2 s
  EXPECT_FALSE(b->isTurning());
  EXPECT_EQ(b->turn(), 0);
  test::sendClick(b, centre);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(b->runs(), 2);
}

TEST_F(TradeRefreshButtonTest, AQuickRefreshStillEndsItsTurnAndAFailureStopsTheGlyph) {
  TradeRefreshButton* quick = make([]() -> QCoro::Task<void> { co_return; });
  TradeRefreshButton* failing = make([]() -> QCoro::Task<void> {
    throw std::runtime_error("network down");
    co_return;
  });
  test::sendClick(quick, quick->rect().center());
  test::sendClick(failing, failing->rect().center());
  run(500);
  EXPECT_TRUE(quick->isTurning());  // a whole turn even for a quick refresh
  run(600);
  EXPECT_FALSE(quick->isTurning());
  EXPECT_FALSE(failing->isTurning());
}

class TradeRefreshButtonRender : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override { theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme()); }
};

TEST_P(TradeRefreshButtonRender, BorderGlyphAndLabelInTheThemeColours) {
  TradeRefreshButton b([]() -> QCoro::Task<void> { co_return; });
  b.resize(b.sizeHint());
  const QImage image = b.grab().toImage();
  const theme::TradeRefreshButtonStyle& st = theme::AppTheme::of(&b).styles().tradeRefreshButton;
  const auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 60;
  };
  // The border at the middle of the left edge.
  EXPECT_TRUE(near(image.pixelColor(0, image.height() / 2), st.border)) << image.pixelColor(0, image.height() / 2).name().toStdString();
  // Some ink of the glyph in its box, and of the label right of it.
  const auto inked = [&](int x0, int x1, const QColor& colour) {
    for (int x = x0; x < x1; ++x) {
      for (int y = 3; y < image.height() - 3; ++y) {
        if (near(image.pixelColor(x, y), colour)) return true;
      }
    }
    return false;
  };
  const int iconLeft = int(st.innerPadding);
  const int iconRight = int(st.innerPadding + st.iconPixelSize);
  EXPECT_TRUE(inked(iconLeft, iconRight, st.iconFg));
  EXPECT_TRUE(inked(iconRight + int(st.iconGap), image.width() - 2, st.labelFg));
}

INSTANTIATE_TEST_SUITE_P(Themes, TradeRefreshButtonRender, testing::Values(true, false));

}  // namespace
}  // namespace qorvi::module::tables
