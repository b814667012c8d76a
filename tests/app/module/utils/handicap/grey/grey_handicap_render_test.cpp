// The grey-market book painted in both arrangements and both themes: the
// title row and the bid-share bar, the kind's grey badges side by side and
// the side-coloured badges stacked, prices in the rise colour above the offer
// price, the panel background below the rows.
#include "app/module/utils/handicap/grey/handicap.h"
#include "app_theme/app_theme.h"
#include "app_theme/grey_handicap_style.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

namespace qorvi::module::handicap::grey {
namespace {

bool closeTo(QColor a, QColor b, int tolerance = 2) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Whether some pixel of `box` is close to `color`.
bool shows(const QImage& image, const QRect& box, QColor color, int tolerance) {
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      if (image.rect().contains(x, y) && closeTo(image.pixelColor(x, y), color, tolerance)) return true;
    }
  }
  return false;
}

Handicap::Config book(core::HandicapType layout) {
  Handicap::Config c;
  c.symbol = QStringLiteral("02590.hk");
  c.referencePrice = 16.8;
  c.layout = layout;
  for (int i = 0; i < 5; ++i) {
    c.asks.push_back({i == 0 ? std::optional<double>(17.3) : std::nullopt, 100 * (i + 1), i + 1});
    c.bids.push_back({i == 0 ? std::optional<double>(17.28) : std::nullopt, 300 * (i + 1), 2 * (i + 1)});
  }
  return c;
}

QImage shot(QWidget& w) {
  test::drainEvents();
  return w.grab().toImage();
}

QPoint inBook(const Handicap& b, const table::GridView* list, QPoint p) { return list->viewport()->mapTo(&b, p); }

const theme::ThemeType* themes[] = {&theme::pcLightTheme(), &theme::pcDarkTheme()};

class GreyHandicapRenderTest : public ::testing::Test {
protected:
  void TearDown() override { theme::AppTheme::instance().setReverseRaiseFallColor(false); }
};

TEST_F(GreyHandicapRenderTest, SideBySideBook) {
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    auto& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    const auto colors = theme::GreyHandicapStyle::colors(t.color());
    const theme::GreyHandicapStyle gs;
    Handicap view(book(core::HandicapType::horizontalGrey));
    view.resize(420, 240);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QImage image = shot(view);
    // The title texts in the secondary colour at both ends of the title row.
    const int title = int(gs.titleHeight);
    EXPECT_TRUE(shows(image, QRect(0, 0, 60, title), colors.titleFg, 60));
    EXPECT_TRUE(shows(image, QRect(360, 0, 60, title), colors.titleFg, 60));
    // The bar right under it: three quarters bid, the rest ask.
    const auto [ask, bid] = HadicapLevelHeader::colors(t);
    EXPECT_TRUE(closeTo(image.pixelColor(4, title + 10), bid));
    EXPECT_TRUE(closeTo(image.pixelColor(415, title + 10), ask));
    // The first row's badge in the kind's grey; the bid's price in the rise colour.
    const auto& ls = t.styles().handicapLevel;
    table::GridView* list = view.pairList();
    const QRectF badge = list->cellRect(0, LevelPair::badge);
    EXPECT_TRUE(closeTo(image.pixelColor(inBook(view, list, badge.center().toPoint() + QPoint(-5, -5))),
                        t.isLight() ? ls.pairBadgeLight : ls.pairBadgeDark, 8));
    const QRect price = list->cellRect(0, LevelPair::bidPrice).toAlignedRect();
    EXPECT_TRUE(shows(image, QRect(inBook(view, list, price.topLeft()), price.size()), t.color().raise, 50));
    // Below the rows: the panel background.
    EXPECT_TRUE(closeTo(image.pixelColor(210, 235), colors.panelBg));
  }
}

TEST_F(GreyHandicapRenderTest, StackedBook) {
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    auto& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(reversed);
      t.setReverseRaiseFallColor(reversed);
      const QColor rise = reversed ? t.color().fall : t.color().raise;
      const QColor fall = reversed ? t.color().raise : t.color().fall;
      Handicap view(book(core::HandicapType::verticalGrey));
      view.resize(300, 520);
      view.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
      const QImage image = shot(view);
      // The asks' badges on the fall colour, the bids' on the rise colour.
      table::GridView* asks = view.askList();
      table::GridView* bids = view.bidList();
      const QPoint askBadge = asks->cellRect(9, LevelSingle::badge).center().toPoint() + QPoint(-5, -5);
      const QPoint bidBadge = bids->cellRect(0, LevelSingle::badge).center().toPoint() + QPoint(-5, -5);
      EXPECT_TRUE(closeTo(image.pixelColor(inBook(view, asks, askBadge)), fall, 8));
      EXPECT_TRUE(closeTo(image.pixelColor(inBook(view, bids, bidBadge)), rise, 8));
      // With room for them, all ten rows a side show, unscrolled.
      EXPECT_EQ(asks->height(), 230);
      EXPECT_EQ(bids->height(), 230);
      EXPECT_EQ(asks->verticalOffset(), 0);
      // Level 1 of the asks sits right above the compact bar.
      EXPECT_EQ(view.header()->height(), 16);
      const QPoint bar = view.header()->mapTo(&view, QPoint(2, view.header()->height() / 2));
      EXPECT_TRUE(closeTo(image.pixelColor(bar), HadicapLevelHeader::colors(t).second));
      const QRect lastAsk = asks->rowRect(9).toAlignedRect();
      EXPECT_LE(view.header()->y() - inBook(view, asks, lastAsk.bottomLeft()).y(), 6);
      // Rows 6 to 10 show "--" only: no price colour there.
      const QRect emptyPrice = bids->cellRect(7, LevelSingle::price).toAlignedRect();
      EXPECT_FALSE(shows(image, QRect(inBook(view, bids, emptyPrice.topLeft()), emptyPrice.size()), rise, 30));
      const QRect firstPrice = asks->cellRect(9, LevelSingle::price).toAlignedRect();
      EXPECT_TRUE(shows(image, QRect(inBook(view, asks, firstPrice.topLeft()), firstPrice.size()), rise, 50));
      // Squeezed: each list keeps 173 and the asks scroll so level 1 stays by the bar.
      view.resize(300, 380);
      qorvi::test::drainEvents();
      EXPECT_GE(asks->height(), 173);
      EXPECT_GE(bids->height(), 173);
      EXPECT_GT(asks->maxVerticalOffset(), 0);
      EXPECT_EQ(asks->verticalOffset(), asks->maxVerticalOffset());
    }
  }
}

}  // namespace
}  // namespace qorvi::module::handicap::grey
