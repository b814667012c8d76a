// The grey-market book's rules (bid share, price tint, texts), its rows in both
// arrangements, what a click reports, which rows a new book touches and
// flashes, its subscription and capture registration, the owners' reading of a
// grey quote, and the grey-trade check.
#include "app/module/utils/handicap/grey/grey_book.h"
#include "app/module/utils/handicap/grey/grey_trade_checker.h"
#include "app/module/utils/handicap/grey/handicap.h"
#include "app/module/utils/handicap/level_press.h"
#include "app/quote/grey_market/grey_market_codes.h"
#include "app/quote/grey_market/grey_market_quote.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/capture/capture_controller.h"
#include "app/widgets/table/grid_model.h"
#include "app_theme/app_theme.h"
#include "app_theme/grey_handicap_style.h"
#include "app_theme/themes.h"
#include "async/completer.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QTest>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace qorvi::module::handicap::grey {
namespace {

using quote::OrderListElement;

const QString kSymbolGreyHandicap = QStringLiteral("02590.hk");

std::vector<OrderListElement> levels(std::initializer_list<OrderListElement> list) { return list; }

// Five levels a side as the grey service gives them: a price on the first only.
Handicap::Config fiveLevels(core::HandicapType layout, Handicap::LevelTap tap = {}) {
  Handicap::Config c;
  c.symbol = kSymbolGreyHandicap;
  c.referencePrice = 16.8;
  c.layout = layout;
  c.onLevelTap = std::move(tap);
  for (int i = 0; i < 5; ++i) {
    c.asks.push_back({i == 0 ? std::optional<double>(17.3) : std::nullopt, 100 * (i + 1), i + 1});
    c.bids.push_back({i == 0 ? std::optional<double>(17.28) : std::nullopt, 300 * (i + 1), 2 * (i + 1)});
  }
  return c;
}

table::GridCell cellOf(table::GridView* view, int row, int column) {
  table::GridCell cell;
  view->model()->cell(row, column, cell);
  return cell;
}

class GreyHandicapTest : public ::testing::Test {
protected:
  void SetUp() override {
    theme::AppTheme::instance().setThemeType(theme::pcDarkTheme());
    theme::AppTheme::instance().setReverseRaiseFallColor(false);
  }
  void TearDown() override { theme::AppTheme::instance().setReverseRaiseFallColor(false); }
  static int subscriptions() {
    return quote::GreyMarketQuoteProvider::shared().subscriptionCount(quote::toGreyMarketStockCode(kSymbolGreyHandicap));
  }
};

TEST_F(GreyHandicapTest, BidShareOfTheFirstLevels) {
  struct Case {
    std::vector<OrderListElement> asks, bids;
    double share;
  };
  const Case cases[] = {
      {levels({{17.3, 100, 1}}), levels({{17.2, 300, 2}}), 0.75},
      {{}, levels({{17.2, 300, 2}}), 0.5},                       // no asks
      {levels({{17.3, 100, 1}}), {}, 0.5},                       // no bids
      {levels({{17.3, 0, 1}}), levels({{17.2, 0, 2}}), 0.5},     // both 0
      {levels({{17.3, {}, 1}}), levels({{17.2, {}, 2}}), 0.5},   // both missing: 0 / 0
      {levels({{17.3, {}, 1}}), levels({{17.2, 300, 2}}), 1.0},  // a missing volume counts 0
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Handicap::bidShare(c.asks, c.bids), c.share);

  Handicap book(fiveLevels(core::HandicapType::horizontalGrey));
  // 300 against 100 on the first levels.
  EXPECT_DOUBLE_EQ(book.header()->ratio(), 0.75);
  EXPECT_EQ(HadicapLevelHeader::labels(book.header()->ratio()), std::pair(QStringLiteral("75.00%"), QStringLiteral("25.00%")));
}

TEST_F(GreyHandicapTest, PricesAreTintedAgainstTheOfferPriceAndTheReversalSwapsRiseAndFall) {
  auto& t = theme::AppTheme::instance();
  const QColor neutral = theme::GreyHandicapStyle::colors(t.color()).priceNeutral;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    t.setReverseRaiseFallColor(reversed);
    const QColor up = reversed ? t.color().fall : t.color().raise;
    const QColor down = reversed ? t.color().raise : t.color().fall;
    EXPECT_EQ(HandicapLevelItem::tintPrice(t, 17.0, 16.8), up);
    EXPECT_EQ(HandicapLevelItem::tintPrice(t, 16.5, 16.8), down);
    EXPECT_EQ(HandicapLevelItem::tintPrice(t, 16.8, 16.8), neutral);
    EXPECT_EQ(HandicapLevelItem::tintPrice(t, std::nullopt, 16.8), neutral);
    EXPECT_EQ(HandicapLevelItem::tintPrice(t, nan, 16.8), neutral);
    // Without an offer price (0) every quoted price is above it.
    EXPECT_EQ(HandicapLevelItem::tintPrice(t, 17.0, 0), up);
  }
}

TEST_F(GreyHandicapTest, LevelTexts) {
  struct Case {
    OrderListElement level;
    const char* price;
    const char* volume;
    const char* count;
  };
  const Case cases[] = {
      {{17.3, 12'500, 7}, "17.300", "12.5K", "(  7)"},
      {{16.25, 999, 123}, "16.250", "999", "(123)"},
      {{{}, 2'000'000, {}}, "--", "2M", "( --)"},
      {{}, "--", "--", "( --)"},
  };
  for (const Case& c : cases) {
    const HandicapLevelItem item = HandicapLevelItem::of(c.level, quote::TradeDirection::sell, 16.8);
    EXPECT_EQ(item.priceText(), QString::fromUtf8(c.price));
    EXPECT_EQ(item.volumeText(), QString::fromUtf8(c.volume));
    EXPECT_EQ(item.countText(), QString::fromUtf8(c.count));
  }
}

TEST_F(GreyHandicapTest, SideBySideRowsPairTheLevelsUnderTheTitleRow) {
  Handicap book(fiveLevels(core::HandicapType::horizontalGrey));
  ASSERT_NE(book.pairList(), nullptr);
  EXPECT_EQ(book.askList(), nullptr);
  EXPECT_EQ(book.pairList()->model()->rowCount(), 5);
  EXPECT_FALSE(book.header()->compact());
  // Row 0: the bid left, the ask right, the badge between.
  EXPECT_EQ(cellOf(book.pairList(), 0, LevelPair::bidPrice).text, QStringLiteral("17.280"));
  EXPECT_EQ(cellOf(book.pairList(), 0, LevelPair::askPrice).text, QStringLiteral("17.300"));
  EXPECT_EQ(cellOf(book.pairList(), 0, LevelPair::badge).kind, table::GridCell::Kind::element);
  EXPECT_EQ(cellOf(book.pairList(), 4, LevelPair::bidVolume).text, QStringLiteral("1.5K"));
  EXPECT_EQ(cellOf(book.pairList(), 4, LevelPair::askCount).text, QStringLiteral("(  5)"));
  // Levels 2 to 5 carry no price.
  EXPECT_EQ(cellOf(book.pairList(), 2, LevelPair::askPrice).text, QStringLiteral("--"));
  const auto& t = theme::AppTheme::instance();
  EXPECT_EQ(cellOf(book.pairList(), 0, LevelPair::bidPrice).color, t.color().raise);
  EXPECT_EQ(cellOf(book.pairList(), 2, LevelPair::askPrice).color, theme::GreyHandicapStyle::colors(t.color()).priceNeutral);
  // Fewer levels than five: the missing rows are empty levels.
  Handicap::Config two = fiveLevels(core::HandicapType::horizontalGrey);
  two.asks.resize(2);
  two.bids.clear();
  book.setConfig(std::move(two));
  EXPECT_EQ(book.pairList()->model()->rowCount(), 5);
  EXPECT_EQ(cellOf(book.pairList(), 3, LevelPair::askVolume).text, QStringLiteral("--"));
  EXPECT_EQ(cellOf(book.pairList(), 0, LevelPair::bidPrice).text, QStringLiteral("--"));
  EXPECT_DOUBLE_EQ(book.header()->ratio(), 0.5);
}

TEST_F(GreyHandicapTest, StackedListsShowTenRowsASideWithRowsSixToTenEmpty) {
  Handicap book(fiveLevels(core::HandicapType::verticalGrey));
  ASSERT_NE(book.askList(), nullptr);
  ASSERT_NE(book.bidList(), nullptr);
  EXPECT_EQ(book.pairList(), nullptr);
  EXPECT_TRUE(book.header()->compact());
  for (table::GridView* list : {book.askList(), book.bidList()}) EXPECT_EQ(list->model()->rowCount(), 10);
  // The asks run bottom-up: level 1 is the last row, next to the bar.
  EXPECT_EQ(cellOf(book.askList(), 9, LevelSingle::price).text, QStringLiteral("17.300"));
  EXPECT_EQ(cellOf(book.askList(), 9, LevelSingle::label).text, QStringLiteral("卖"));
  EXPECT_EQ(cellOf(book.bidList(), 0, LevelSingle::price).text, QStringLiteral("17.280"));
  EXPECT_EQ(cellOf(book.bidList(), 0, LevelSingle::label).text, QStringLiteral("买"));
  for (int level = 5; level < 10; ++level) {
    SCOPED_TRACE(level);
    table::GridView* view = nullptr;
    for (HandicapDirection side : {HandicapDirection::buy, HandicapDirection::sell}) {
      const int row = book.rowOf(side, level, &view);
      EXPECT_EQ(cellOf(view, row, LevelSingle::price).text, QStringLiteral("--"));
      EXPECT_EQ(cellOf(view, row, LevelSingle::volume).text, QStringLiteral("--"));
      EXPECT_EQ(cellOf(view, row, LevelSingle::count).text, QStringLiteral("( --)"));
    }
  }
  EXPECT_EQ(book.askList()->spec().rowHeight, 23);
}

TEST_F(GreyHandicapTest, AClickReportsTheEntryOfTheClickedHalf) {
  std::vector<OrderListElement> tapped;
  Handicap book(fiveLevels(core::HandicapType::horizontalGrey, [&](const OrderListElement& e) { tapped.push_back(e); }));
  book.resize(420, 200);
  book.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&book));
  qorvi::test::drainEvents();
  table::GridView* list = book.pairList();
  auto click = [&](int row, int column) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->cellRect(row, column).center().toPoint());
    qorvi::test::drainEvents();
  };
  // The right half of row 3 is the third ask; the left half the third bid.
  click(2, LevelPair::askVolume);
  ASSERT_EQ(tapped.size(), 1u);
  EXPECT_EQ(tapped[0], (OrderListElement{std::nullopt, 300, 3}));
  click(2, LevelPair::bidPrice);
  ASSERT_EQ(tapped.size(), 2u);
  EXPECT_EQ(tapped[1], (OrderListElement{std::nullopt, 900, 6}));
  click(0, LevelPair::askPrice);
  ASSERT_EQ(tapped.size(), 3u);
  EXPECT_EQ(tapped[2].price, 17.3);
  // The badge reports nothing.
  click(1, LevelPair::badge);
  EXPECT_EQ(tapped.size(), 3u);
  // A level the owner did not give reports an empty entry.
  Handicap::Config short_ = fiveLevels(core::HandicapType::horizontalGrey, [&](const OrderListElement& e) { tapped.push_back(e); });
  short_.asks.resize(1);
  book.setConfig(std::move(short_));
  click(4, LevelPair::askCount);
  ASSERT_EQ(tapped.size(), 4u);
  EXPECT_EQ(tapped[3], OrderListElement{});
}

TEST_F(GreyHandicapTest, APressLightsTheHalfInTheSidesHighlight) {
  Handicap book(fiveLevels(core::HandicapType::verticalGrey));
  book.resize(300, 520);
  book.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&book));
  qorvi::test::drainEvents();
  const auto colors = theme::GreyHandicapStyle::colors(theme::AppTheme::instance().color());
  EXPECT_EQ(HandicapLevelItem::of({}, quote::TradeDirection::buy, 0).highlightColor(theme::AppTheme::instance()),
            colors.buyHighlight);
  EXPECT_EQ(HandicapLevelItem::of({}, quote::TradeDirection::sell, 0).highlightColor(theme::AppTheme::instance()),
            colors.sellHighlight);
  table::GridView* bids = book.bidList();
  const QPoint at = bids->cellRect(0, LevelSingle::volume).center().toPoint();
  QTest::mousePress(bids->viewport(), Qt::LeftButton, {}, at);
  qorvi::test::drainEvents();
  EXPECT_EQ(book.press().view(), bids);
  EXPECT_EQ(book.press().row(), 0);
  EXPECT_GT(book.press().strength(), 0.9);
  QTest::mouseRelease(bids->viewport(), Qt::LeftButton, {}, at);
  // 250 ms after the release it has faded out.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return book.press().strength() == 0; }, 2000));
}

TEST_F(GreyHandicapTest, ANewBookUpdatesOnlyTheRowsThatChangedAndFlashesChangedValues) {
  Handicap book(fiveLevels(core::HandicapType::verticalGrey));
  book.resize(300, 520);
  book.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&book));
  qorvi::test::drainEvents();
  const std::uint64_t before = book.rowUpdates();
  Handicap::Config next = fiveLevels(core::HandicapType::verticalGrey);
  next.asks[1].volume = 250;  // 200 → 250
  book.setConfig(next);
  EXPECT_EQ(book.rowUpdates(), before + 1);
  table::GridView* view = nullptr;
  const int row = book.rowOf(HandicapDirection::sell, 1, &view);
  ASSERT_EQ(view, book.askList());
  const QString id = view->model()->rowIdentity(row);
  EXPECT_TRUE(view->flashes().hasFlash(id));
  const QString firstBid = book.bidList()->model()->rowIdentity(0);
  EXPECT_FALSE(book.bidList()->flashes().hasFlash(firstBid));

  // From nothing to a value: no flash.
  Handicap::Config gap = next;
  gap.bids[0].volume.reset();
  book.setConfig(gap);
  book.setConfig(next);
  EXPECT_FALSE(book.bidList()->flashes().hasFlash(firstBid));

  // A new offer price recolours every row.
  const std::uint64_t recoloured = book.rowUpdates();
  next.referencePrice = 17.5;
  book.setConfig(next);
  EXPECT_EQ(book.rowUpdates(), recoloured + 20);
  EXPECT_EQ(cellOf(book.askList(), 9, LevelSingle::price).color, theme::AppTheme::instance().color().fall);
}

TEST_F(GreyHandicapTest, TheBookHoldsAGreySubscriptionOfItsSymbolWhileItLives) {
  ASSERT_EQ(subscriptions(), 0);
  {
    Handicap book(fiveLevels(core::HandicapType::horizontalGrey));
    EXPECT_TRUE(book.subscribed());
    EXPECT_EQ(subscriptions(), 1);
    // Another symbol moves it.
    Handicap::Config other = fiveLevels(core::HandicapType::horizontalGrey);
    other.symbol = QStringLiteral("02595.hk");
    book.setConfig(other);
    EXPECT_EQ(subscriptions(), 0);
    EXPECT_EQ(quote::GreyMarketQuoteProvider::shared().subscriptionCount(QStringLiteral("2595")), 1);
    // Only the grey arrangements hold one.
    other.layout = core::HandicapType::verticalTrade;
    book.setConfig(other);
    EXPECT_FALSE(book.subscribed());
    EXPECT_EQ(quote::GreyMarketQuoteProvider::shared().subscriptionCount(QStringLiteral("2595")), 0);
  }
  Handicap stacked(fiveLevels(core::HandicapType::verticalGrey));
  EXPECT_EQ(subscriptions(), 1);
}

TEST_F(GreyHandicapTest, TheBookRegistersWithTheNearestCaptureControllerUnder3000) {
  ui::CaptureController controller;
  auto* host = new QWidget;
  ui::CaptureControllerProvider page(&controller, host);
  auto* book = new Handicap(fiveLevels(core::HandicapType::horizontalGrey), host);
  page.resize(420, 220);
  page.show();
  qorvi::test::drainEvents();
  ASSERT_EQ(controller.keys().size(), 1);
  EXPECT_EQ(controller.keys()[0].index, Handicap::kCaptureIndex);
  EXPECT_EQ(controller.keys()[0].key->currentWidget(), book->capture());
  // A new arrangement replaces the registration, not adds one.
  Handicap::Config stacked = fiveLevels(core::HandicapType::verticalGrey);
  book->setConfig(stacked);
  EXPECT_EQ(controller.keys().size(), 1);
  delete book;
  EXPECT_TRUE(controller.keys().isEmpty());
}

TEST_F(GreyHandicapTest, OwnersReadTheFiveLevelsOfAGreyQuote) {
  Json json = Json::object();
  json["offerPrice"] = "16.80";
  json["askPrice1"] = "17.30";
  json["bidPrice1"] = "17.28";
  const char* shares[] = {"12.5k", "2m", "999", "", "x"};
  for (int n = 1; n <= 5; ++n) {
    const std::string i = std::to_string(n);
    json["askOrderShare" + i] = shares[n - 1];
    json["bidOrderQty" + i] = std::to_string(n);
  }
  const GreyBook book = GreyBook::of(quote::GreyMarketQuote::fromJson(json));
  EXPECT_DOUBLE_EQ(book.referencePrice, 16.8);
  ASSERT_EQ(book.asks.size(), 5u);
  EXPECT_EQ(book.asks[0].price, 17.3);
  EXPECT_FALSE(book.asks[1].price.has_value());
  EXPECT_EQ(book.asks[0].volume, 12'500);
  EXPECT_EQ(book.asks[1].volume, 2'000'000);
  EXPECT_EQ(book.asks[2].volume, 999);
  EXPECT_FALSE(book.asks[3].volume.has_value());  // empty text
  EXPECT_FALSE(book.asks[4].volume.has_value());  // unreadable
  EXPECT_EQ(book.bids[4].number, 5);
  EXPECT_FALSE(book.asks[0].number.has_value());
  // No offer price: the reference is 0.
  EXPECT_DOUBLE_EQ(GreyBook::of(quote::GreyMarketQuote()).referencePrice, 0);
  // Figures out of range or not numbers never reach the book.
  Json hostile = Json::object();
  hostile["offerPrice"] = "1e999";
  hostile["askPrice1"] = "nan";
  hostile["bidPrice1"] = "-inf";
  hostile["askOrderShare1"] = "1e999k";
  hostile["bidOrderQty1"] = "12,5";
  const GreyBook odd = GreyBook::of(quote::GreyMarketQuote::fromJson(hostile));
  EXPECT_DOUBLE_EQ(odd.referencePrice, 0);
  EXPECT_FALSE(odd.asks[0].price.has_value());
  EXPECT_FALSE(odd.bids[0].price.has_value());
  EXPECT_FALSE(odd.asks[0].volume.has_value());
  EXPECT_FALSE(odd.bids[0].number.has_value());
}

class GreyTradeCheckerTest : public ::testing::Test {
protected:
  struct Built {
    std::vector<bool> modes;
    GreyTradeChecker::Builder builder() {
      return [this](QWidget* parent, bool grey) {
        modes.push_back(grey);
        return new QWidget(parent);
      };
    }
  };
};

TEST_F(GreyTradeCheckerTest, OutsideHongKongBuildsWithNoWithoutAsking) {
  int asked = 0;
  Built built;
  GreyTradeChecker checker(QStringLiteral("AAPL.US"), built.builder(), nullptr, [&](QString) -> QCoro::Task<bool> {
    ++asked;
    co_return true;
  });
  qorvi::test::drainEvents();
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(built.modes, std::vector<bool>{false});
  EXPECT_FALSE(checker.greyTradeMode());
  EXPECT_NE(checker.child(), nullptr);
}

TEST_F(GreyTradeCheckerTest, HongKongBuildsWithNoUntilTheAnswerThenWithIt) {
  async::Completer<bool> answer;
  Built built;
  GreyTradeChecker checker(kSymbolGreyHandicap, built.builder(), nullptr, [&](QString symbol) -> QCoro::Task<bool> {
    EXPECT_EQ(symbol, kSymbolGreyHandicap);
    co_return co_await answer.future();
  });
  qorvi::test::drainEvents();
  EXPECT_EQ(built.modes, std::vector<bool>{false});
  answer.complete(true);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return checker.greyTradeMode(); }));
  EXPECT_EQ(built.modes, (std::vector<bool>{false, true}));
}

TEST_F(GreyTradeCheckerTest, AnErrorOrAStaleAnswerLeavesNo) {
  Built failing;
  GreyTradeChecker broken(kSymbolGreyHandicap, failing.builder(), nullptr, [](QString) -> QCoro::Task<bool> {
    throw std::runtime_error("grey list not loaded");
    co_return true;
  });
  qorvi::test::drainEvents();
  EXPECT_FALSE(broken.greyTradeMode());
  EXPECT_EQ(failing.modes, std::vector<bool>{false});

  // The answer for a symbol no longer shown changes nothing.
  async::Completer<bool> first;
  int asks = 0;
  Built built;
  GreyTradeChecker checker(kSymbolGreyHandicap, built.builder(), nullptr, [&](QString symbol) -> QCoro::Task<bool> {
    ++asks;
    if (symbol == kSymbolGreyHandicap) co_return co_await first.future();
    co_return false;
  });
  checker.setSymbol(QStringLiteral("00700.hk"));
  qorvi::test::drainEvents();
  first.complete(true);
  qorvi::test::drainEvents();
  EXPECT_EQ(asks, 2);
  EXPECT_FALSE(checker.greyTradeMode());
  EXPECT_EQ(built.modes, std::vector<bool>{false});
}

}  // namespace
}  // namespace qorvi::module::handicap::grey
