// The stock order tables' filters, presets and cell texts, headless: status
// groups, the side and stock filters, the date presets' month arithmetic,
// the amounts and prices of the columns, the order time and the cancel
// dialog's rows and tips.
#include "app/module/utils/tables/trade_order_list/order_cells.h"
#include "app/module/utils/tables/trade_order_list/trade_order_enums.h"
#include "app/module/utils/tables/trade_order_list/trade_order_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_models/trade_items.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/models/snapshot_model.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace qorvi::module::tables {
namespace {

using providers::TradeOrder;

TradeOrder order(const char* asset, const char* status = "UNDER_LISTING", const char* side = "Buy") {
  TradeOrder o;
  const QString a = QString::fromLatin1(asset);
  o.assetCode = a;
  o.stockCode = a.left(a.lastIndexOf(u'.'));
  o.stockName = QStringLiteral("name");
  if (status) o.clientOrderStatus = QString::fromLatin1(status);
  o.orderSide = QString::fromLatin1(side);
  o.orderId = QStringLiteral("1");
  return o;
}

TEST(OrderFilters, StatusGroupsTakeTheirCodesInAnyCaseAndOnlyAllTakesNoStatus) {
  struct Case {
    const char* status;
    OrderFilterStatus group;
  };
  const Case cases[] = {
      {"IN_PROCESSING", OrderFilterStatus::preSubmit},       {"approval_required", OrderFilterStatus::preSubmit},
      {"APPROVING", OrderFilterStatus::preSubmit},           {"UNDER_LISTING", OrderFilterStatus::preFinish},
      {"PARTIALLY_FILLED", OrderFilterStatus::preFinish},    {"FILLED", OrderFilterStatus::finished},
      {"PARTIALLY_REJECT", OrderFilterStatus::finished},     {"PARTIALLY_CANCEL", OrderFilterStatus::finished},
      {"PARTIALLY_FILLED_CANCEL", OrderFilterStatus::finished}, {"REJECT", OrderFilterStatus::canceled},
      {"REJECT_NEW", OrderFilterStatus::canceled},           {"cancel", OrderFilterStatus::canceled},
      {"ORDER_CANCELED", OrderFilterStatus::canceled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    for (OrderFilterStatus group : utils::enumValues<OrderFilterStatus>()) {
      const bool expected = group == OrderFilterStatus::all || group == c.group;
      EXPECT_EQ(OrderFilterStatusExtend::contains(group, QString::fromLatin1(c.status)), expected);
    }
  }
  for (OrderFilterStatus group : utils::enumValues<OrderFilterStatus>()) {
    EXPECT_EQ(OrderFilterStatusExtend::contains(group, std::nullopt), group == OrderFilterStatus::all);
    EXPECT_EQ(OrderFilterStatusExtend::contains(group, QStringLiteral("FOO")), group == OrderFilterStatus::all);
  }
}

TEST(OrderFilters, HistoryDaysGoOutAsTheBrokersDays) {
  // A picked or preset day is itself; "now" is its day in Hong Kong.
  EXPECT_EQ(OrderHistoryDateExtend::requestDay(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), QStringLiteral("20240305"));
  const QDateTime lateUtc(QDate(2026, 3, 5), QTime(20, 0, 1), QTimeZone::utc());
  EXPECT_EQ(OrderHistoryDateExtend::requestDay(lateUtc), QStringLiteral("20260306"));
  const QDateTime earlyUtc(QDate(2026, 3, 5), QTime(1, 0, 1), QTimeZone::utc());
  EXPECT_EQ(OrderHistoryDateExtend::requestDay(earlyUtc), QStringLiteral("20260305"));
}

TEST(OrderFilters, StockFilterIgnoresCaseAndSideFilterReadsTheSide) {
  std::vector<TradeOrder> list{order("AAPL.US"), order("aapl.US", "FILLED", "Sell"), order("00700.HK"),
                               order("00700.HK", nullptr, "Sell")};
  list.push_back(TradeOrder{});  // no code at all
  const auto codes = [](const std::vector<TradeOrder>& rows) {
    QStringList out;
    for (const TradeOrder& o : rows) out << o.stockCode.value_or(QStringLiteral("-"));
    return out;
  };
  EXPECT_EQ(codes(TradeOrderViewModel::filtered(list, QStringLiteral("aapl"), OrderFilterStatus::all, OrderDirect::all)),
            (QStringList{"AAPL", "aapl"}));
  EXPECT_EQ(codes(TradeOrderViewModel::filtered(list, QString(), OrderFilterStatus::all, OrderDirect::sell)),
            (QStringList{"aapl", "00700"}));
  EXPECT_EQ(codes(TradeOrderViewModel::filtered(list, std::nullopt, OrderFilterStatus::preFinish, OrderDirect::buy)),
            (QStringList{"AAPL", "00700"}));
  EXPECT_EQ(TradeOrderViewModel::filtered(list, std::nullopt, OrderFilterStatus::all, OrderDirect::all).size(), 5u);
  EXPECT_EQ(OrderDirectExtend::requestValue(OrderDirect::all), "");
  EXPECT_EQ(OrderDirectExtend::requestValue(OrderDirect::sell), "Sell");
}

TEST(OrderFilters, StockChoicesStartWithTheEmptyEntryAndListEachStockOnce) {
  using M = providers::StockSelectModel;
  const std::vector<M> entries{{QStringLiteral("00700"), QStringLiteral("腾讯控股")},
                               {QStringLiteral("AAPL"), QStringLiteral("苹果")},
                               {QStringLiteral("00700"), QStringLiteral("腾讯控股")},
                               {QStringLiteral("00700"), QStringLiteral("腾讯控股")}};
  const std::vector<M> choices = TradeOrderViewModel::stockChoices(entries);
  ASSERT_EQ(choices.size(), 3u);
  EXPECT_EQ(choices[0], M{});
  EXPECT_EQ(choices[1].stockCode, "00700");
  EXPECT_EQ(choices[2].stockCode, "AAPL");
}

TEST(OrderFilters, PresetsStartAtLocalMidnightAndMonthStepsRunOver) {
  EXPECT_EQ(calendarStartDate(QDate(2025, 3, 31), 1), QDate(2025, 3, 3));
  EXPECT_EQ(calendarStartDate(QDate(2024, 3, 31), 1), QDate(2024, 3, 2));  // leap year: 29 days
  EXPECT_EQ(calendarStartDate(QDate(2025, 5, 31), 3), QDate(2025, 3, 3));
  EXPECT_EQ(calendarStartDate(QDate(2025, 1, 15), 3), QDate(2024, 10, 15));
  const QDateTime now(QDate(2025, 3, 31), QTime(15, 20));
  const QTime midnight(0, 0);
  EXPECT_EQ(OrderHistoryDateExtend::getStartDate(OrderHistoryDate::all, now), QDateTime(QDate(2010, 1, 1), midnight));
  EXPECT_EQ(OrderHistoryDateExtend::getStartDate(OrderHistoryDate::week, now), QDateTime(QDate(2025, 3, 24), midnight));
  EXPECT_EQ(OrderHistoryDateExtend::getStartDate(OrderHistoryDate::month, now), QDateTime(QDate(2025, 3, 3), midnight));
  EXPECT_EQ(OrderHistoryDateExtend::getStartDate(OrderHistoryDate::quarter, now),
            QDateTime(QDate(2024, 12, 31), midnight));
  EXPECT_EQ(OrderHistoryDateExtend::getStartDate(OrderHistoryDate::custom, now), now);
  EXPECT_TRUE(OrderHistoryDateExtend::label(OrderHistoryDate::custom).isEmpty());
}

TEST(OrderCellsText, AmountsPricesAndTimesAsTheColumnsShowThem) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  TradeOrder auction = order("00700.HK");
  auction.ccy = QStringLiteral("hkd");
  auction.orderType = QStringLiteral("O");
  auction.orderQty = 1000;
  auction.orderPrice = 365;
  EXPECT_EQ(OrderCells::orderAmountText(auction), "--");
  auction.clientOrderStatus = QStringLiteral("PARTIALLY_FILLED");
  EXPECT_EQ(OrderCells::orderAmountText(auction), "365,000.000");

  TradeOrder sh = order("600519.SH");
  sh.orderPrice = 10.5;
  TradeOrder hk = order("00700.HK");
  hk.orderPrice = 10.5;
  EXPECT_EQ(OrderCells::priceText(sh, sh.orderPrice), "10.50");
  EXPECT_EQ(OrderCells::priceText(hk, hk.orderPrice), "10.500");
  EXPECT_EQ(OrderCells::quantityText(1234.5), "1,234.5");
  EXPECT_EQ(OrderCells::averagePriceText(10.5), "10.500");
  EXPECT_EQ(OrderCells::turnoverText(std::nullopt), "0.000");

  struct Time {
    const char* given;
    const char* shown;
  };
  const Time times[] = {
      {"20240305090102", "2024/3/5 09:01:02"}, {"2024030509:01:02", "2024/3/5 09:01:02"},
      {"abcdefghij", ""},                       {"2024-03-05 09:01:02", ""},
      {"2024030", "--"},
  };
  for (const Time& t : times) EXPECT_EQ(OrderCells::formatSpecDate(QString::fromLatin1(t.given)), t.shown) << t.given;
  EXPECT_EQ(OrderCells::formatSpecDate(std::nullopt), "--");

  TradeOrder type = order("00700.HK");
  EXPECT_EQ(OrderCells::orderTypeText(type), "--");
  type.orderType = QStringLiteral("ZZ");
  EXPECT_EQ(OrderCells::orderTypeText(type), "ZZ");
  EXPECT_EQ(OrderCells::halfWidth(QStringLiteral("阿里巴巴－Ｗ　Ａ─")), "阿里巴巴-W A-");
  TradeOrder noCcy = order("00700.HK");
  noCcy.ccy = QStringLiteral("null");
  EXPECT_EQ(OrderCells::currencyText(noCcy), "--");
}

TEST(OrderCellsText, TheLastPriceIsTheLiveOneOrNone) {
  quote::CacheManager& cache = quote::CacheManager::shared();
  cache.resetForTesting();
  TradeOrder resting = order("00700.HK");
  resting.orderPrice = 368.2;
  resting.closePrice = 368.2;
  // No quote yet: neither the order's price nor a zero stands in.
  EXPECT_EQ(OrderCells::lastPriceText(resting), "--");
  cache.getSnapshot(QStringLiteral("00700.HK"))->last = 0;
  EXPECT_EQ(OrderCells::lastPriceText(resting), "--");
  cache.getSnapshot(QStringLiteral("00700.HK"))->last = 325.4;
  EXPECT_EQ(OrderCells::lastPriceText(resting), "325.400");
  TradeOrder aShare = order("600519.SH");
  aShare.closePrice = 0;
  EXPECT_EQ(OrderCells::lastPriceText(aShare), "--");
  cache.getSnapshot(QStringLiteral("600519.SH"))->last = 1650.5;
  EXPECT_EQ(OrderCells::lastPriceText(aShare), "1650.50");
  cache.resetForTesting();
}

TEST(OrderCellsText, ModifyNeedsAnAmendableOrderOutsideTheMainlandAndNotAtMarket) {
  TradeOrder sz = order("000001.SZ");
  sz.amendOrCancelOrder = QStringLiteral("1");
  EXPECT_FALSE(OrderCells::isChangeable(sz));
  EXPECT_TRUE(OrderCells::isCancelable(sz));
  TradeOrder hk = order("00700.HK");
  hk.amendOrCancelOrder = QStringLiteral("1");
  EXPECT_TRUE(OrderCells::isChangeable(hk));
  hk.orderType = QStringLiteral("MO");
  EXPECT_FALSE(OrderCells::isChangeable(hk));
  hk.orderType = QStringLiteral("E");
  hk.amendOrCancelOrder = QStringLiteral("0");
  EXPECT_FALSE(OrderCells::isChangeable(hk));
  EXPECT_FALSE(OrderCells::isCancelable(hk));
}

TEST(OrderCancelRows, RowsAndTheTipUnderTheDeadline) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  const l10n::L10n t = l10n::L10n::of(nullptr);
  TradeOrder o = order("AAPL.US");
  o.accountId = QStringLiteral("A1");
  o.orderType = QStringLiteral("L");
  o.orderPrice = 188.25;
  o.orderQty = 1500;
  o.filledQty = 499.5;
  o.ccy = QStringLiteral("USD");
  o.tradingSessionId = QStringLiteral("1");
  const auto rows = TradeOrderViewModel::cancelRows(o, nullptr);
  QStringList labels;
  for (const auto& r : rows) labels << r.label;
  EXPECT_EQ(labels, (QStringList{"账户", "订单类型", "方向", "名称", "代码", "价格", "数量", "时段", "金额", "期限"}));
  EXPECT_EQ(rows[0].value, "A1");
  EXPECT_EQ(rows[2].value, "买入");
  EXPECT_EQ(rows[4].value, "AAPL");
  EXPECT_EQ(rows[6].value, "1,000");  // 1,000.5 left, cut
  EXPECT_EQ(rows[7].value, "盘前+盘中");
  EXPECT_EQ(rows[8].value, "USD 188,344.13");
  EXPECT_EQ(rows[8].tip, "*不包括交易费用");
  EXPECT_TRUE(rows[9].tip.isEmpty());

  struct Tip {
    const char* status;
    double filled;
    QString tip;
  };
  const Tip tips[] = {
      {"FILLED", 1500, u'*' + t.tradeTab_order_cancel_tips1()},
      {"PARTIALLY_FILLED_CANCEL", 10, u'*' + t.tradeTab_order_cancel_tips2()},
      {"REJECT", 0, u'*' + t.tradeTab_order_cancel_tips3()},
      {"UNDER_LISTING", 0, QString()},
  };
  TradeOrder hk = order("00700.HK");
  hk.orderQty = 1500;
  hk.orderType = QStringLiteral("O");
  for (const Tip& c : tips) {
    hk.clientOrderStatus = QString::fromLatin1(c.status);
    hk.filledQty = c.filled;
    const auto r = TradeOrderViewModel::cancelRows(hk, nullptr);
    EXPECT_EQ(r.back().tip, c.tip) << c.status;
    EXPECT_EQ(r[r.size() - 2].label, "金额(估算)");  // at-auction: estimated
    EXPECT_EQ(r.size(), 9u);  // no session row outside the US
  }
  EXPECT_EQ(TradeOrderViewModel::exportFileName(OrderDateType::today, QDate(2026, 3, 5)), "Orders_20260305");
  EXPECT_EQ(TradeOrderViewModel::exportFileName(OrderDateType::history, QDate(2026, 3, 5)), "History_20260305");
}

}  // namespace
}  // namespace qorvi::module::tables
