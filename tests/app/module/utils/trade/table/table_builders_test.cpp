#include "app/module/utils/base/trade_helper.h"
#include "app/module/utils/trade/table/order_data_builder.h"
#include "app/module/utils/trade/table/position_data_builder.h"

#include "app/quote/cache/cache_manager.h"
#include "app_theme/app_theme.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace qorvi::module::trade {
namespace {

using providers::TradeOrder;
using providers::TradePosition;

TEST(TradeHelperColours, RaiseFallColourOfARatio) {
  theme::AppTheme& theme = theme::AppTheme::instance();
  theme.setReverseRaiseFallColor(false);
  const theme::CustomColor& c = theme.color();
  const struct {
    double value;
    QColor normal, reversed;
  } cases[] = {
      {std::numeric_limits<double>::quiet_NaN(), c.primaryText, c.primaryText},
      {0, c.primaryText, c.primaryText},
      {2.5, c.raise, c.fall},
      {-1, c.fall, c.raise},
      {99998.9, c.raise, c.fall},
      {99999, c.primaryText, c.primaryText},
      {150000, c.primaryText, c.primaryText},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.value);
    theme.setReverseRaiseFallColor(false);
    EXPECT_EQ(trade_helper::calcRaiseFallColor(theme, k.value), k.normal);
    theme.setReverseRaiseFallColor(true);
    EXPECT_EQ(trade_helper::calcRaiseFallColor(theme, k.value), k.reversed);
  }
  theme.setReverseRaiseFallColor(false);
}

TEST(TradeHelperKinds, FastTradeIsRefusedForIndexesAndSectors) {
  quote::CacheManager::shared().getQuoteModel(QStringLiteral("HSI.HK"))->staticInfo->stockType = 4;
  quote::CacheManager::shared().getQuoteModel(QStringLiteral("BK1001.HK"))->staticInfo->stockType = 5;
  quote::CacheManager::shared().getQuoteModel(QStringLiteral("00700.HK"))->staticInfo->stockType = 1;
  EXPECT_FALSE(trade_helper::canFastTrade(QStringLiteral("HSI.HK")));
  EXPECT_FALSE(trade_helper::canFastTrade(QStringLiteral("BK1001.HK")));
  EXPECT_TRUE(trade_helper::canFastTrade(QStringLiteral("00700.HK")));
  // Never seen: an empty quote counts as a stock.
  EXPECT_TRUE(trade_helper::canFastTrade(QStringLiteral("NEVERSEEN.US")));
}

TradePosition position(const char* code) {
  TradePosition p;
  p.stockCode = QString::fromLatin1(code);
  p.stockName = QStringLiteral("name");
  p.currency = QStringLiteral("HKD");
  return p;
}

TEST(PositionDataBuilderCells, FormatsAndColoursWithoutLiveQuotes) {
  theme::AppTheme& theme = theme::AppTheme::instance();
  theme.setReverseRaiseFallColor(false);
  const theme::CustomColor& c = theme.color();

  TradePosition hk = position("00700.HK");
  hk.totalQty = 1000.5;
  hk.tradeQty = 1000;
  hk.close = 10;
  hk.avgPrice = 9.5;
  hk.mktValue = 12345.678;
  hk.todayProfitRatio = 2.5;
  hk.profitRatio = 150000;
  hk.profit = 100;
  hk.mktValueRatio = 0.00003;
  hk.marginRatio = 50;
  TradePosition sz = position("000001.SZ");
  sz.close = 10;
  sz.todayProfitRatio = -1;
  sz.profitRatio = 99999;
  sz.mktValueRatio = 0.1234;
  TradePosition zero = position("00005.HK");
  zero.currency.clear();

  const auto rows = PositionDataBuilder::buildTableData(nullptr, {hk, sz, zero}, theme);
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_EQ(rows[0].size(), 15u);
  const auto& r = rows[0];
  EXPECT_EQ(r[0].text, "00700");
  EXPECT_EQ(r[0].keyId, "00700.HK");
  EXPECT_TRUE(r[0].alignLeft);
  EXPECT_EQ(r[0].fontWeight, 400);
  EXPECT_FALSE(r[2].fontWeight.has_value());
  EXPECT_EQ(r[2].text, "12,345.68");
  EXPECT_EQ(r[3].text, "1,000.5");
  EXPECT_EQ(r[4].text, "1,000");
  EXPECT_EQ(r[5].text, "10.000");
  EXPECT_EQ(r[6].text, "9.500");
  EXPECT_EQ(r[8].text, "+2.50%");
  EXPECT_EQ(r[8].color, c.raise);
  EXPECT_EQ(r[7].color, c.raise);
  EXPECT_EQ(r[10].text, "--");
  EXPECT_EQ(r[10].color, c.primaryText);
  EXPECT_EQ(r[9].color, c.primaryText);
  EXPECT_EQ(r[11].text, "0.01%");
  EXPECT_EQ(r[13].text, "50.00%");
  EXPECT_EQ(r[14].text, "HKD");
  for (const auto& cell : r) {
    EXPECT_TRUE(cell.actionable);
    EXPECT_NE(cell.position(), nullptr);
  }

  EXPECT_EQ(rows[1][5].text, "10.00");
  EXPECT_EQ(rows[1][8].text, "-1.00%");
  EXPECT_EQ(rows[1][8].color, c.fall);
  EXPECT_EQ(rows[1][10].text, "+99999.00%");
  EXPECT_EQ(rows[1][10].color, c.primaryText);
  EXPECT_EQ(rows[1][11].text, "12.34%");
  EXPECT_EQ(rows[2][8].text, "0.00%");
  EXPECT_EQ(rows[2][8].color, c.primaryText);
  EXPECT_EQ(rows[2][11].text, "0.00%");
  EXPECT_EQ(rows[2][14].text, "--");
}

TEST(PositionDataBuilderCells, HeaderColumns) {
  const std::vector<TableHeader> headers = PositionDataBuilder::createHeader();
  ASSERT_EQ(headers.size(), 15u);
  EXPECT_EQ(headers[0].title, "代码");
  EXPECT_EQ(headers[0].width, 80);
  EXPECT_TRUE(headers[0].alignLeft);
  EXPECT_EQ(headers[1].width, 152);
  EXPECT_TRUE(headers[11].sortable);
  EXPECT_EQ(headers[11].title, "持仓占比");
  EXPECT_EQ(headers[14].title, "币种");
  EXPECT_EQ(headers[14].width, 60);
  const auto header = PositionDataBuilder::buildHeader(nullptr);
  ASSERT_EQ(header.size(), 1u);
  EXPECT_TRUE(header[0][11].cell.sortArrow);
  EXPECT_FALSE(header[0][14].cell.lineRight);
  EXPECT_TRUE(header[0][0].cell.lineRight);
}

TradeOrder order(const char* id, const char* code, std::optional<QString> type, std::optional<double> price) {
  TradeOrder o;
  o.orderId = QString::fromLatin1(id);
  o.stockCode = QString::fromLatin1(code);
  o.stockName = QStringLiteral("名称");
  o.orderType = type;
  o.orderPrice = price;
  o.orderSide = QStringLiteral("Buy");
  o.orderQty = 1000;
  o.clientOrderStatus = QStringLiteral("UNDER_LISTING");
  o.amendOrCancelOrder = QStringLiteral("1");
  return o;
}

TEST(OrderDataBuilderCells, RowsOfOrders) {
  theme::AppTheme& theme = theme::AppTheme::instance();
  theme.setReverseRaiseFallColor(false);
  TradeOrder ao = order("1", "00700.HK", QString("O"), std::nullopt);
  TradeOrder elo = order("2", "00700.HK", QString("E"), 3.9);
  elo.amendOrCancelOrder = QStringLiteral("0");
  elo.orderQty = 12345.678;
  TradeOrder grey = order("3", "02400.HK", QString("G"), 1.5);
  grey.orderSide = QStringLiteral("Sell");
  TradeOrder sh = order("4", "600000.SH", std::nullopt, 12.5);
  sh.stockCode.reset();

  const auto rows = OrderDataBuilder::buildTableData(nullptr, theme, {ao, elo, grey, sh});
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0][2].text, "竞价");
  EXPECT_EQ(rows[0][0].text, "买入");
  EXPECT_EQ(rows[0][0].color, theme.color().raise);
  EXPECT_EQ(rows[0][0].statusIcon, char32_t(0xE674));
  EXPECT_EQ(rows[0][0].statusColor->rgba(), 0xFFF1922E);
  EXPECT_EQ(rows[0][0].keyId, "00700.HK");
  EXPECT_EQ(rows[0][1].keyId, "1");
  EXPECT_TRUE(rows[0][0].actionable);
  EXPECT_EQ(rows[0][3].text, "1,000");
  EXPECT_EQ(rows[1][2].text, "3.900");
  EXPECT_FALSE(rows[1][0].actionable);
  EXPECT_EQ(rows[1][3].text, "12,345.68");
  EXPECT_EQ(rows[2][0].text, "暗盘卖出");
  EXPECT_EQ(rows[2][0].color, theme.color().fall);
  EXPECT_EQ(rows[3][0].keyId, "--");
  EXPECT_EQ(rows[3][2].text, "12.500");  // no code: three decimals

  const auto header = OrderDataBuilder::buildHeader(theme);
  ASSERT_EQ(header[0].size(), 4u);
  EXPECT_EQ(header[0][0].cell.text, "状态");
  EXPECT_EQ(header[0][0].width, 110);
  EXPECT_TRUE(header[0][1].cell.alignLeft);
  EXPECT_FALSE(header[0][2].cell.alignLeft);
  EXPECT_EQ(header[0][0].cell.padding.left(), 12);
  EXPECT_EQ(header[0][3].cell.padding.right(), 12);

  const auto actions = OrderDataBuilder::buildActionList(theme);
  ASSERT_EQ(actions.size(), 4u);
  EXPECT_EQ(actions[1].title, "改单");
  EXPECT_EQ(actions[1].color.rgba(), 0xFF7594D0);
  EXPECT_EQ(actions[2].icon, char32_t(0xE6E4));
  EXPECT_EQ(actions[3].color.rgba(), 0xFFA18A8A);
}

TEST(OrderDataBuilderCells, CancelConfirmationRows) {
  TradeOrder hk = order("9", "00700.HK", QString("L"), 10.5);
  hk.accountId = QStringLiteral("80000001");
  hk.filledQty = 400;
  hk.ccy = QStringLiteral("HKD");
  const auto rows = OrderDataBuilder::cancelRows(hk);
  ASSERT_EQ(rows.size(), 9u);  // no session row outside the US
  EXPECT_EQ(rows[0], std::make_pair(QString("账户"), QString("80000001")));
  EXPECT_EQ(rows[1].second, "限价单(LO)");
  EXPECT_EQ(rows[2].second, "买入");
  EXPECT_EQ(rows[4].second, "00700.HK");
  EXPECT_EQ(rows[5].second, "10.5");
  EXPECT_EQ(rows[6].second, "600");
  EXPECT_EQ(rows[7], std::make_pair(QString("金额"), QString("HKD 6,300.00")));
  EXPECT_EQ(rows[8].second, "当日有效");

  TradeOrder us = order("10", "aapl.us", QString("G"), 2.0);
  us.orderSide = QStringLiteral("buy");  // not "Buy" exactly: a sell
  us.orderQty = 1000.7;
  us.ccy = QStringLiteral("null");
  us.tradingSessionId = QStringLiteral("1");
  const auto usRows = OrderDataBuilder::cancelRows(us);
  ASSERT_EQ(usRows.size(), 10u);
  EXPECT_EQ(usRows[2].second, "暗盘卖出");
  EXPECT_EQ(usRows[4].second, "AAPL.US");
  EXPECT_EQ(usRows[6].second, "1,000");
  EXPECT_EQ(usRows[7].second, "盘前+盘中");
  EXPECT_EQ(usRows[8].second, "2,001.40");
  us.tradingSessionId = QStringLiteral("7");
  EXPECT_EQ(OrderDataBuilder::cancelRows(us)[7].second, "");
}

}  // namespace
}  // namespace qorvi::module::trade
