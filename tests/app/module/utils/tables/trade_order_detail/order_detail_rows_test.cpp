// What the detail screens show of one order, and the windows' descriptions
// and update events, without a broker.
#include "app/module/utils/tables/trade_order_detail/deal_item.h"
#include "app/module/utils/tables/trade_order_detail/order_detail_content.h"
#include "app/module/utils/tables/trade_order_detail/order_detail_window.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/models/quote_model.h"
#include "async/blocking_wait.h"

#include <gtest/gtest.h>

namespace qorvi::module::tables {
namespace {

using providers::TradeOrder;

class OrderDetailRows : public testing::Test {
protected:
  void SetUp() override { l10n::L10n::load(QStringLiteral("zh_CN")); }

  static TradeOrder order(const Json& fields) { return TradeOrder::fromJson(fields); }

  // The row's content by its label; "<none>" when there is no such row.
  static QString content(const std::vector<DetailRow>& rows, const QString& label) {
    for (const DetailRow& r : rows) {
      if (r.label == label) return r.content;
    }
    return QStringLiteral("<none>");
  }
  static std::vector<DetailRow> today(const TradeOrder& o) { return orderDetailRows(o, quote::QuoteModel(QString()), nullptr, false); }
  static std::vector<DetailRow> history(const TradeOrder& o) { return orderDetailRows(o, quote::QuoteModel(QString()), nullptr, true); }
};

const Json kAuction{{"orderId", "D0017"}, {"stockCode", "00700"}, {"assetCode", "00700.HK"}, {"stockName", "腾讯控股"},
                    {"orderSide", "Buy"}, {"orderType", "O"}, {"clientOrderStatus", "UNDER_LISTING"},
                    {"orderPrice", 365.0}, {"orderQty", 100.0}, {"ccy", "HKD"}, {"dateTime", "20240105093015"}};

TEST_F(OrderDetailRows, AnUnfilledHongKongAuctionOrderShowsItsWordsTodayAndItsFiguresInTheHistory) {
  EXPECT_EQ(content(today(order(kAuction)), "订单价格"), "竞价");
  EXPECT_EQ(content(today(order(kAuction)), "订单金额"), "--");
  EXPECT_EQ(content(history(order(kAuction)), "订单价格"), "365.000");
  EXPECT_EQ(content(history(order(kAuction)), "订单金额"), "36,500.000");
  // Filled, today's detail computes the amount too, and adds the fill rows.
  Json filled = kAuction;
  filled["clientOrderStatus"] = "FILLED";
  filled["filledQty"] = 100.0;
  filled["averagePrice"] = 365.2;
  filled["netAmount"] = 36520.0;
  const auto rows = today(order(filled));
  EXPECT_EQ(content(rows, "订单金额"), "36,500.000");
  EXPECT_EQ(content(rows, "成交数量/均价"), "100 / 365.200");
  EXPECT_EQ(content(rows, "成交金额"), "36,520.000");
  EXPECT_EQ(content(today(order(kAuction)), "成交金额"), "<none>");
  // The market of a record that names its symbol comes from the suffix.
  EXPECT_EQ(content(rows, "市场"), "香港");
  EXPECT_EQ(content(rows, "名称代码"), "腾讯控股 00700");
  EXPECT_EQ(content(rows, "下单时间"), "2024/1/5 09:30:15");
  EXPECT_EQ(content(rows, "期限"), "当日有效");
}

TEST_F(OrderDetailRows, OnlyAUsOrderWithAKnownSessionHasASessionRowAndOnlyToday) {
  const struct {
    const char* asset;
    const char* session;
    const char* shown;
  } cases[] = {{"AAPL.US", "0", "盘中"}, {"AAPL.US", "1", "盘前+盘中"}, {"AAPL.US", "2", "盘前+盘中+盘后"},
               {"AAPL.US", "3", "<none>"}, {"AAPL.US", "", "<none>"}, {"00700.HK", "1", "<none>"}};
  for (const auto& c : cases) {
    const TradeOrder o = order(Json{{"assetCode", c.asset}, {"stockCode", "X"}, {"tradingSessionId", c.session}});
    EXPECT_EQ(content(today(o), "时段"), QString::fromUtf8(c.shown)) << c.asset << " " << c.session;
    EXPECT_EQ(content(history(o), "时段"), "<none>");
  }
}

TEST_F(OrderDetailRows, TypeCurrencyStatusAndMarketFallbacks) {
  const TradeOrder odd = order(Json{{"orderType", "Z"}, {"ccy", "null"}, {"clientOrderStatus", "REJECT"},
                                    {"hostMessage", "价格偏离"}, {"assetCode", "CNY"}});
  const auto rows = today(odd);
  EXPECT_EQ(content(rows, "订单类型"), "增强限价单(ELO)");
  EXPECT_EQ(content(history(odd), "订单类型"), "Z");
  EXPECT_EQ(content(history(order(Json::object())), "订单类型"), "--");
  EXPECT_EQ(content(rows, "币种"), "--");
  EXPECT_EQ(content(rows, "市场"), "沪深");
  EXPECT_EQ(content(rows, "订单号"), "--");
  const auto status = std::find_if(rows.begin(), rows.end(), [](const DetailRow& r) { return r.label == u"订单状态"; });
  ASSERT_NE(status, rows.end());
  EXPECT_EQ(status->contentTips, "价格偏离");
  EXPECT_TRUE(status->contentColor.has_value());
  EXPECT_NE(status->contentIcon, 0u);
  // An empty record: every text has its fallback, quantities are zero.
  const auto empty = today(order(Json::object()));
  EXPECT_EQ(content(empty, "订单数量"), "0");
  EXPECT_EQ(content(empty, "下单时间"), "--");
  EXPECT_EQ(content(empty, "市场"), "--");

  for (const auto& [code, name] : std::vector<std::pair<QString, QString>>{
           {"HKD", "香港"}, {"usd", "美国"}, {"CNY", "沪深"}, {"OTHER", "其他"}, {"JPY", "--"}, {"", "--"}}) {
    EXPECT_EQ(getMarket(code), name) << code.toStdString();
  }
}

TEST_F(OrderDetailRows, DealsFeesAndTheirTexts) {
  EXPECT_EQ(dealCells(DealItem::fromJson(Json{{"dateTime", "20240105093015"}, {"filledQty", 1234.5}, {"price", 10.5},
                                              {"corrBroker", "6999"}})),
            (QStringList{"2024/1/5 09:30:15", "1,234.5", "10.500", "6999"}));
  // Absent keys keep their defaults; the list text round-trips.
  const DealItem bare = DealItem::fromJson(Json::object());
  EXPECT_EQ(dealCells(bare), (QStringList{"--", "0", "0.000", "--"}));
  EXPECT_EQ(QString::fromStdString(bare.toJson().dump()),
            R"({"dateTime":"--","filledQty":0.0,"price":0.0,"corrBroker":"--"})");
  EXPECT_EQ(dealListText({}), "[]");
  EXPECT_EQ(dealListFromText(dealListText({bare, bare})).size(), 2u);
  EXPECT_TRUE(dealListFromText(QStringLiteral("{broken")).empty());

  SummaryPrice fees = SummaryPrice::of(order(Json{{"commissionCharge", 1000.0}, {"otherfees", 12.345}, {"ccy", "hkd"}}));
  EXPECT_EQ(fees.totalLabel(), "合计费用(HKD)");
  EXPECT_EQ(feeText(fees.total()), "1,012.35");
  EXPECT_EQ(SummaryPrice::of(order(Json::object())).totalLabel(), "合计费用(-)");
}

TEST_F(OrderDetailRows, WindowsReadTheirArgumentsAndTakeUpdatesOfTheirOwnName) {
  auto today = std::dynamic_pointer_cast<OrderDetailWindowInfo>(orderDetailWindowInfoCreator(Json{{"orderNo", "D1"}}));
  ASSERT_TRUE(today);
  EXPECT_EQ(today->type(), "order_detail");
  EXPECT_EQ(today->title(nullptr), "订单详情");
  auto handler = std::dynamic_pointer_cast<OrderDetailManagerEventHandler>(today->eventHandler());
  ASSERT_TRUE(handler);
  EXPECT_EQ(handler->orderNo(), "D1");
  int notified = 0;
  QObject context;
  handler->listen(&context, [&] { ++notified; });
  async::blockingWait(handler->onEvent({QStringLiteral("other"), QStringLiteral("trade_order_sub"), Json{{"orderNo", "X"}}}));
  EXPECT_EQ(handler->orderNo(), "D1");
  async::blockingWait(handler->onEvent({QStringLiteral("orderNo_update"), QStringLiteral("any"), Json{{"orderNo", 42}}}));
  EXPECT_EQ(handler->orderNo(), "42");
  async::blockingWait(handler->onEvent({QStringLiteral("orderNo_update"), QStringLiteral("trade_order_sub"), Json::object()}));
  EXPECT_EQ(handler->orderNo(), "");
  EXPECT_EQ(notified, 2);

  auto past = std::dynamic_pointer_cast<HistoryOrderDetailWindowInfo>(
      historyOrderDetailWindowInfoCreator(Json{{"order", Json{{"orderId", "H1"}}}}));
  ASSERT_TRUE(past);
  EXPECT_EQ(past->title(nullptr), "历史订单详情");
  auto history = std::dynamic_pointer_cast<HistoryOrderDetailManagerEventHandler>(past->eventHandler());
  ASSERT_TRUE(history);
  EXPECT_EQ(history->order(), (Json{{"orderId", "H1"}}));
  async::blockingWait(history->onEvent({QStringLiteral("orderNo_history_update"), QString(), Json{{"order", "text"}}}));
  EXPECT_EQ(history->order(), Json::object());

  const window::WindowOptions o = orderDetailWindowOptions();
  EXPECT_EQ(o.size, QSize(420, 776));
  EXPECT_EQ(o.minimumSize, QSize(420, 776));
  EXPECT_EQ(o.maximumSize, QSize(630, 1164));
  EXPECT_EQ(o.fullScreenable, false);
  EXPECT_DOUBLE_EQ(*o.aspectRatio, 420.0 / 776.0);
}

}  // namespace
}  // namespace qorvi::module::tables
