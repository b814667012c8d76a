#include "app/module/utils/base/hk_market_time_utils.h"
#include "app/module/utils/base/trade_help.h"

#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

using core::CounterTradePositionStatus;
using core::CurrencyType;
using core::TradePageMode;

QDateTime beijing(int hour, int minute) {
  return QDateTime(QDate(2024, 3, 1), QTime(hour, minute), QTimeZone("Asia/Shanghai"));
}

TEST(HKMarketTimeUtils, GreyAndAuctionWindows) {
  const struct {
    std::optional<TradeDayType> day;
    int hour, minute;
    bool inGrey;
  } cases[] = {
      {TradeDayType::full_day, 18, 30, true},  {TradeDayType::full_day, 18, 31, false},
      {TradeDayType::full_day, 3, 0, true},    {TradeDayType::half_day, 16, 30, true},
      {TradeDayType::half_day, 16, 31, false}, {TradeDayType::none, 10, 0, false},
      {std::nullopt, 10, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
    EXPECT_EQ(HKMarketTimeUtils::isInGreyTradeTime(c.day, beijing(c.hour, c.minute)), c.inGrey);
  }
  EXPECT_TRUE(HKMarketTimeUtils::isInPreMarketTime(beijing(9, 29)));
  EXPECT_FALSE(HKMarketTimeUtils::isInPreMarketTime(beijing(9, 30)));
  EXPECT_TRUE(HKMarketTimeUtils::isInClosingAuctionTime(beijing(16, 9)));
  EXPECT_FALSE(HKMarketTimeUtils::isInClosingAuctionTime(beijing(16, 10)));
  EXPECT_TRUE(HKMarketTimeUtils::isInHalfDayClosingAuctionTime(beijing(12, 0)));
}

providers::TradeInfo holding(std::initializer_list<std::pair<const char*, double>> positions) {
  providers::TradeInfo info;
  for (const auto& [code, qty] : positions) {
    providers::TradePosition p;
    p.stockCode = QString::fromLatin1(code);
    p.tradeQty = qty;
    info.positionList.push_back(p);
  }
  return info;
}

TEST(TradeHelp, PositionsAndTheSellCheck) {
  const providers::TradeInfo info = holding({{"00700.HK", 1000}, {"00700.hk", 5}, {"80737.HK", 0}, {"00823.HK", 10}});
  EXPECT_EQ(TradeHelp::findPositionNum(info, "00700.hk"), 1000.0);  // the first one counts
  EXPECT_EQ(TradeHelp::findPositionNum(info, ""), 0.0);
  EXPECT_EQ(TradeHelp::findPositionNum(info, "09988.HK"), 0.0);

  const providers::DualCounterRelationship map{{"00737.HK", "80737.HK"}, {"87001.HK", "00823.HK"}};
  // Modifying a sell of 2,000 with 500 filled while holding 1,000: 2,500 available.
  EXPECT_EQ(TradeHelp::getTradePositionStatus(info, true, 2500, "00700.HK", 500.0, 2000.0, map),
            CounterTradePositionStatus::fullPosition);
  EXPECT_EQ(TradeHelp::getTradePositionStatus(info, true, 2501, "00700.HK", 500.0, 2000.0, std::nullopt),
            CounterTradePositionStatus::underPositionNoneDual);
  EXPECT_EQ(TradeHelp::getTradePositionStatus(info, false, 100, "00737.hk", std::nullopt, std::nullopt, map),
            CounterTradePositionStatus::underPositionDual);
  EXPECT_EQ(TradeHelp::getTradePositionStatus(info, false, 100, "87001.HK", std::nullopt, std::nullopt, map),
            CounterTradePositionStatus::fullPositionNeedTrans);
  EXPECT_EQ(TradeHelp::getDualCounterAssetInfo("87001.hk", info, map), (core::DualCounterAssetInfo{"00823.HK", 10}));
  EXPECT_FALSE(TradeHelp::getDualCounterAssetInfo("00700.HK", info, map));
  EXPECT_TRUE(TradeHelp::isHaveDualCounterAsset("00737.hk", map));
  EXPECT_FALSE(TradeHelp::isHaveDualCounterAsset("00737.hk", std::nullopt));
}

TEST(TradeHelp, CurrencyDecimalsAndCash) {
  auto& cache = quote::CacheManager::shared();
  cache.getQuoteModel("AAPL.US");
  EXPECT_EQ(TradeHelp::getPriceFloat("AAPL.US", false), 3);  // 0.85
  EXPECT_EQ(TradeHelp::getPriceFloat("AAPL.US", true), 2);   // 1.20
  EXPECT_EQ(TradeHelp::getPriceFloat("00700.HK", true), 3);
  EXPECT_EQ(TradeHelp::getPriceFloat("600000.SH", true), 2);
  EXPECT_EQ(TradeHelp::tradeCurrency("AAPL.US"), CurrencyType::USD);
  EXPECT_EQ(TradeHelp::tradeCurrency("600000.SH"), CurrencyType::CNY);
  EXPECT_EQ(TradeHelp::tradeCurrency("00700.HK"), CurrencyType::HKD);

  const auto withCurrency = [&](const char* symbol, const char* text) {
    auto snapshot = cache.getSnapshot(QString::fromLatin1(symbol));
    snapshot->tradingCurrency = QString::fromLatin1(text);
  };
  withCurrency("00001.HK", "RMB");
  withCurrency("00002.HK", "EUR");
  withCurrency("AAPL2.US", "null");
  EXPECT_EQ(TradeHelp::tradeCurrency("00001.HK"), CurrencyType::CNY);
  EXPECT_EQ(TradeHelp::tradeCurrency("00002.HK"), CurrencyType::HKD);
  EXPECT_EQ(TradeHelp::tradeCurrency("AAPL2.US"), CurrencyType::USD);

  providers::TradeInfo info;
  info.subAssetsList.push_back(providers::SubAssets::fromJson(
      Json{{"currency", "usd"}, {"ledgerBalance", 1000.1}, {"cashOnHold", 0.2}}));
  EXPECT_EQ(TradeHelp::calAvailCashBalance(info, "AAPL.US"), 999.9);
  EXPECT_EQ(TradeHelp::calAvailCashBalance(info, "00700.HK"), 0.0);
}

TEST(TradeHelp, Texts) {
  const l10n::L10n t = l10n::L10n::of(nullptr);
  // Whole lots are judged first, even with a price of 0.
  EXPECT_EQ(TradeHelp::submitDesc(true, "00700.HK", 150, false, 0), t.tradePage_tips_deal_non_integer());
  const struct {
    bool disabled;
    const char* symbol;
    double quantity, price;
    QString expected;
  } cases[] = {
      {false, "00700.HK", 100, 10, t.tradeTab_tips_transaction()},
      {true, "", 100, 10, t.tradePage_tips_deal_code_unspecified()},
      {true, "00700.HK", 0, 10, t.tradePage_tips_deal_count_zero()},
      {true, "00700.HK", 1e11, 10, t.tradePage_tips_deal_limit_over_max()},
      {true, "00700.HK", 100, 0, t.tradePage_tips_deal_price_zero()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TradeHelp::submitDesc(c.disabled, c.symbol, c.quantity, true, c.price), c.expected) << c.symbol;
  }
  EXPECT_EQ(TradeHelp::buySideText(true, TradePageMode::greyMarket), t.tradePage_buttonSellTM());
  EXPECT_EQ(TradeHelp::buySideText(false, TradePageMode::modify), t.tradePage_buttonBuy());
  EXPECT_NE(TradeHelp::buySideText(true, TradePageMode::greyMarket), TradeHelp::buySideText(true, TradePageMode::normal));

  EXPECT_EQ(TradeHelp::getEventName(TradePageMode::greyMarketModify, true, false), "toStockDetailGrey");
  EXPECT_EQ(TradeHelp::getEventName(TradePageMode::greyMarket, false, false), "toTradePanelGreySubWindow");
  EXPECT_EQ(TradeHelp::getEventName(TradePageMode::modify, true, true), "toStockDetail");
  EXPECT_EQ(TradeHelp::getEventName(TradePageMode::normal, false, true), "toTradePanelSubWindow");
  EXPECT_EQ(TradeHelp::getEventName(TradePageMode::normal, false, false), "toTradePanel");
  EXPECT_EQ(TradeTypeConvert::title(core::TradeActionType::newSplitOrder),
            TradeTypeConvert::title(core::TradeActionType::newOrder));
  EXPECT_NE(TradeTypeConvert::title(core::TradeActionType::cancelOrder),
            TradeTypeConvert::title(core::TradeActionType::modifyOrder));
}

}  // namespace
}  // namespace qorvi::module
