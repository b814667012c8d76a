// Rows of the stock position table: the texts of their figures and the order
// the position sort gives them.
#include "app/module/utils/tables/trade_position_list/position_sort_helper.h"
#include "app/module/utils/tables/trade_position_list/trade_position_model.h"

#include <gtest/gtest.h>

namespace qorvi::module::tables {
namespace {

using providers::PositionSnapshot;
using providers::TradePosition;

TradePosition position(const QString& code, double mktValueRatio = 0, const QString& name = QStringLiteral("x")) {
  TradePosition p;
  p.stockCode = code;
  p.stockName = name;
  p.assetCode = QStringLiteral("HKD");
  p.mktValueRatio = mktValueRatio;
  return p;
}

PositionSnapshot named(const QString& symbol, std::optional<QString> name) {
  PositionSnapshot s;
  s.symbol = symbol;
  s.name = std::move(name);
  return s;
}

TEST(PositionRows, FigureTexts) {
  TradePosition p = position(QStringLiteral("00700.HK"));
  p.mktValue = 1234567.891;
  p.totalQty = 1000;
  p.tradeQty = 800.5;
  p.close = 320.4;
  p.avgPrice = 300;
  p.profitRatio = 100000;
  p.todayProfitRatio = 1.234;
  p.marginValue = 5000;
  p.marginRatio = 65;
  p.mktValueRatio = 0.00004;
  TradePositionModel row(p, PositionSnapshot{});
  EXPECT_EQ(row.symbol(), "00700.HK");
  EXPECT_EQ(row.mktValueStr(), "1,234,567.89");
  EXPECT_EQ(row.totalQtyStr(), "1,000");
  EXPECT_EQ(row.tradeQtyStr(), "800.5");
  EXPECT_EQ(row.closeStr(), "320.400");  // three price digits in Hong Kong
  EXPECT_EQ(row.profitRatioStr(), "--");  // above 99999
  EXPECT_EQ(row.todayProfitRatioStr(), "+1.23%");
  EXPECT_EQ(row.marginValueStr(), "5,000.00");
  EXPECT_EQ(row.marginRatioStr(), "65.00%");
  EXPECT_EQ(row.mktValueRatioStr(), "0.01%");  // never below 0.01%
  EXPECT_EQ(row.currencyStr(), "--");
  EXPECT_EQ(TradePositionModel(position(QStringLiteral("600519.SH"), 0), {}).mktValueRatioStr(), "0.00%");
  p.close = 1680;
  EXPECT_EQ(TradePositionModel([&] {
              TradePosition q = p;
              q.stockCode = QStringLiteral("600519.SH");
              return q;
            }(),
                               {})
                .closeStr(),
            "1680.00");

  // The snapshot goes first.
  PositionSnapshot live;
  live.symbol = QStringLiteral("00700.HK");
  live.lastPrice = 330;
  live.marketValue = 330000;
  live.currency = QStringLiteral("HKD");
  row.setSnapshot(live);
  EXPECT_EQ(row.closeStr(), "330.000");
  EXPECT_EQ(row.mktValueStr(), "330,000.00");
  EXPECT_EQ(row.currencyStr(), "HKD");
  EXPECT_EQ(row.tradeQtyStr(), "800.5");  // always the broker's

  TradePosition noCode = position(QStringLiteral("--"));
  EXPECT_EQ(TradePositionModel(noCode, {}).symbol(), "--");
}

std::vector<QString> symbolsOf(const std::vector<TradePositionModel>& rows) {
  std::vector<QString> out;
  for (const auto& r : rows) out.push_back(r.symbol());
  return out;
}

TEST(PositionRows, NumbersSortBothWaysAndNoneKeepsTheOrder) {
  std::vector<TradePositionModel> rows{{position("A.US", 0.2), {}},
                                       {position("B.US", 0.5), {}},
                                       {position("C.US", 0.1), {}},
                                       {position("D.US", 0.5), {}}};
  auto sorted = rows;
  PositionSortHelper::sort(sorted, QStringLiteral("mktValueRatio"), PositionSortHelper::Direction::descending);
  EXPECT_EQ(symbolsOf(sorted), (std::vector<QString>{"B.US", "D.US", "A.US", "C.US"}));  // stable for equal values
  PositionSortHelper::sort(sorted, QStringLiteral("mktValueRatio"), PositionSortHelper::Direction::ascending);
  EXPECT_EQ(symbolsOf(sorted), (std::vector<QString>{"C.US", "A.US", "B.US", "D.US"}));
  auto kept = rows;
  PositionSortHelper::sort(kept, QStringLiteral("mktValueRatio"), PositionSortHelper::Direction::none);
  EXPECT_EQ(symbolsOf(kept), symbolsOf(rows));
}

TEST(PositionRows, NamesSortByPinyinWithNamelessAndDashesLast) {
  std::vector<TradePositionModel> rows{
      {position("00005.HK"), named("00005.HK", QStringLiteral("汇丰控股"))},
      {position("X1.US"), named("X1.US", std::nullopt)},
      {position("00700.HK"), named("00700.HK", QStringLiteral("腾讯控股"))},
      {position("AAPL.US"), named("AAPL.US", QStringLiteral("Apple"))},
      {position("X2.US"), named("X2.US", std::nullopt)},
      {position("600036.SH"), named("600036.SH", QStringLiteral("招商银行"))},
  };
  for (const auto direction : {PositionSortHelper::Direction::ascending, PositionSortHelper::Direction::descending}) {
    auto sorted = rows;
    PositionSortHelper::sort(sorted, QStringLiteral("name"), direction);
    const auto got = symbolsOf(sorted);
    // The nameless rows stay last in their own order whichever the direction.
    EXPECT_EQ(got[4], "X1.US");
    EXPECT_EQ(got[5], "X2.US");
    if (direction == PositionSortHelper::Direction::ascending) {
      // aapl < hfkg < txkg < zsyh
      EXPECT_EQ(std::vector<QString>(got.begin(), got.begin() + 4),
                (std::vector<QString>{"AAPL.US", "00005.HK", "00700.HK", "600036.SH"}));
    } else {
      EXPECT_EQ(std::vector<QString>(got.begin(), got.begin() + 4),
                (std::vector<QString>{"600036.SH", "00700.HK", "00005.HK", "AAPL.US"}));
    }
  }
  // By symbol a row without a code ("--") is last both ways.
  std::vector<TradePositionModel> bySymbol{{position("--"), {}}, {position("B.US"), {}}, {position("00700.HK"), {}}};
  PositionSortHelper::sort(bySymbol, QStringLiteral("symbol"), PositionSortHelper::Direction::descending);
  EXPECT_EQ(symbolsOf(bySymbol), (std::vector<QString>{"B.US", "00700.HK", "--"}));
  PositionSortHelper::sort(bySymbol, QStringLiteral("symbol"), PositionSortHelper::Direction::ascending);
  EXPECT_EQ(symbolsOf(bySymbol), (std::vector<QString>{"00700.HK", "B.US", "--"}));
}

}  // namespace
}  // namespace qorvi::module::tables
