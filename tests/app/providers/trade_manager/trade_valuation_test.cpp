#include "app/providers/trade_manager/trade_valuation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qorvi::providers {
namespace {

using namespace trade_valuation;

struct QuoteTable {
  QHash<QString, ValuationQuote> quotes;
  QuoteTable() {
    setValuationQuoteLookup([this](const QString& symbol, QWidget*, bool) { return quotes.value(symbol); });
  }
  ~QuoteTable() { setValuationQuoteLookup({}); }
  void add(const QString& symbol, std::optional<double> last, std::optional<double> preClose) {
    quotes.insert(symbol, ValuationQuote{true, last, preClose, std::nullopt, QStringLiteral("--")});
  }
};

TradeOrder fill(const QString& code, const QString& side, const QString& status, double qty, double orderPrice,
                std::optional<double> averagePrice = std::nullopt) {
  TradeOrder o;
  o.stockCode = code;
  o.orderSide = side;
  o.clientOrderStatus = status;
  o.totalFilledQty = qty;
  o.orderPrice = orderPrice;
  o.averagePrice = averagePrice;
  return o;
}

PositionQuery held(double total, double avg, std::optional<double> pre) {
  PositionQuery q;
  q.totalQuantity = total;
  q.avgPrice = avg;
  q.preQty = pre;
  return q;
}

TEST(TradeValuation, WorkedExampleAndTodaysFills) {
  QuoteTable table;
  table.add("00700.hk", 12.0, 11.0);
  std::vector<TradeOrder> orders{fill("00700.HK", "Buy", "FILLED", 200, 11.5),
                                 fill("00700.HK", "Buy", "REJECTED", 900, 11.5)};
  TodayFillIndex fills;
  fills.sync("A1", orders);
  const PositionSnapshot p = getPositionInfo(true, fills, QStringLiteral("騰訊"), "00700.HK", held(700, 10.5, 500));
  EXPECT_EQ(p.marketValue, 8400.0);
  EXPECT_EQ(p.profit, 1050.0);
  EXPECT_DOUBLE_EQ(*p.profitRatio, 1050.0 / 7350.0 * 100);
  EXPECT_EQ(p.todayProfit, 600.0);
  EXPECT_DOUBLE_EQ(*p.todayProfitRatio, 600.0 / 7800.0 * 100);
  EXPECT_EQ(p.lastPrice, 12.0);
  EXPECT_EQ(p.name, QString("騰訊"));

  // A lower-case partial sell counts; a market order is valued at its average price.
  orders.push_back(fill("00700.hk", "Sell", "partially_filled", 100, 0.0, 12.2));
  fills.invalidate();
  fills.sync("A1", orders);
  EXPECT_EQ(getTodaySellBuyInfo(true, fills, "00700.HK"), (TodaySellBuy{100.0, 200.0, 1220.0, 2300.0}));
  EXPECT_EQ(getTodaySellBuyInfo(false, fills, "00700.HK"), TodaySellBuy{});
  EXPECT_EQ(getTodaySellBuyInfo(true, fills, "09988.HK"), (TodaySellBuy{0.0, 0.0, 0.0, 0.0}));
  // Another account's list is indexed afresh.
  const std::vector<TradeOrder> none;
  EXPECT_EQ(fills.sync("A2", none).of("00700.HK"), (TodaySellBuy{0.0, 0.0, 0.0, 0.0}));
}

TEST(TradeValuation, MissingInputsGiveNoClientFigures) {
  QuoteTable table;
  TodayFillIndex fills;
  // Mode off: symbol, name and currency only.
  table.add("00700.hk", 12.0, 11.0);
  PositionQuery q = held(700, 10.5, 500);
  q.currency = QStringLiteral("HKD");
  EXPECT_EQ(getPositionInfo(false, fills, QStringLiteral("n"), "00700.HK", q),
            (PositionSnapshot{.symbol = "00700.HK", .name = "n", .currency = "HKD"}));
  // No symbol: the dash name alone.
  EXPECT_EQ(getPositionInfo(true, fills, QStringLiteral("n"), "", q), PositionSnapshot{.name = "--"});
  // The empty quote the cache makes has no last price: nothing the broker would not show better.
  table.add("00005.hk", std::nullopt, 50.0);
  const PositionSnapshot noLast = getPositionInfo(true, fills, std::nullopt, "00005.HK", q);
  EXPECT_FALSE(noLast.marketValue);
  EXPECT_FALSE(noLast.profit);
  EXPECT_FALSE(noLast.lastPrice);
  EXPECT_EQ(noLast.name, QString("--"));
  // No previous close: no today's figures, the rest stays.
  table.add("00001.hk", 10.0, std::nullopt);
  const PositionSnapshot noPre = getPositionInfo(true, fills, std::nullopt, "00001.HK", q);
  EXPECT_EQ(noPre.marketValue, 7000.0);
  EXPECT_FALSE(noPre.todayProfit);
  EXPECT_FALSE(noPre.todayProfitRatio);
  // Zero cost: no ratio rather than an infinite one.
  EXPECT_FALSE(getPositionInfo(true, fills, std::nullopt, "00001.HK", held(700, 0, 500)).profitRatio);
  // Nothing held at the start and nothing bought: the ratio is 0.
  EXPECT_EQ(getPositionInfo(true, fills, std::nullopt, "00001.HK", held(0, 1, 0)).todayProfitRatio, std::nullopt);
  table.add("00002.hk", 10.0, 9.0);
  EXPECT_EQ(getPositionInfo(true, fills, std::nullopt, "00002.HK", held(0, 1, 0)).todayProfitRatio, 0.0);
  // Without quantity or cost: the last price only.
  EXPECT_EQ(getPositionInfo(true, fills, std::nullopt, "00002.HK", PositionQuery{}).lastPrice, 10.0);
  EXPECT_FALSE(getPositionInfo(true, fills, std::nullopt, "00002.HK", PositionQuery{}).marketValue);
}

ExRateCollect storedRates(double hkd, double usd, double cny) {
  ExRateCollect rates;
  rates[QStringLiteral("HKD")] = ExRate{QStringLiteral("港币"), QStringLiteral("HKD"), hkd};
  rates[QStringLiteral("USD")] = ExRate{QStringLiteral("美元"), QStringLiteral("USD"), usd};
  rates[QStringLiteral("CNY")] = ExRate{QStringLiteral("人民币"), QStringLiteral("CNY"), cny};
  return rates;
}

TEST(TradeValuation, RatesRebasedToTheAccountCurrency) {
  const ExRateCollect stored = storedRates(1, 7.8, 1.08);
  const ExRateCollect usd = getRateByCurrency(stored, core::CurrencyType::USD);
  ASSERT_EQ(usd.size(), 3u);
  EXPECT_EQ(usd.begin()->first, "HKD");
  EXPECT_EQ(usd.at("USD").exRate, 1.0);
  EXPECT_DOUBLE_EQ(usd.at("HKD").exRate, 1 / 7.8);
  EXPECT_DOUBLE_EQ(usd.at("CNY").exRate, 1.08 / 7.8);
  EXPECT_EQ(usd.at("CNY").name, "人民币");
  EXPECT_EQ(getRateByCurrency(stored, core::CurrencyType::HKD), stored);
  // A zero rate of the base rebases by 1, not to infinity.
  const ExRateCollect broken = getRateByCurrency(storedRates(1, 0, 1.08), core::CurrencyType::USD);
  EXPECT_EQ(broken.at("CNY").exRate, 1.08);
  EXPECT_TRUE(std::isfinite(broken.at("HKD").exRate));
}

TEST(TradeValuation, AccountTotalsConvertEachPositionsCurrency) {
  QuoteTable table;
  table.add("a.hk", 10.0, 10.0);
  table.add("b.sh", 10.0, 10.0);
  table.add("c.us", 10.0, 10.0);
  table.add("d.us", 10.0, 10.0);
  TradeInfo info;
  const auto position = [](const char* code, const char* currency) {
    return TradePosition::fromJson(
        Json{{"stockCode", code}, {"currency", currency}, {"totalQty", 10}, {"avgPrice", 9}, {"preQty", 10}});
  };
  // RMB is CNY, EUR counts as HKD, a USD rate of 0 counts as missing (rate 1).
  info.positionList = {position("A.HK", "EUR"), position("B.SH", "RMB"), position("C.US", "USD")};
  TodayFillIndex fills;
  fills.sync("A1", info.orderList);
  const ExRateCollect rates = storedRates(1, 0, 1.08);
  const AssetSnapshot totals = getCurrentAccountAssetInfo(true, fills, info, rates);
  EXPECT_DOUBLE_EQ(*totals.mktValue, 100 + 108 + 100);
  EXPECT_DOUBLE_EQ(*totals.accountProfit, 10 + 10.8 + 10);
  EXPECT_EQ(totals.todayProfit, 0.0);
  EXPECT_EQ(totals.secMktValue, 0.0);
  EXPECT_EQ(getCurrentAccountAssetInfo(false, fills, info, rates), AssetSnapshot{});
}

}  // namespace
}  // namespace qorvi::providers
