// The fund tables against the simulated broker's fund book, seeded as the
// demo accounts are: the order table's server filters, paging and cancel
// (sent once whatever comes back), the holdings under their tabs, the
// questionnaire tip's texts, and the painted pages in both themes.
#include "../../trade/table/order_cancel_fixture.h"
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/module/utils/tables/fund_crpq/crpq_tip_view_model.h"
#include "app/module/utils/tables/fund_crpq/crpq_tip_widget.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_trade_order_card.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_trade_order_view_model.h"
#include "app/module/utils/tables/fund_trade_position_list/fund_trade_position_card.h"
#include "app/module/utils/tables/fund_trade_position_list/fund_trade_position_view_model.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/providers/fund_manager/fund_manager.h"
#include "app/quote/fund/fund_service.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/chips/trade_radio_group.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/loading/toast_text.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "hot_keys/hot_keys_manager.h"
#include "packages/hot_keys/fake_hot_keys_platform.h"
#include "simulator/demo_fund_seed.h"
#include "simulator/fund_listing.h"
#include "simulator/fund_routes.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::module::tables {
namespace {

using providers::FundManager;
using providers::FundTradeOrder;

const QString kOrderList = QString::fromLatin1(sim::kFundOrderListPath);
const QString kFundCancel = QString::fromLatin1(sim::kFundOrderCancelPath);

class FundTablesSim : public trade::OrderCancelSim {
protected:
  void SetUp() override {
    OrderCancelSim::SetUp();
    if (HasFatalFailure()) return;
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    sim::seedDemoFunds(sim->funds(), sim->fundListing(), QStringLiteral("A1"), clock.nowUtc().toLocalTime().date());
    sim->clearRequests();
  }
  void TearDown() override {
    orders.clear();
    positions.clear();
    FundManager::shared().riskResultSubject().add(providers::RiskResult{});
    hot_keys::HotKeysManager::setInstance(nullptr);
    OrderCancelSim::TearDown();
  }

  FundTradeOrderViewModel& makeOrders() {
    orders.push_back(std::make_unique<FundTradeOrderViewModel>());
    FundTradeOrderViewModel& vm = *orders.back();
    vm.init();
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return vm.rowCount() > 0 && !vm.isFetching(); }, 8000));
    settle(100);
    return vm;
  }
  FundTradePositionViewModel& makePositions() {
    positions.push_back(std::make_unique<FundTradePositionViewModel>());
    FundTradePositionViewModel& vm = *positions.back();
    vm.init();
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return vm.rowCount() > 0 && !vm.isFetching(); }, 8000));
    settle(100);
    return vm;
  }
  // Waits for the table's load out now to land.
  void waitLoaded(const TableBaseViewModelBase& vm) {
    settle(50);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return !vm.isFetching(); }, 8000));
    settle(100);
  }
  static int rowOf(const FundTradeOrderViewModel& vm, const char* status) {
    for (int i = 0; i < vm.rowCount(); ++i) {
      if (vm.rows()[std::size_t(i)].orderStatus == QLatin1String(status)) return i;
    }
    ADD_FAILURE() << "no order " << status;
    return -1;
  }
  [[nodiscard]] QWidget* visible(const char* name) const {
    for (QWidget* w : window.findChildren<QWidget*>(QString::fromLatin1(name))) {
      if (w->isVisible()) return w;
    }
    return nullptr;
  }
  void pressOk() {
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return visible("tipsOk") != nullptr; }, 8000));
    auto* ok = qobject_cast<ui::QORVDialogAction*>(visible("tipsOk"));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok->button(), Qt::LeftButton);
    settle(100);
  }
  [[nodiscard]] Json lastListBody() const {
    const auto asked = sim->requests(kOrderList);
    return asked.isEmpty() ? Json() : asked.last().json().value_or(Json());
  }

  hot_keys::test::FakeHotKeysPlatform platform;
  std::vector<std::unique_ptr<FundTradeOrderViewModel>> orders;
  std::vector<std::unique_ptr<FundTradePositionViewModel>> positions;
};

TEST_F(FundTablesSim, OrdersLoadWithTheFirstRangeAndFiltersAskTheServer) {
  FundTradeOrderViewModel& vm = makeOrders();
  EXPECT_EQ(vm.rowCount(), 15);
  // A new table starts at 2023-02-01 and, ending today, sends no end date.
  Json body = lastListBody();
  EXPECT_EQ(body.value("beginDate", Json()), "20230201");
  // Unset fields go out as nulls, which the transport leaves out.
  EXPECT_TRUE(body.value("endDate", Json()).is_null());
  EXPECT_TRUE(body.value("orderStatus", Json()).is_null());
  EXPECT_EQ(body.value("orderSides", Json()), Json::array({"STR", "REDMF"}));
  // Names came with the page.
  EXPECT_NE(FundTradeOrderViewModel::cachedFundName(vm.rows()[0].isin), "--");

  vm.selectStatus(home, QStringLiteral("已受理"));
  waitLoaded(vm);
  EXPECT_EQ(lastListBody().value("orderStatus", Json()), Json::array({"Accepted", "Confirmed", "Exported", "PendingConfirm"}));
  EXPECT_EQ(vm.rowCount(), 4);
  vm.selectDirect(home, QStringLiteral("赎回"));
  waitLoaded(vm);
  EXPECT_EQ(lastListBody().value("orderSides", Json()), Json::array({"REDMF"}));
  for (const FundTradeOrder& o : vm.rows()) EXPECT_EQ(o.orderSide, "REDMF");

  // The preset already chosen does nothing; "all" after another starts in 2010.
  const int before = vm.fetchCount();
  vm.selectOrderHistoryDate(0);
  settle(100);
  EXPECT_EQ(vm.fetchCount(), before);
  vm.selectOrderHistoryDate(1);
  waitLoaded(vm);
  vm.selectOrderHistoryDate(0);
  waitLoaded(vm);
  EXPECT_EQ(lastListBody().value("beginDate", Json()), "20100101");
  // A range that ends yesterday is sent with its end; equal custom dates do nothing.
  const QDateTime yesterday(vm.endDate().date().addDays(-1), QTime(0, 0));
  vm.selectOrderHistoryDateCustom(QDateTime(QDate(2010, 1, 1), QTime(0, 0)), yesterday);
  waitLoaded(vm);
  EXPECT_EQ(vm.historyDate(), FundOrderHistoryDate::all);
  EXPECT_EQ(lastListBody().value("endDate", Json()), yesterday.toString(QStringLiteral("yyyyMMdd")).toStdString());
  const int custom = vm.fetchCount();
  vm.selectOrderHistoryDateCustom(vm.startDate(), vm.endDate());
  settle(100);
  EXPECT_EQ(vm.fetchCount(), custom);
  vm.selectOrderHistoryDateCustom(QDateTime(QDate(2023, 11, 20), QTime(0, 0)), vm.endDate());
  EXPECT_EQ(vm.historyDate(), FundOrderHistoryDate::custom);
}

TEST_F(FundTablesSim, PagesAppendAndAReloadDuringALoadMoreKeepsOnlyTheNewRange) {
  sim->funds().addOrders(QStringLiteral("A1"), 230, QStringLiteral("HK0000447943"));
  FundTradeOrderViewModel& vm = makeOrders();
  ASSERT_EQ(vm.rowCount(), 100);
  EXPECT_EQ(vm.loadStatus(), providers::ListLoadStatus::canLoadMore);
  vm.loadMore();
  waitLoaded(vm);
  EXPECT_EQ(vm.rowCount(), 200);
  EXPECT_EQ(vm.pageNumber(), 2);
  // A slow third page, overtaken by a status filter: its rows never land.
  sim->enqueue(kOrderList, sim::HttpReply::success({{"total", 245}, {"fundTradeOrderList", sim->funds().orders("A1")}}).after(400));
  vm.loadMore();
  settle(50);
  vm.selectStatus(home, QStringLiteral("受理中"));
  settle(900);
  waitLoaded(vm);
  ASSERT_EQ(vm.rowCount(), 1);
  EXPECT_EQ(vm.rows()[0].orderStatus, "Accepting");
}

TEST_F(FundTablesSim, ConfirmedCancelSendsOnceAndTheRowsReload) {
  FundTradeOrderViewModel& vm = makeOrders();
  const FundTradeOrder order = vm.getItemData(rowOf(vm, "Accepting"));
  auto first = qorvi::test::start(vm.doActionCd(home, order));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return named("pcPopTipsDialog") != nullptr; }, 5000));
  // A second press while the dialog is up: no second dialog.
  auto second = qorvi::test::start(vm.doActionCd(home, order));
  EXPECT_TRUE(second->done);
  settle(100);
  EXPECT_EQ(window.findChildren<QWidget*>(QStringLiteral("pcPopTipsDialog")).size(), 1);
  QStringList values;
  for (auto* v : window.findChildren<ui::ToastText*>(QStringLiteral("renderItemValue"))) values << v->text();
  EXPECT_TRUE(values.contains(order.isin)) << values.join(u'|').toStdString();
  EXPECT_TRUE(values.contains(QStringLiteral("A1")));
  const int loads = sim->hits(kOrderList);
  pressOk();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return first->done; }, 8000));
  EXPECT_EQ(sim->hits(kFundCancel), 1);
  const Json body = *sim->requests(kFundCancel)[0].json();
  EXPECT_EQ(body.value("serialNo", Json()), order.serialNo.toStdString());
  EXPECT_EQ(body.value("accountNo", Json()), "A1");
  EXPECT_GT(sim->hits(kOrderList), loads);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "撤单已提交");
  waitLoaded(vm);
  bool cancelling = false;
  for (const FundTradeOrder& o : vm.rows()) cancelling |= o.serialNo == order.serialNo && o.orderStatus == u"Cancelling";
  EXPECT_TRUE(cancelling);
  EXPECT_FALSE(vm.isCancelling());
}

TEST_F(FundTablesSim, AStatusThatCannotBeCancelledOpensNothing) {
  FundTradeOrderViewModel& vm = makeOrders();
  auto flow = qorvi::test::start(vm.doActionCd(home, vm.getItemData(rowOf(vm, "Confirmed"))));
  EXPECT_TRUE(flow->done);
  settle(100);
  EXPECT_EQ(named("pcPopTipsDialog"), nullptr);
  EXPECT_EQ(sim->hits(kFundCancel), 0);
}

TEST_F(FundTablesSim, HotKeysReachTheSelectedRowOnlyWithNothingOpenOverTheWindow) {
  FundTradeOrderViewModel& vm = makeOrders();
  FundTradeOrderCard card(&vm, true, home);
  card.resize(1200, 500);
  card.show();
  settle(100);
  EXPECT_FALSE(card.onHotKey(QStringLiteral("tradeCancel")));  // nothing selected
  vm.tapItem(home, rowOf(vm, "Accepting"), QString());
  EXPECT_EQ(vm.selectIndex(), rowOf(vm, "Accepting"));
  ASSERT_TRUE(card.onHotKey(QStringLiteral("tradeCancel")));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return named("pcPopTipsDialog") != nullptr; }, 5000));
  // With the dialog open neither key does anything.
  EXPECT_FALSE(card.onHotKey(QStringLiteral("tradeCancel")));
  EXPECT_FALSE(card.onHotKey(QStringLiteral("tradeChange")));
  EXPECT_EQ(window.findChildren<QWidget*>(QStringLiteral("pcPopTipsDialog")).size(), 1);
  card.setHotKeyEnabled(false);
  EXPECT_FALSE(card.onHotKey(QStringLiteral("tradeChange")));
}

TEST_F(FundTablesSim, AnUnknownOutcomeIsSaidSoAndNeverResent) {
  FundTradeOrderViewModel& vm = makeOrders();
  for (const bool gateway : {false, true}) {
    SCOPED_TRACE(gateway ? "504" : "dropped");
    sim->clearRequests();
    sim->enqueue(kFundCancel, gateway ? sim::HttpReply::raw(504, "<html>gateway</html>") : sim::HttpReply::drop());
    auto flow = qorvi::test::start(vm.doActionCd(home, vm.getItemData(rowOf(vm, "Accepted"))));
    pressOk();  // confirm
    // The outcome tip: one button, the unknown-outcome text.
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return visible("tipsOk") != nullptr; }, 20000));
    QStringList values;
    for (auto* v : window.findChildren<ui::ToastText*>(QStringLiteral("renderItemValue"))) {
      if (v->isVisible()) values << v->text();
    }
    EXPECT_TRUE(values.join(u'|').contains(QStringLiteral("委托结果未知"))) << values.join(u'|').toStdString();
    pressOk();
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return flow->done; }, 8000));
    EXPECT_EQ(sim->hits(kFundCancel), 1);
    settle(300);
  }
}

TEST_F(FundTablesSim, HoldingsShowTheirTabsAndReloadOnAFundTradeEvent) {
  sim::seedDemoFunds(sim->funds(), sim->fundListing(), QStringLiteral("A1"), qorvi::test::now().toLocalTime().date());
  FundTradePositionViewModel& vm = makePositions();
  ASSERT_EQ(vm.rowCount(), 6);
  // Started once, not twice.
  EXPECT_EQ(vm.updateCount(), 1);
  vm.selectType(home, QStringLiteral("股票型"));
  waitLoaded(vm);
  ASSERT_EQ(vm.rowCount(), 2);
  for (const auto& p : vm.rows()) EXPECT_EQ(p.baseType, 2);
  vm.selectType(home, QStringLiteral("货币型"));
  waitLoaded(vm);
  EXPECT_EQ(vm.rowCount(), 2);  // one money-market fund and the one without a type
  // The listing names the funds.
  const QString name = vm.getItemData(home, 1, 0).content;
  EXPECT_TRUE(name.contains(QStringLiteral("基金"))) << name.toStdString();
  // Two fund events in a row: one reload, and the newest rows stand.
  const int updates = vm.updateCount();
  AppUtils::instance().eventBus().fire(events::FundTradeEvent{});
  AppUtils::instance().eventBus().fire(events::FundTradeEvent{});
  settle(50);
  waitLoaded(vm);
  EXPECT_EQ(vm.updateCount(), updates + 1);
  EXPECT_EQ(vm.rowCount(), 2);
  // Sorted by the market value's figure, largest first.
  vm.selectType(home, QStringLiteral("全部持仓"));
  waitLoaded(vm);
  async::blockingWait(vm.sort(QStringLiteral("mktValue")));
  double last = 1e18;
  for (const auto& p : vm.rows()) {
    const double v = p.mktValue.toDouble();
    EXPECT_LE(v, last);
    last = v;
  }
}

TEST_F(FundTablesSim, TheTipFollowsTheQuestionnaireRecord) {
  CRPQTipWidget tip(home);
  tip.resize(900, 32);
  EXPECT_EQ(tip.text(), "阁下暂未进行风险等级测评，去测评");
  const struct {
    const char* result;
    const char* strategy;
    const char* text;
  } cases[] = {
      {"2", "M", "阁下的风险测评为适当进取(M)，重新测试"},
      {"2", "X", "阁下的风险测评为投机(X)，重新测试"},
      {"2", "", "阁下的风险测评为投机()，重新测试"},
      {"3", "A", "阁下的风险测评结果已过期，为了不影响您的交易，请去测评"},
      {"7", "A", "阁下暂未进行风险等级测评，去测评"},
  };
  for (const auto& c : cases) {
    sim->funds().setRiskResult(QStringLiteral("A1"), Json{{"result", c.result}, {"investmentStrategy", c.strategy}});
    async::blockingWait(tip.viewModel()->refresh());
    EXPECT_EQ(tip.text(), QString::fromUtf8(c.text)) << c.result << c.strategy;
    EXPECT_FALSE(tip.linkRect().isEmpty());
  }
  // While shown it answers the refresh group of the fund cards.
  tip.show();
  settle(100);
  EXPECT_TRUE(tip.refreshContainer()->isRegistered());
  sim->funds().setRiskResult(QStringLiteral("A1"), Json{{"result", "2"}, {"investmentStrategy", "C"}});
  async::blockingWait(providers::RefreshManager::shared().refreshByGroup(CRPQTipWidget::kRefreshGroup));
  EXPECT_EQ(tip.text(), "阁下的风险测评为保守(C)，重新测试");
}

TEST_F(FundTablesSim, PagesPaintTheChipsStatusesAndTheTipInBothThemes) {
  for (const bool light : {true, false}) {
    SCOPED_TRACE(light ? "light" : "dark");
    theme::AppTheme::of(nullptr).setThemeType(light ? theme::pcLightTheme() : theme::pcDarkTheme());
    FundTradeOrderViewModel& vm = makeOrders();
    auto page = std::make_unique<FundTradeOrderCard>(&vm, false, home);
    page->resize(1400, 640);
    page->show();
    settle(200);
    const theme::Styles& styles = theme::AppTheme::of(page.get()).styles();
    const theme::OrderCardStyle& st = styles.orderCard;
    RankList* table = page->table();
    ASSERT_NE(page->tip(), nullptr);
    EXPECT_EQ(page->stockSelect(), nullptr);  // the main window has no fund filter
    EXPECT_EQ(page->datePresets()->labels(), (QStringList{"全部日期", "近一周", "近一月", "近三月"}));
    const QImage image = table->view()->viewport()->grab().toImage();
    const auto chip = [&](int row, int index) {
      const QRectF cell = table->view()->cellRect(row, 0);
      return image.pixelColor(RankList::chipRect(cell, index, styles.rankList.cellPaddingH, styles).center().toPoint() +
                              QPoint(-26, 0));
    };
    const int accepting = rowOf(vm, "Accepting");
    const int confirmed = rowOf(vm, "Confirmed");
    EXPECT_EQ(chip(accepting, 0), st.modifyChipBg);
    EXPECT_EQ(chip(accepting, 1), st.cancelChipBg);
    EXPECT_EQ(chip(confirmed, 1), st.chipDisabledBg);
    const TableItemData actions = vm.getItemData(table, 0, accepting);
    ASSERT_TRUE(actions.actionItems && actions.actionItems->size() == 2);
    EXPECT_EQ(actions.actionItems->at(0).title, "行情");
    EXPECT_EQ(actions.actionItems->at(1).title, "撤单");
    // The status the broker never sent before: its own code, in grey, with the refusal glyph.
    const TableItemData foo = vm.getItemData(table, 2, rowOf(vm, "Foo"));
    EXPECT_EQ(foo.content, "FOO");
    EXPECT_EQ(foo.contentColor, QColor::fromRgba(0xFFCCCCCC));
    EXPECT_EQ(table->bodyCell(rowOf(vm, "Foo"), 2).kind, table::GridCell::Kind::element);
    EXPECT_EQ(table->bodyCell(accepting, 7).text, "订单详情");
    // The tip's bar at the bottom of the card.
    const QImage card = page->grab().toImage();
    EXPECT_EQ(card.pixelColor(page->width() - 3, page->height() - 16), styles.crpqTip.background);
    page.reset();

    FundTradePositionViewModel& holdings = makePositions();
    auto held = std::make_unique<FundTradePositionCard>(&holdings, home);
    held->resize(1400, 400);
    held->show();
    settle(200);
    ASSERT_NE(held->tabs(), nullptr);
    EXPECT_EQ(held->tabs()->labels(), (QStringList{"全部持仓", "股票型", "货币型", "债券型", "混合型"}));
    EXPECT_NE(held->tip(), nullptr);
    EXPECT_EQ(held->table()->bodyCell(0, 0).text, holdings.rows()[0].isin);
    held.reset();
    orders.clear();
    positions.clear();
  }
  theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::tables
