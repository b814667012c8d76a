// The mini order book offscreen: levels a side by quote right, the bid share
// of the best levels, the rows of a short book, and both faces of the side
// panel drawn in both themes.
#include "app/module/quotes/pages/kline_detail/tick_handicap.h"
#include "app/module/utils/handicap/mini_handicap.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "app_theme/trade_statistics_style.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace qorvi::module::handicap {
namespace {

using profile::Level;

quote::OrderModel bookOf(int levels, std::optional<qint64> bid1 = 300, std::optional<qint64> ask1 = 100) {
  quote::OrderModel b;
  for (int i = 0; i < levels; ++i) {
    b.bidList.push_back({320.0 - 0.2 * (i + 1), i == 0 ? bid1 : std::optional<qint64>(300), 3});
    b.askList.push_back({320.0 + 0.2 * (i + 1), i == 0 ? ask1 : std::optional<qint64>(100), 2});
  }
  return b;
}

bool closeToMiniHandicap(QColor a, QColor b, int tolerance = 6) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST(MiniHandicapTest, LevelsASideByQuoteRight) {
  struct Row {
    std::optional<Level> level;
    int count;
  };
  for (const Row& r : {Row{Level::ten, 10}, Row{Level::fourty, 40}, Row{std::nullopt, 5}, Row{Level::one, 1}}) {
    MiniHandicap view({QStringLiteral("00700.hk"), [&r](const QString&) { return r.level; }});
    EXPECT_EQ(view.levelCount(), r.count);
    view.applyPush(bookOf(40));
    // The farthest shown ask on top, the best next to the bar; bids best first.
    EXPECT_EQ(view.askAtRow(0), &view.book().askList[static_cast<std::size_t>(r.count - 1)]);
    EXPECT_EQ(view.askAtRow(r.count - 1), &view.book().askList[0]);
    EXPECT_EQ(view.bidAtRow(0), &view.book().bidList[0]);
    EXPECT_EQ(view.bidAtRow(r.count), nullptr);
  }
}

TEST(MiniHandicapTest, MissingLevelsKeepTheirRowsEmpty) {
  MiniHandicap view({QStringLiteral("00700.hk"), [](const QString&) { return Level::ten; }});
  view.applyPush(bookOf(3));
  EXPECT_EQ(view.askAtRow(0), nullptr);  // level 10 of a three-level book
  EXPECT_EQ(view.askAtRow(9), &view.book().askList[0]);
  EXPECT_EQ(view.bidAtRow(3), nullptr);
}

TEST(MiniHandicapTest, BidShareOfTheBestLevels) {
  struct Row {
    const char* name;
    quote::OrderModel book;
    double rate;
  };
  quote::OrderModel noAsk = bookOf(1, 0, std::nullopt);
  quote::OrderModel bothZero = bookOf(1, 0, 0);
  quote::OrderModel bidsOnly = bookOf(1);
  bidsOnly.askList.clear();
  const Row rows[] = {{"300 over 100", bookOf(5), 0.75},
                      {"ask volume missing, bid 0", noAsk, 0.5},
                      {"both 0", bothZero, 0.5},
                      {"no asks", bidsOnly, 0.5},
                      {"no book", quote::OrderModel{}, 0.5}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_DOUBLE_EQ(MiniHandicap::rate(r.book), r.rate);
  }
  MiniHandicap view({QStringLiteral("00700.hk"), [](const QString&) { return Level::five; }});
  view.applyPush(bookOf(5));
  EXPECT_DOUBLE_EQ(view.header()->ratio(), 0.75);
}

TEST(MiniHandicapTest, SidesAreAtLeast110HighOnTheirTints) {
  const theme::ThemeType* themes[] = {&theme::pcLightTheme(), &theme::pcDarkTheme()};
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme::instance().setThemeType(*type);
    MiniHandicap view({QStringLiteral("00700.hk"), [](const QString&) { return Level::one; }});
    view.resize(160, 400);
    view.show();
    view.applyPush(bookOf(5));
    qorvi::test::drainEvents();
    const QImage image = view.grab().toImage();
    const theme::MiniHandicapStyle st;
    // One level a side: the ask block still 110 high, its row at the bottom.
    const QWidget* header = view.header();
    EXPECT_EQ(header->mapTo(&view, QPoint(0, 0)).y(), 110);
    // Asks on the orange tint, bids on the blue one.
    const QColor ask = image.pixelColor(150, 10);
    const QColor bid = image.pixelColor(150, header->mapTo(&view, QPoint(0, header->height())).y() + 60);
    EXPECT_GT(ask.red() - ask.blue(), bid.red() - bid.blue()) << ask.name().toStdString() << " " << bid.name().toStdString();
    // The badge of the best ask, just above the bar.
    const QPoint badge(static_cast<int>(st.sidePadding + 3), 110 - static_cast<int>(st.rowHeight / 2));
    EXPECT_TRUE(closeToMiniHandicap(image.pixelColor(badge), st.badge, 12)) << image.pixelColor(badge).name().toStdString();
  }
}

TEST(MiniHandicapTest, SidePanelBuildsTheBookOnFirstChoiceOnly) {
  quotes::TickHandicap panel(QStringLiteral("00700.hk"));
  panel.resize(200, 500);
  panel.show();
  qorvi::test::drainEvents();
  EXPECT_NE(panel.ticks(), nullptr);
  EXPECT_EQ(panel.miniHandicap(), nullptr);
  EXPECT_EQ(panel.segments()->titles(), QStringList({QStringLiteral("逐笔明细"), QStringLiteral("买卖盘")}));
  // A tap on "买卖盘".
  const QPoint second = panel.segments()->segmentRect(1).center().toPoint();
  QTest::mouseClick(panel.segments(), Qt::LeftButton, {}, second);
  qorvi::test::drainEvents();
  MiniHandicap* book = panel.miniHandicap();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->requestsSent(), 1);
  QTest::mouseClick(panel.segments(), Qt::LeftButton, {}, panel.segments()->segmentRect(0).center().toPoint());
  QTest::mouseClick(panel.segments(), Qt::LeftButton, {}, second);
  qorvi::test::drainEvents();
  EXPECT_EQ(panel.miniHandicap(), book);
  EXPECT_EQ(book->requestsSent(), 1);
}

TEST(MiniHandicapTest, BothFacesOfTheSidePanelInBothThemes) {
  const theme::ThemeType* themes[] = {&theme::pcLightTheme(), &theme::pcDarkTheme()};
  std::vector<int> lightness;
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme::instance().setThemeType(*type);
    // On the page's background, as the chart page shows it.
    QWidget page;
    page.setPalette(theme::AppTheme::instance().customTheme().qtPalette());
    page.setAutoFillBackground(true);
    auto* host = new QVBoxLayout(&page);
    host->setContentsMargins(0, 0, 0, 0);
    auto* panelOnPage = new quotes::TickHandicap(QStringLiteral("00700.hk"));
    host->addWidget(panelOnPage);
    quotes::TickHandicap& panel = *panelOnPage;
    page.resize(220, 480);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    qorvi::test::drainEvents();
    const auto segmentImage = [&](int index) {
      return panel.segments()->grab(panel.segments()->segmentRect(index).toAlignedRect()).toImage();
    };
    const QImage firstChosen = segmentImage(0);
    const QImage ticksFace = panel.grab().toImage();
    ticksFace.save(QStringLiteral("tick_handicap_ticks_%1.png").arg(type->name()));
    ASSERT_NE(panel.ticks(), nullptr);
    EXPECT_TRUE(panel.ticks()->isVisible());
    lightness.push_back(ticksFace.pixelColor(panel.width() / 2, panel.height() / 3).lightness());

    panel.select(1);
    ASSERT_NE(panel.miniHandicap(), nullptr);
    panel.miniHandicap()->applyPush(bookOf(5));
    qorvi::test::drainEvents();
    const QImage bookFace = panel.grab().toImage();
    bookFace.save(QStringLiteral("tick_handicap_book_%1.png").arg(type->name()));
    EXPECT_TRUE(panel.miniHandicap()->isVisible());
    EXPECT_FALSE(panel.ticks()->isVisible());
    // The chosen title changes its look.
    EXPECT_EQ(panel.segments()->selectedIndex(), 1);
    EXPECT_NE(segmentImage(0), firstChosen);
    // The asks' tint at the top of the book face.
    const QColor ask = bookFace.pixelColor(panel.width() - 10, 10);
    EXPECT_GT(ask.red(), ask.blue()) << ask.name().toStdString();
  }
  // Light, then dark.
  ASSERT_EQ(lightness.size(), 2u);
  EXPECT_GT(lightness[0], lightness[1]);
}

TEST(MiniHandicapTest, TickFaceFollowsTheChartsSession) {
  using profile::KLineType;
  using quote::USTradePhaseType;
  quotes::TickHandicap panel(QStringLiteral("AAPL.us"), KLineType::postTimeSharing);
  panel.show();
  qorvi::test::drainEvents();
  ASSERT_NE(panel.ticks(), nullptr);
  EXPECT_EQ(panel.ticks()->phase(), USTradePhaseType::afterMarket);
  panel.setKLineType(std::nullopt);
  EXPECT_EQ(panel.ticks()->phase(), std::nullopt);
}

}  // namespace
}  // namespace qorvi::module::handicap
