// The order entry's pure rules: reading the two fields, the submit guard,
// the minimum price unit on exact decimals, the price steps of the spread
// table and the amount an order commits.
#include "app/module/utils/trade/action/trade_action_rules.h"
#include "app/quote/http/fetcher/kline_fetch_handler.h"
#include "app/quote/models/market_status_models.h"
#include "app/quote/models/quote_model.h"

#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

namespace Rules = TradeActionRules;

TEST(TradeActionFields, QuantityIsReadInWholeSharesAndCappedPriceOnlyWhenPositive) {
  struct Row {
    const char* text;
    qint64 quantity;
    bool capped;
  };
  const Row rows[] = {
      {"12,345", 12345, false},        {" 800 ", 800, false},           {"20000000000", Rules::kMaxQuantity, true},
      {"9,999,999,999", Rules::kMaxQuantity, false}, {"-1", 0, false}, {"abc", 0, false},
      {"", 0, false},                  {"12.9", 12, false},
  };
  for (const Row& r : rows) {
    const Rules::QuantityRead read = Rules::readQuantity(QString::fromLatin1(r.text));
    EXPECT_EQ(read.quantity, r.quantity) << r.text;
    EXPECT_EQ(read.capped, r.capped) << r.text;
  }
  EXPECT_DOUBLE_EQ(Rules::readPrice(QStringLiteral(" 10.02 ")), 10.02);
  EXPECT_EQ(Rules::readPrice(QStringLiteral("-1")), 0);
  EXPECT_EQ(Rules::readPrice(QStringLiteral("abc")), 0);
  EXPECT_EQ(Rules::readPrice(QStringLiteral("nan")), 0);
  EXPECT_EQ(Rules::quantityText(20000), QStringLiteral("20,000"));
  EXPECT_EQ(Rules::quantityText(0), QString());
}

TEST(TradeActionFields, SubmitGuardHoldsAtTheCapAndBelow) {
  const QString s = QStringLiteral("00700.HK");
  EXPECT_FALSE(Rules::isSubmitDisabled(s, 10, Rules::kMaxQuantity));
  EXPECT_TRUE(Rules::isSubmitDisabled(s, 10, Rules::kMaxQuantity + 1));
  EXPECT_TRUE(Rules::isSubmitDisabled(QString(), 10, 100));
  EXPECT_TRUE(Rules::isSubmitDisabled(s, 0, 100));
  EXPECT_TRUE(Rules::isSubmitDisabled(s, 10, 0));
}

TEST(TradeActionFields, MinimumPriceUnitIsComparedOnExactDecimals) {
  struct Row {
    double price, step;
    bool breaks;
  };
  // 10.02 / 0.02 and 0.3 / 0.1 are not whole in binary floating point.
  const Row rows[] = {{10.01, 0.02, true}, {10.02, 0.02, false}, {0.3, 0.1, false}, {1.005, 0.001, false},
                      {320.2, 0.2, false}, {320.1, 0.2, true},   {10, 0.01, false}};
  for (const Row& r : rows) EXPECT_EQ(Rules::breaksMinPriceUnit(r.price, r.step), r.breaks) << r.price << " " << r.step;
}

class PriceSteps : public ::testing::Test {
protected:
  void SetUp() override { quote::SpreadFetcher::instance().resetForTesting(); }
  void TearDown() override { quote::SpreadFetcher::instance().resetForTesting(); }

  static quote::StockSpread band(double low, double high, double spread) {
    quote::StockSpread s;
    s.category = QStringLiteral("01");
    s.low = low;
    s.high = high;
    s.spread = spread;
    return s;
  }
};

TEST_F(PriceSteps, BandBoundaryStepsUpByTheBandAboveAndDownByTheBandBelow) {
  quote::SpreadFetcher::instance().setSpreadsForTesting(quote::MarketType::hk, QStringLiteral("01"),
                                                        {band(0.5, 10, 0.01), band(10, 20, 0.02)});
  const auto steps = [](double price) {
    return Rules::hkPriceSteps(quote::MarketType::hk, QStringLiteral("01"), price, 0.01);
  };
  EXPECT_EQ(steps(10.0), (Rules::PriceSteps{0.02, 0.01}));
  EXPECT_EQ(steps(15.0), (Rules::PriceSteps{0.02, 0.02}));
  EXPECT_EQ(steps(5.0), (Rules::PriceSteps{0.01, 0.01}));
  // Below 0.01 the step is 0.001 whatever the table says.
  EXPECT_EQ(steps(0.005), (Rules::PriceSteps{0.001, 0.001}));
  EXPECT_EQ(steps(0), (Rules::PriceSteps{0.001, 0.001}));
}

TEST(TradeActionAmount, MarketOrdersUseTheCurrentPriceAuctionOrdersThePreviousClose) {
  quote::QuoteModel q(QStringLiteral("00700.HK"));
  q.snapshot = std::make_shared<quote::SnapshotModel>();
  q.snapshot->last = 321.0;
  q.snapshot->preClose = 318.0;
  using tables::OrderType;
  EXPECT_DOUBLE_EQ(Rules::totalAmount(100, 320, true, OrderType::MO, &q), 32100);
  EXPECT_DOUBLE_EQ(Rules::totalAmount(100, 320, true, OrderType::AO, &q), 31800);
  EXPECT_DOUBLE_EQ(Rules::totalAmount(100, 320, true, OrderType::ELO, &q), 32000);
  EXPECT_DOUBLE_EQ(Rules::totalAmount(100, 320, false, OrderType::MO, &q), 32000);
  EXPECT_DOUBLE_EQ(Rules::totalAmount(100, 320, true, OrderType::MO, nullptr), 32000);
}

}  // namespace
}  // namespace qorvi::module::trade
