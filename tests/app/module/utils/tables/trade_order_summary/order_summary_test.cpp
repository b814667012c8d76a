// Today's deals summary: the rows as read from the broker, the side and code
// filters on what was loaded, overlapping reloads, a sign-out, and the page
// painted in both themes.
#include "../../trade/table/order_cancel_fixture.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/utils/tables/trade_order_summary/trade_order_summary_page.h"
#include "app/module/utils/tables/trade_order_summary/trade_order_summary_view_model.h"
#include "app_theme/themes.h"
#include "simulator/demo_order_seed.h"
#include "support/painted_texts.h"

#include <gtest/gtest.h>

namespace qorvi::module::tables {
namespace {

const QString kSummary = QString::fromLatin1(sim::kLoadDealsSummaryPath);

TEST(OrderSummaryModelTest, ReadsTheBrokersRowsTolerantly) {
  const struct {
    Json side;
    SummaryDirection expected;
  } sides[] = {{"SELL", SummaryDirection::sell}, {"Buy", SummaryDirection::buy}, {"all", SummaryDirection::all},
               {"short", SummaryDirection::buy}, {nullptr, SummaryDirection::buy}};
  for (const auto& c : sides) {
    EXPECT_EQ(OrderSummaryModel::fromJson(Json{{"orderSide", c.side}}).orderSide, c.expected) << c.side.dump();
  }
  const OrderSummaryModel m = OrderSummaryModel::fromJson(
      Json{{"filledAmount", "9876.5"}, {"filledQty", 2500}, {"averagePrice", 12.5}, {"stockCode", "00700.HK"}});
  EXPECT_DOUBLE_EQ(m.filledAmount, 9876.5);
  EXPECT_EQ(m.filledQty, 2500);
  EXPECT_EQ(m.toString(), R"({"filledAmount":9876.5,"filledQty":2500,"averagePrice":12.5,"orderSide":"buy",)"
                          R"("stockCode":"00700.HK","stockName":"","ccy":""})");
}

class OrderSummarySim : public trade::OrderCancelSim {
protected:
  void SetUp() override {
    OrderCancelSim::SetUp();
    if (HasFatalFailure()) return;
    sim::seedDemoOrders(*book, QStringLiteral("A1"), clock.nowUtc());
    settle();
  }
  void TearDown() override {
    vm.reset();
    OrderCancelSim::TearDown();
  }

  TradeOrderSummaryViewModel& make() {
    vm = std::make_unique<TradeOrderSummaryViewModel>();
    vm->init();
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return !vm->isFetching() && vm->rowCount() > 0; }, 8000));
    settle(200);
    return *vm;
  }
  QStringList cells(int column) const {
    QStringList out;
    for (int r = 0; r < vm->rowCount(); ++r) out << vm->getItemData(home, column, r).content;
    return out;
  }
  QStringList codes() const {
    QStringList out;
    for (const auto& c : vm->stockSelectList()) out << c.stockCode.value_or(QStringLiteral("<all>"));
    return out;
  }

  std::unique_ptr<TradeOrderSummaryViewModel> vm;
};

TEST_F(OrderSummarySim, RowsPerSecurityAndSideWithOneChoicePerCode) {
  TradeOrderSummaryViewModel& m = make();
  EXPECT_EQ(cells(1), (QStringList{"09988.HK", "00005.HK", "01211.HK", "00700.HK", "09988.HK"}));
  EXPECT_EQ(codes(), (QStringList{"<all>", "09988.HK", "00005.HK", "01211.HK", "00700.HK"}));
  EXPECT_EQ(cells(0), (QStringList{"卖出", "买入", "卖出", "卖出", "买入"}));
  EXPECT_EQ(cells(3)[1], "63.500");
  EXPECT_EQ(cells(4)[1], "800");
  EXPECT_EQ(cells(5)[1], "50,800.000");
  const auto& columns = m.columns();
  ASSERT_EQ(columns.size(), 6u);
  const double widths[] = {42, 90, 152, 88, 100, 130};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(columns[i].width, widths[i]) << columns[i].field.toStdString();

  m.selectDirection(QStringLiteral("sell"));
  EXPECT_EQ(cells(1), (QStringList{"09988.HK", "01211.HK", "00700.HK"}));
  m.selectFilterCode(QStringLiteral("09988.hk"));
  EXPECT_EQ(m.filterCode(), "09988.HK");
  EXPECT_EQ(cells(1), (QStringList{"09988.HK"}));
  m.selectFilterCode(QStringLiteral("09988.HK"));
  EXPECT_EQ(m.filterCode(), "");
  m.selectDirection(QStringLiteral("nonsense"));
  EXPECT_EQ(m.direction(), SummaryDirection::all);
  EXPECT_EQ(m.rowCount(), 5);

  // The filters survive a reload; a code the new rows lack shows nothing
  // while it stays chosen.
  m.selectFilterCode(QStringLiteral("00005.HK"));
  book->account(QStringLiteral("A1")).todayOrders.removeIf([](const Json& o) { return o["orderId"] == "D0003"; });
  async::blockingWait(m.fetchData());
  EXPECT_EQ(m.rowCount(), 0);
  EXPECT_EQ(m.filterCode(), "00005.HK");
  EXPECT_EQ(m.allData().size(), 4u);
}

TEST_F(OrderSummarySim, OverlappingReloadsKeepOneChoicePerCodeAndASignOutEmptiesAtOnce) {
  TradeOrderSummaryViewModel& m = make();
  sim->clearRequests();
  async::spawn(m.fetchData());
  async::spawn(m.fetchData());
  async::blockingWait(m.fetchData());
  settle(500);
  EXPECT_GE(sim->requests(kSummary).size(), 2);
  EXPECT_EQ(codes(), (QStringList{"<all>", "09988.HK", "00005.HK", "01211.HK", "00700.HK"}));
  EXPECT_EQ(m.rowCount(), 5);

  sim->clearRequests();
  providers::AccountManager::shared().clearAllAccountLoginInfo();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return m.rowCount() == 0; }, 5000));
  EXPECT_EQ(codes(), (QStringList{"<all>"}));
  EXPECT_TRUE(sim->requests(kSummary).isEmpty());
}

TEST_F(OrderSummarySim, ThePagePaintsBarTableAndNoteInBothThemes) {
  for (bool light : {true, false}) {
    SCOPED_TRACE(light ? "light" : "dark");
    theme::AppTheme::of(nullptr).setThemeType(light ? theme::pcLightTheme() : theme::pcDarkTheme());
    TradeOrderSummary summary(&window);
    summary.resize(900, 400);
    summary.show();
    ASSERT_TRUE(qorvi::test::waitUntil(
        [&] { return summary.viewModel()->rowCount() == 5 && summary.viewModel()->columnCount() == 6; }, 8000));
    settle(300);
    const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&summary));
    for (const char* t : {"全部方向", "买入", "卖出", "方向", "成交均价", "成交数量", "成交金额", "09988.HK", "50,800.000",
                          "*成交金额不包括佣金及其他征费，数据以结单为准"}) {
      EXPECT_TRUE(texts.join(QString()).contains(QString::fromUtf8(t))) << t << " in " << texts.join(u'|').toStdString();
    }
  }
  theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::tables
