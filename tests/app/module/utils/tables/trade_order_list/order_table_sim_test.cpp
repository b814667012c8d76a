// The stock order tables against the simulated broker's trading book, seeded
// as the demo accounts are: today's list and its filters on copies, history
// presets and ranges of their own, cancel sent once whatever comes back,
// the modify hand-off and its app action, and the painted page in both
// themes.
#include "../../trade/table/order_cancel_fixture.h"
#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/module/utils/tables/calendar_date/calendar_date.h"
#include "app/module/utils/tables/menu/menu_util.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/utils/tables/trade_order_list/order_cells.h"
#include "app/module/utils/tables/trade_order_list/trade_order_card.h"
#include "app/module/utils/tables/trade_order_list/trade_order_view_model.h"
#include "app/widgets/chips/trade_radio_group.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/loading/toast_text.h"
#include "app/widgets/table/grid_view.h"
#include "app/widgets/table/table_controller.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "hot_keys/hot_keys_manager.h"
#include "packages/hot_keys/fake_hot_keys_platform.h"
#include "simulator/demo_order_seed.h"

#include <QTimeZone>
#include "app/quote/cache/cache_manager.h"
#include "app/quote/models/snapshot_model.h"

#include <gtest/gtest.h>

namespace qorvi::module::tables {
namespace {

using providers::TradeManager;
using providers::TradeOrder;
using trade::kCancel;
using trade::kLoadOrder;

class OrderTableSim : public trade::OrderCancelSim {
protected:
  void SetUp() override {
    OrderCancelSim::SetUp();
    if (HasFatalFailure()) return;
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    sim::seedDemoOrders(*book, QStringLiteral("A1"), clock.nowUtc());
    ASSERT_EQ(async::blockingWait(TradeManager::shared().requestAccountOrders()), providers::ListLoadStatus::noMore);
    settle();
  }
  void TearDown() override {
    vms.clear();
    TradeOrderViewModel::setOpeners({});
    hot_keys::HotKeysManager::setInstance(nullptr);
    OrderCancelSim::TearDown();
  }

  TradeOrderViewModel& make(OrderDateType type) {
    vms.push_back(std::make_unique<TradeOrderViewModel>(nullptr, type));
    TradeOrderViewModel& vm = *vms.back();
    vm.init();
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return vm.rowCount() > 0 && !vm.isFetching(); }, 8000));
    return vm;
  }

  static QStringList ids(const TradeOrderViewModel& vm) {
    QStringList out;
    for (const TradeOrder& o : vm.rows()) out << o.orderId.value_or(QString());
    return out;
  }

  TradeOrder row(const TradeOrderViewModel& vm, const QString& id) {
    for (const TradeOrder& o : vm.rows()) {
      if (o.orderId == id) return o;
    }
    ADD_FAILURE() << "no row " << id.toStdString();
    return {};
  }

  // A shown widget of that name (closed dialogs linger until deleted).
  [[nodiscard]] QWidget* visible(const char* name) const {
    for (QWidget* w : window.findChildren<QWidget*>(QString::fromLatin1(name))) {
      if (w->isVisible()) return w;
    }
    return nullptr;
  }
  // The tip dialog's OK, once shown.
  void pressOk() {
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return visible("tipsOk") != nullptr; }, 8000));
    auto* ok = qobject_cast<ui::QORVDialogAction*>(visible("tipsOk"));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok->button(), Qt::LeftButton);
    settle(100);
  }

  // The day in the order's time digits.
  static QString dayOf(const TradeOrder& o) { return o.dateTime.value_or(QString()).left(8); }

  hot_keys::test::FakeHotKeysPlatform platform;
  std::vector<std::unique_ptr<TradeOrderViewModel>> vms;
};

TEST_F(OrderTableSim, TodaysTableFiltersOnCopiesAndListsEachStockOnce) {
  TradeOrderViewModel& vm = make(OrderDateType::today);
  ASSERT_EQ(vm.rowCount(), 18);
  const auto before = TradeManager::shared().getCurrentAccountTradeInfo().orderList;
  vm.selectStatus(home, QStringLiteral("待成交"));
  QStringList statuses;
  for (const TradeOrder& o : vm.rows()) statuses << *o.clientOrderStatus;
  statuses.removeDuplicates();
  EXPECT_EQ(statuses, (QStringList{"UNDER_LISTING", "PARTIALLY_FILLED"}));
  vm.selectDirect(home, TradeOrderViewModel::getOrderDirection(home)[2]);
  EXPECT_EQ(ids(vm), (QStringList{"D0002"}));
  vm.selectStatus(home, QStringLiteral("全部状态"));
  vm.selectDirect(home, TradeOrderViewModel::getOrderDirection(home)[0]);
  vm.setSymbolId(QStringLiteral("00700"));
  EXPECT_EQ(ids(vm), (QStringList{"D0001", "D0008", "D0017"}));
  // The trading state's list is untouched by the filters.
  EXPECT_EQ(TradeManager::shared().getCurrentAccountTradeInfo().orderList, before);
  // Three orders of 00700: one entry after the empty one.
  const auto& stocks = vm.stockList();
  EXPECT_EQ(stocks.front(), providers::StockSelectModel{});
  EXPECT_EQ(std::count_if(stocks.begin(), stocks.end(), [](const auto& m) { return m.stockCode == u"00700"; }), 1);
}

TEST_F(OrderTableSim, APushRepaintsARowOnlyWhenItsNameOrLastPriceChanged) {
  TradeOrderViewModel& vm = make(OrderDateType::today);
  struct Row final : table::QorvRowController {
    int updates = 0;
    void update() override { ++updates; }
    void updateSelectRow(int) override {}
  };
  const auto indexOf = [&](const QString& id) {
    for (int i = 0; i < vm.rowCount(); ++i) {
      if (vm.rows()[std::size_t(i)].orderId == id) return i;
    }
    return -1;
  };
  const QString id = *vm.rows().front().orderId;
  Row row;
  vm.bind(0, &row);
  for (int i = 0; i < 5; ++i) vm.onRowQuoteChanged(0);
  EXPECT_EQ(row.updates, 1);
  vm.unBind(0, &row);
  // The security's live price moves, so the row's last price does: the next push repaints it.
  const QString symbol = vm.rows().front().assetCode.value_or(QString());
  ASSERT_FALSE(symbol.isEmpty());
  std::shared_ptr<quote::SnapshotModel> snapshot = quote::CacheManager::shared().getSnapshot(symbol);
  snapshot->last = snapshot->last.value_or(100.0) + 1.0;
  pastTheThrottle();
  ASSERT_EQ(async::blockingWait(TradeManager::shared().requestAccountOrders()), providers::ListLoadStatus::noMore);
  settle();
  const int now = indexOf(id);
  ASSERT_GE(now, 0);
  vm.bind(now, &row);
  vm.onRowQuoteChanged(now);
  vm.onRowQuoteChanged(now);
  EXPECT_EQ(row.updates, 2);
  vm.unBind(now, &row);
}

TEST_F(OrderTableSim, PresetsAndCustomRangesFetchOnlyWhenTheRangeChanges) {
  TradeOrderViewModel& vm = make(OrderDateType::history);
  EXPECT_EQ(vm.rowCount(), 100);  // the first page of 300
  const int first = vm.fetchCount();
  vm.selectOrderHistoryDate(1);
  vm.selectOrderHistoryDate(1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !vm.isFetching() && vm.rowCount() > 0; }, 5000));
  EXPECT_EQ(vm.fetchCount(), first + 1);
  EXPECT_EQ(vm.dateItem(), OrderHistoryDate::week);
  const QString weekStart = vm.startDate().toString(QStringLiteral("yyyyMMdd"));
  for (const TradeOrder& o : vm.rows()) EXPECT_GE(dayOf(o), weekStart) << o.orderId->toStdString();
  vm.selectOrderHistoryDateCustom(vm.startDate(), vm.endDate());
  settle(200);
  EXPECT_EQ(vm.fetchCount(), first + 1);
  // A picked 2010-01-01 lights "all" though the range ends earlier.
  vm.selectOrderHistoryDateCustom(QDateTime(QDate(2010, 1, 1), QTime(0, 0)), vm.endDate().addDays(-3));
  EXPECT_EQ(vm.dateItem(), OrderHistoryDate::all);
  const QDateTime now = TradeManager::shared().clock().nowUtc().toLocalTime();
  vm.selectOrderHistoryDateCustom(OrderHistoryDateExtend::getStartDate(OrderHistoryDate::week, now), vm.endDate());
  EXPECT_EQ(vm.dateItem(), OrderHistoryDate::week);
  vm.selectOrderHistoryDateCustom(QDateTime(QDate(2023, 11, 20), QTime(0, 0)), vm.endDate());
  EXPECT_EQ(vm.dateItem(), OrderHistoryDate::custom);
}

TEST_F(OrderTableSim, TwoHistoryTablesKeepTheirOwnRangesAndLoadMoreDuringAReloadAddsNothingOld) {
  TradeOrderViewModel& all = make(OrderDateType::history);
  TradeOrderViewModel& week = make(OrderDateType::history);
  week.selectOrderHistoryDate(1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !week.isFetching() && week.rowCount() > 0; }, 5000));
  settle();
  EXPECT_EQ(all.rowCount(), 100);
  EXPECT_LT(week.rowCount(), 100);
  EXPECT_TRUE(all.hasMore());
  // A load-more of "all" while it reloads with the month: the page of the
  // old range never lands.
  all.selectOrderHistoryDate(2);
  all.loadMore();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !all.isFetching() && all.rowCount() > 0; }, 8000));
  settle(600);
  const QString monthStart = all.startDate().toString(QStringLiteral("yyyyMMdd"));
  EXPECT_EQ(all.dateItem(), OrderHistoryDate::month);
  for (const TradeOrder& o : all.rows()) ASSERT_GE(dayOf(o), monthStart) << o.orderId->toStdString();
  EXPECT_LE(all.rowCount(), 100);
  QStringList seen = ids(all);
  seen.removeDuplicates();
  EXPECT_EQ(seen.size(), all.rowCount());
  // The week table still shows its own range.
  const QString weekStart = week.startDate().toString(QStringLiteral("yyyyMMdd"));
  for (const TradeOrder& o : week.rows()) EXPECT_GE(dayOf(o), weekStart);
}

TEST_F(OrderTableSim, ConfirmedCancelSendsOnceWithTheRemainingQuantityAndTheRowReloadsCancelled) {
  TradeOrderViewModel& vm = make(OrderDateType::today);
  const TradeOrder order = row(vm, QStringLiteral("D0002"));  // 1,000 with 400 filled
  routes->clearOrderPosts();
  sim->clearRequests();
  auto first = qorvi::test::start(vm.doActionCd(home, order));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return named("pcPopTipsDialog") != nullptr; }, 5000));
  EXPECT_TRUE(vm.isCancelling());
  // A second press while the dialog is up: no second dialog.
  auto second = qorvi::test::start(vm.doActionCd(home, order));
  EXPECT_TRUE(second->done);
  settle(100);
  EXPECT_EQ(window.findChildren<QWidget*>(QStringLiteral("pcPopTipsDialog")).size(), 1);
  QStringList values;
  for (auto* v : window.findChildren<ui::ToastText*>(QStringLiteral("renderItemValue"))) values << v->text();
  EXPECT_TRUE(values.contains(QStringLiteral("600"))) << values.join(u'|').toStdString();
  pressOk();
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] {
        clock.advance(std::chrono::milliseconds(500));  // the reload runs on the state's clock
        return first->done;
      },
      8000))
      << "posts " << routes->orderPosts(kCancel) << " loads " << sim->hits(kLoadOrder) << " shown "
      << (shown.empty() ? std::string() : shown.back().toStdString());
  ASSERT_EQ(routes->orderPosts(kCancel), 1);
  const Json body = Json::parse(sim->requests(kCancel)[0].body.toStdString());
  EXPECT_EQ(json::qstr(body.at("hKEXOrderType")), "L");
  EXPECT_TRUE(sim->requests(kCancel)[0].body.contains("\"orderQty\":600.0"));
  EXPECT_NE(std::find(shown.begin(), shown.end(), QStringLiteral("撤单已提交")), shown.end());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return row(vm, QStringLiteral("D0002")).clientOrderStatus == u"PARTIALLY_FILLED_CANCEL"; }, 5000));
  // The row's new state came from a reload of today's orders.
  EXPECT_GE(sim->hits(kLoadOrder), 1);
  EXPECT_FALSE(vm.isCancelling());
}

TEST_F(OrderTableSim, AnUnconfirmedOutcomeIsShownUnknownInATipAndNeverResent) {
  core::RequestManager::setTimeoutMsForTesting(1500);
  struct Case {
    const char* name;
    sim::OrderScript script;
  };
  const Case cases[] = {{"dropped", sim::OrderScript::acceptThenDrop()},
                        {"504", sim::OrderScript::acceptThenStatus(504)},
                        {"late", sim::OrderScript::acceptAfter(2500)}};
  TradeOrderViewModel& vm = make(OrderDateType::today);
  const QString unknown = l10n::L10n::of(nullptr).tradePage_tips_order_result_unknown();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TradeOrder order = row(vm, QStringLiteral("D%1").arg(14 + n++, 4, 10, QLatin1Char('0')));
    routes->clearOrderPosts();
    sim->clearRequests();
    book->script(kCancel, c.script);
    auto out = qorvi::test::start(vm.doActionCd(home, order));
    pressOk();
    // The tip: the unknown text and one OK button only.
    ASSERT_TRUE(qorvi::test::waitUntil(
        [&] {
          for (auto* v : window.findChildren<ui::ToastText*>(QStringLiteral("renderItemValue"))) {
            if (v->isVisible() && v->text() == unknown) return true;
          }
          return false;
        },
        10000));
    EXPECT_EQ(visible("tipsCancel"), nullptr);
    EXPECT_EQ(std::find(shown.begin(), shown.end(), QStringLiteral("撤单已提交")), shown.end());
    pressOk();
    ASSERT_TRUE(qorvi::test::waitUntil(
        [&] {
          clock.advance(std::chrono::milliseconds(500));
          return out->done;
        },
        8000));
    settle(1500);
    EXPECT_EQ(routes->orderPosts(kCancel), 1);
    EXPECT_EQ(sim->hits(kCancel), 1);
  }
}

TEST_F(OrderTableSim, NotOnlineShowsTheNoticeAndHotKeysNeedASelectedRowAndNothingOpen) {
  TradeOrderViewModel& vm = make(OrderDateType::today);
  TradeOrderCard card(&vm, true, home);
  card.resize(1200, 400);
  EXPECT_FALSE(card.onHotKey(QStringLiteral("tradeCancel")));  // nothing selected
  vm.tapItem(&card, 0, QString());
  book->script(kCancel, sim::OrderScript::refuse(QStringLiteral("30060"), QStringLiteral("请致电客服撤单")));
  ASSERT_TRUE(card.onHotKey(QStringLiteral("tradeCancel")));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return visible("pcPopTipsDialog") != nullptr; }, 5000));
  // The dialog is open over the window: a second key does nothing.
  EXPECT_FALSE(card.onHotKey(QStringLiteral("tradeCancel")));
  EXPECT_FALSE(card.onHotKey(QStringLiteral("tradeChange")));
  pressOk();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return routes->orderPosts(kCancel) == 1; }, 5000));
  // The not-online notice instead of a toast.
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] { return visible("pcPopTipsDialog") != nullptr && visible("tipsOk") != nullptr; }, 5000));
  EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [](const QString& s) { return s.contains("请致电客服撤单"); }));
  pressOk();
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] {
        clock.advance(std::chrono::milliseconds(500));
        return !vm.isCancelling();
      },
      8000));
  EXPECT_EQ(routes->orderPosts(kCancel), 1);
}

TEST_F(OrderTableSim, ModifyHandsTheOrderToItsWindowAndTheActionDiesWithItsTable) {
  struct Opened {
    QString code;
    QString orderId;
    bool grey;
  };
  std::vector<Opened> opened;
  TradeOrderViewModel::setOpeners({.modify = [&](const QString& code, const TradeOrder& o, bool grey) {
    opened.push_back({code, o.orderId.value_or(QString()), grey});
  }});
  auto modules = std::make_shared<controller::Modules>();
  controller::AppController& app = controller::AppController::init({}, {}, nullptr, modules, navKey);
  std::vector<QString> handed;
  app.registerAction(std::make_shared<controller::Action>(TradeOrderViewModel::kFastTradeModifyAction,
                                                          [&](QVariantMap args) -> QCoro::Task<QVariant> {
                                                            handed.push_back(args.value("order").toMap().value("orderId").toString());
                                                            co_return QVariant();
                                                          }));
  TradeOrderViewModel& vm = make(OrderDateType::today);
  vm.doActionGd(home, row(vm, QStringLiteral("D0001")));
  vm.doActionGd(home, row(vm, QStringLiteral("D0018")));
  ASSERT_EQ(opened.size(), 2u);
  // The window trades the order's security by its full symbol.
  EXPECT_EQ(opened[0].code, "00700.HK");
  EXPECT_FALSE(opened[0].grey);
  EXPECT_EQ(opened[1].orderId, "D0018");
  EXPECT_TRUE(opened[1].grey);  // type "G": the grey-market modify window

  std::shared_ptr<controller::Action> action = app.getAction(TradeOrderViewModel::kModifyOrderAction);
  ASSERT_NE(action, nullptr);
  (void)async::blockingWait(action->invoke(QVariantMap{{"orderId", "D0002"}}));
  settle(100);
  EXPECT_EQ(handed, (std::vector<QString>{"D0002"}));
  (void)async::blockingWait(action->invoke(QVariantMap{{"orderId", ""}}));
  vms.clear();
  // The table is gone and so is its action: nothing answers from freed rows.
  EXPECT_EQ(app.getAction(TradeOrderViewModel::kModifyOrderAction), nullptr);
  (void)async::blockingWait(action->invoke(QVariantMap{{"orderId", "D0002"}}));
  settle(100);
  EXPECT_EQ(handed.size(), 1u);
  // A newer table's registration outlives an older table.
  TradeOrderViewModel& older = make(OrderDateType::today);
  TradeOrderViewModel& newer = make(OrderDateType::history);
  (void)older;
  (void)newer;
  vms.erase(vms.begin());
  EXPECT_NE(app.getAction(TradeOrderViewModel::kModifyOrderAction), nullptr);
  vms.clear();
  controller::AppController::resetInstance();
}

TEST_F(OrderTableSim, TheDetailColumnAndTheMenuOpenTheDetailOfTheirKind) {
  std::vector<QString> today;
  std::vector<Json> past;
  MenuUtil::setOrderDetailOpeners({.today = [&](const QString& no) { today.push_back(no); },
                                   .history = [&](const Json& order) { past.push_back(order); }});
  TradeOrderViewModel& vm = make(OrderDateType::today);
  const int detail = 14;
  ASSERT_EQ(vm.columnAt(detail).field, "order_detail");
  vm.onCellTap(home, 1, detail);
  EXPECT_EQ(today, (std::vector<QString>{"D0002"}));
  EXPECT_EQ(vm.selectIndex(), -1);  // the detail column opens, it does not select
  const auto item = vm.getOrderDetailMenuItem(home, 0);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->title, "订单详情");
  item->onItemTap();
  EXPECT_EQ(today.back(), "D0001");

  TradeOrderViewModel& history = make(OrderDateType::history);
  ASSERT_EQ(history.columnAt(12).field, "order_detail");
  history.onCellTap(home, 0, 12);
  ASSERT_EQ(past.size(), 1u);
  EXPECT_EQ(json::qstr(past[0].at("orderId")), *history.rows()[0].orderId);
  // The record goes whole, with or without an order number.
  TradeOrder bare = history.rows()[0];
  bare.orderId.reset();
  MenuUtil::createHistoryOrderDetailItem(home, bare.toJson()).onItemTap();
  ASSERT_EQ(past.size(), 2u);
  EXPECT_EQ(json::qstr(past[1].at("stockCode")), *bare.stockCode);
  EXPECT_EQ(MenuUtil::createHistoryOrderDetailItem(home, bare.toJson()).title,
            MenuUtil::createTodayOrderDetailItem(home, QString()).title);
  MenuUtil::setOrderDetailOpeners({});
}

TEST_F(OrderTableSim, PagesPaintEveryStatusChipsAndTheDateStripInBothThemes) {
  for (const bool light : {true, false}) {
    SCOPED_TRACE(light ? "light" : "dark");
    theme::AppTheme::of(nullptr).setThemeType(light ? theme::pcLightTheme() : theme::pcDarkTheme());
    // The Shanghai order's security has a live price.
    quote::CacheManager::shared().getSnapshot(QStringLiteral("600519.SH"))->last = 1650.5;
    TradeOrderViewModel& today = make(OrderDateType::today);
    auto page = std::make_unique<TradeOrderCard>(&today, false, home);
    page->resize(1400, 640);
    page->show();
    settle(200);
    RankList* table = page->table();
    const theme::OrderCardStyle& st = theme::AppTheme::of(page.get()).styles().orderCard;
    // Row 0: D0001, an open Hong Kong order; both chips lit.
    const QRectF cell = table->view()->cellRect(0, 0);
    QImage image = table->view()->viewport()->grab().toImage();
    const QRectF modify = RankList::chipRect(cell, 0, theme::AppTheme::of(page.get()).styles().rankList.cellPaddingH,
                                             theme::AppTheme::of(page.get()).styles());
    EXPECT_EQ(image.pixelColor(modify.center().toPoint() + QPoint(-26, 0)), st.modifyChipBg);
    // Row 14 (D0015, Shenzhen): modify greyed, cancel lit.
    const QRectF sz = table->view()->cellRect(14, 0);
    const QRectF szModify = RankList::chipRect(sz, 0, theme::AppTheme::of(page.get()).styles().rankList.cellPaddingH,
                                               theme::AppTheme::of(page.get()).styles());
    const QRectF szCancel = RankList::chipRect(sz, 1, theme::AppTheme::of(page.get()).styles().rankList.cellPaddingH,
                                               theme::AppTheme::of(page.get()).styles());
    EXPECT_EQ(image.pixelColor(szModify.center().toPoint() + QPoint(-26, 0)), st.chipDisabledBg);
    EXPECT_EQ(image.pixelColor(szCancel.center().toPoint() + QPoint(-26, 0)), st.cancelChipBg);
    const TableItemData chips = today.getItemData(table, 0, 0);
    ASSERT_TRUE(chips.actionItems && chips.actionItems->size() == 2);
    EXPECT_EQ(chips.actionItems->at(0).title, "改单");
    EXPECT_EQ(chips.actionItems->at(1).title, "撤单");
    EXPECT_EQ(table->bodyCell(0, 15).text, "D0001");
    EXPECT_EQ(table->bodyCell(16, 6).text, "竞价");  // the at-auction order
    EXPECT_EQ(table->bodyCell(16, 9).text, "--");
    EXPECT_EQ(table->bodyCell(13, 7).text, "1650.50");  // Shanghai: two decimals
    // Every status shows a painted cell of its own.
    for (int r = 0; r < today.rowCount(); ++r) EXPECT_EQ(table->bodyCell(r, 2).kind, table::GridCell::Kind::element) << r;
    page.reset();

    TradeOrderViewModel& history = make(OrderDateType::history);
    auto past = std::make_unique<TradeOrderCard>(&history, false, home);
    past->resize(1400, 640);
    past->show();
    settle(200);
    ASSERT_NE(past->datePresets(), nullptr);
    EXPECT_EQ(past->datePresets()->labels(), (QStringList{"全部日期", "近一周", "近一月", "近三月"}));
    EXPECT_EQ(past->datePresets()->selectedIndex(), 0);
    ASSERT_NE(past->startField(), nullptr);
    EXPECT_EQ(past->startField()->text(), "2010/01/01");
    EXPECT_EQ(past->table()->bodyCell(0, 5).text.isEmpty(), false);
    const QImage strip = past->grab().toImage();
    EXPECT_EQ(strip.pixelColor(past->width() - 3, int(st.barHeight)), st.divider);
    EXPECT_EQ(strip.pixelColor(past->width() - 3, int(st.barHeight + 1 + st.dateStripHeight)), st.divider);
    past.reset();
    vms.clear();
  }
  theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::tables
