// The order-detail windows' data against the simulated broker's trading book,
// seeded as the demo accounts are: the main window's answers (no trading
// token leaves it, the account's own session signs the loads), today's
// detail loading, switching and failing, and both screens painted in both
// themes.
#include "../../trade/table/order_cancel_fixture.h"
#include "app/core/window/multi_window_channel.h"
#include "app/module/utils/base/load_status_view.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_order_helper.h"
#include "app/module/utils/tables/trade_order_detail/order_detail_page.h"
#include "app/module/utils/tables/trade_order_detail/trade_order_detail_method_group.h"
#include "app_theme/themes.h"
#include "async/delay.h"
#include "simulator/demo_order_seed.h"
#include "support/painted_texts.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace qorvi::module::tables {
namespace {

using providers::TradeOrder;
using trade::kLoadOrder;

const QString kDetails = QString::fromLatin1(sim::kLoadDetailsPath);

class OrderDetailSim : public trade::OrderCancelSim {
protected:
  void SetUp() override {
    OrderCancelSim::SetUp();
    if (HasFatalFailure()) return;
    sim::seedDemoOrders(*book, QStringLiteral("A1"), clock.nowUtc());
    settle();
  }

  Json call(const QString& name, Json data = nullptr) {
    TradeOrderDetailMethodGroup group;
    return async::blockingWait(group.onCall(1, name, std::move(data)));
  }
  static Json orderArgs(const char* orderNo, const char* session = "forged-session") {
    return Json{{"accountNo", "A1"}, {"orderNo", orderNo}, {"tradeSession", session}};
  }
  QString session() { return users->account(QStringLiteral("A1"))->tradeSession; }

  // Waits for the load to end.
  static bool loaded(const OrderDetailViewModel& vm) {
    return qorvi::test::waitUntil([&] { return vm.loadStatus() != LoadStatus::loading; }, 8000);
  }
};

TEST_F(OrderDetailSim, TheMainWindowAnswersWithoutLettingTheTokenOut) {
  EXPECT_EQ(call(QStringLiteral("accountNo")), "A1");
  EXPECT_EQ(call(QStringLiteral("tradeSession")), "•");
  EXPECT_NE(session(), "•");
  EXPECT_EQ(call(QStringLiteral("noSuchMethod")), Json(nullptr));
  EXPECT_EQ(call(QStringLiteral("priceFloat"), Json{{"symbol", "600519.SH"}}), 2);
  EXPECT_EQ(call(QStringLiteral("priceFloat"), Json{{"symbol", "00700.HK"}}), 3);
  EXPECT_EQ(call(QStringLiteral("quoteModel"), Json{{"symbol", "00700.HK"}}).value("symbol", std::string()), "00700.HK");

  sim->clearRequests();
  const Json order = call(QStringLiteral("tradeOrder"), orderArgs("D0003"));
  EXPECT_EQ(order["orderId"], "D0003");
  EXPECT_EQ(order["clientOrderStatus"], "FILLED");
  const Json deals = Json::parse(call(QStringLiteral("dealItemList"), orderArgs("D0003")).get<std::string>());
  ASSERT_EQ(deals.size(), 2u);
  EXPECT_EQ(deals[0]["filledQty"], 400.0);
  EXPECT_EQ(deals[0]["corrBroker"], "6999");
  // A passed session is ignored: the account's own one went out, and the
  // order load asked for the day in Hong Kong.
  const QList<sim::RecordedRequest> loads = sim->requests(kLoadOrder);
  ASSERT_EQ(loads.size(), 1);
  EXPECT_EQ(QString::fromUtf8(loads[0].header("Trade-Session")), session());
  const QString hkToday = clock.nowUtc().toTimeZone(QTimeZone("Asia/Hong_Kong")).toString(QStringLiteral("ddMMyyyy"));
  EXPECT_EQ(loads[0].json()->value("fromDate", std::string()), hkToday.toStdString());
  EXPECT_EQ(loads[0].json()->value("orderId", std::string()), "D0003");
  for (const sim::RecordedRequest& r : sim->requests(kDetails)) {
    EXPECT_EQ(QString::fromUtf8(r.header("Trade-Session")), session());
  }

  // Not among today's orders, or no deals: the empty record and "[]".
  EXPECT_EQ(call(QStringLiteral("tradeOrder"), orderArgs("NOPE")), TradeOrder().toJson());
  EXPECT_EQ(call(QStringLiteral("tradeOrder"), orderArgs("")), TradeOrder().toJson());
  EXPECT_EQ(call(QStringLiteral("dealItemList"), orderArgs("D0001")), "[]");

  // An account this terminal holds no session for: refused unsent.
  sim->clearRequests();
  EXPECT_EQ(call(QStringLiteral("tradeOrder"), Json{{"accountNo", "B9"}, {"orderNo", "D0003"}}), TradeOrder().toJson());
  EXPECT_EQ(call(QStringLiteral("dealItemList"), Json{{"accountNo", "B9"}, {"orderNo", "D0003"}}), "[]");
  EXPECT_TRUE(sim->requests(kLoadOrder).isEmpty());
  EXPECT_TRUE(sim->requests(kDetails).isEmpty());
}

TEST_F(OrderDetailSim, ANewerOrderNumberWinsOverADelayedLoad) {
  OrderDetailSource source = OrderDetailSource::mainWindow();
  // The first order's record comes late.
  source.tradeOrder = [](QString a, QString o, QString t) -> QCoro::Task<Json> {
    if (o == u"D0002") co_await async::delay(std::chrono::milliseconds(600));
    QCoro::Task<Json> loaded = OrderDetailSource::mainWindow().tradeOrder(a, o, t);
    co_return co_await std::move(loaded);
  };
  OrderDetailViewModel vm(QStringLiteral("D0002"), source);
  async::spawn(vm.fetchData());
  settle(50);
  vm.updateOrderNo(QStringLiteral("D0003"));
  ASSERT_TRUE(loaded(vm));
  settle(900);  // past the late answer
  EXPECT_EQ(vm.selectOrderNo(), "D0003");
  EXPECT_EQ(vm.selectOrder().orderId, "D0003");
  ASSERT_EQ(vm.dealItems().size(), 2u);
  EXPECT_EQ(vm.loadStatus(), LoadStatus::success);
  EXPECT_DOUBLE_EQ(vm.summaryPrice().commission, 50.0);
}

TEST_F(OrderDetailSim, AFailedWindowCallEndsAsFailedAndTheRetryLoads) {
  OrderDetailSource source = OrderDetailSource::mainWindow();
  auto failures = std::make_shared<int>(1);
  source.accountNo = [failures]() -> QCoro::Task<QString> {
    if ((*failures)-- > 0) throw window::WindowCallError(window::WindowCallError::kTimeout, QStringLiteral("no answer"));
    co_return QStringLiteral("A1");
  };
  OrderDetailContainer container(QStringLiteral("D0003"), nullptr, source);
  ASSERT_TRUE(loaded(container.model()));
  EXPECT_EQ(container.model().loadStatus(), LoadStatus::failed);
  settle(50);
  EXPECT_EQ(container.page()->statusView()->status(), LoadStatus::failed);
  // The failure area's tap.
  QTest::mouseClick(container.page()->statusView(), Qt::LeftButton, {}, container.page()->statusView()->rect().center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return container.model().loadStatus() == LoadStatus::success; }, 8000));
  EXPECT_EQ(container.model().selectOrder().orderId, "D0003");

  // Without a current account: the empty state, no order asked for.
  source.accountNo = []() -> QCoro::Task<QString> { co_return QString(); };
  OrderDetailViewModel none(QStringLiteral("D0003"), source);
  sim->clearRequests();
  async::blockingWait(none.fetchData());
  EXPECT_EQ(none.loadStatus(), LoadStatus::noData);
  EXPECT_TRUE(sim->requests(kLoadOrder).isEmpty());
}

TEST_F(OrderDetailSim, BothScreensPaintTheirSectionsInBothThemes) {
  for (bool light : {true, false}) {
    SCOPED_TRACE(light ? "light" : "dark");
    theme::AppTheme::of(nullptr).setThemeType(light ? theme::pcLightTheme() : theme::pcDarkTheme());
    // A filled order: rows, deals and fees.
    OrderDetailContainer filled(QStringLiteral("D0003"), nullptr, OrderDetailSource::mainWindow(), &window);
    filled.resize(420, 776);
    filled.show();
    ASSERT_TRUE(loaded(filled.model()));
    settle(100);
    QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&filled));
    for (const char* t : {"成交明细", "成交时间", "对手经纪", "6999", "费用详情", "佣金", "代收费", "合计费用(HKD)",
                          "62.50", "*最终交收金额以结单为准"}) {
      EXPECT_TRUE(texts.join(QString()).contains(QString::fromUtf8(t))) << t << " in " << texts.join(u'|').toStdString();
    }
    const QImage image = filled.grab().toImage();
    EXPECT_EQ(image.pixelColor(2, 2), theme::AppTheme::of(&filled).color().background);

    // An open order: no deal table, no fees.
    OrderDetailContainer open(QStringLiteral("D0001"), nullptr, OrderDetailSource::mainWindow(), &window);
    open.resize(420, 776);
    open.show();
    ASSERT_TRUE(loaded(open.model()));
    settle(100);
    texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&open));
    EXPECT_FALSE(texts.contains(QStringLiteral("成交明细")));
    EXPECT_FALSE(texts.contains(QStringLiteral("费用详情")));
    EXPECT_TRUE(texts.contains(OrderHelper::orderStatusText(QStringLiteral("UNDER_LISTING"))))
        << texts.join(u'|').toStdString();

    // A past order: the rows alone.
    const Json past = book->account(QStringLiteral("A1")).historyOrders.first();
    HistoryOrderDetailContainer history(past, nullptr, {}, &window);
    history.resize(420, 776);
    history.show();
    settle(100);
    texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&history));
    EXPECT_TRUE(texts.contains(QString::fromStdString(past["orderId"].get<std::string>())));
    EXPECT_TRUE(texts.contains(QStringLiteral("当日有效")));
    EXPECT_FALSE(texts.contains(QStringLiteral("成交明细")));
  }
  theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::tables
