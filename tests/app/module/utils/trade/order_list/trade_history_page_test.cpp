// The order history page against the simulated broker: what it asks for on
// opening, after a date choice and on paging; the filters that never reach
// the broker; a failed load that stays an ordinary state.
#include "history_fixture.h"

#include "app/module/utils/trade/order_list/filter_drop_down.h"
#include "app/module/utils/trade/order_list/order_filter_strip.h"
#include "app/module/utils/trade/order_list/status_filter.h"
#include "app/module/utils/trade/order_list/stock_filter.h"
#include "app/module/utils/trade/order_list/trade_history_cells.h"
#include "app/widgets/chips/button_group.h"
#include "app/widgets/date_picker/date_picker.h"
#include "simulator/http_reply.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/core/controller/page_router.h"
#include "../../../../widgets/widget_events.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/pixel_count.h"

#include <gtest/gtest.h>

namespace qorvi::module::trade::order_list {
namespace {

QString digits(QDate day) { return day.toString(QStringLiteral("yyyyMMdd")); }

TEST(TradeHistoryRows, TheOrderTimeSplitsIntoDayAndTimeAndNamesAreCutForTheStrip) {
  struct Case {
    std::optional<QString> dateTime;
    QString date, time;
  };
  const Case cases[] = {
      {QStringLiteral("20240115093012"), QStringLiteral("01/15"), QStringLiteral("09:30:12")},
      {QStringLiteral("20231231235959123"), QStringLiteral("12/31"), QStringLiteral("23:59:59123")},
      // 13 characters or fewer: the same places, no signs.
      {QStringLiteral("2024011509301"), QStringLiteral("01150"), QStringLiteral("9301")},
      {QStringLiteral("20240115"), QStringLiteral("0115"), QString()},
      {std::nullopt, QString(), QString()},
  };
  for (const Case& c : cases) {
    const auto [date, time] = splitDateTime(c.dateTime);
    EXPECT_EQ(date, c.date) << c.dateTime.value_or("none").toStdString();
    EXPECT_EQ(time, c.time) << c.dateTime.value_or("none").toStdString();
  }
  EXPECT_EQ(TradeHistoryPage::stockTitle(QStringLiteral("阿里巴巴集团控股")), QStringLiteral("阿里巴巴集..."));
  EXPECT_EQ(TradeHistoryPage::stockTitle(QStringLiteral("腾讯控股有")), QStringLiteral("腾讯控股有"));
  EXPECT_EQ(TradeHistoryPage::stockTitle(QStringLiteral("指定代码")), QStringLiteral("指定代码"));
}

TEST_F(HistorySim, OpeningAsksTheWholeRangeFromPageOneAndListsTheAnswer) {
  addOrders(5);
  open();
  const QList<Json> bodies = historyBodies();
  ASSERT_EQ(bodies.size(), 1);
  const Json& b = bodies[0];
  EXPECT_EQ(json::qstr(b.at("orderSide")), QString());
  EXPECT_EQ(json::qstr(b.at("stockCode")), QString());
  EXPECT_EQ(b.at("pageSize").get<int>(), 100);
  EXPECT_EQ(json::qstr(b.at("accountNumber")), QStringLiteral("A1"));
  EXPECT_EQ(b.at("pageNo").get<int>(), 1);
  EXPECT_EQ(json::qstr(b.at("startDate")), QStringLiteral("20100101"));
  EXPECT_EQ(json::qstr(b.at("endDate")), digits(hkToday()));
  EXPECT_EQ(page->loadStatus(), ListLoadStatus::noMore);
  EXPECT_EQ(page->rows().size(), 5u);
  EXPECT_EQ(page->table()->options().data.size(), 5u);
  EXPECT_EQ(page->filterTitles(), (QStringList{"全部订单", "全部日期", "指定代码"}));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(page->isItemActive(i)) << i;
  const big_table::BigTable2::Options& o = page->table()->options();
  ASSERT_EQ(o.columns.size(), 4u);
  EXPECT_EQ(o.columns[0].title, QStringLiteral("状态"));
  EXPECT_EQ(o.columns[2].title, QStringLiteral("数量/价格"));
  EXPECT_EQ(o.columns[3].title, QStringLiteral("下单时间"));
  EXPECT_EQ(o.rowHeight, 65);
  const QVariantMap row = o.data[0];
  EXPECT_EQ(row.value("time").toString(), QStringLiteral("09:30:12"));
  EXPECT_EQ(row.value("price").toString(), QStringLiteral("10.500"));
  EXPECT_EQ(row.value("quantity").toString(), QStringLiteral("1000"));
}

TEST_F(HistorySim, AWeekFromThePickerReloadsPageOneOfTheWeekAndHighlightsTheDateItem) {
  addOrders(20);
  open();
  page->tapFilterItem(1);
  settle(400);
  auto* picker = window.findChild<ui::DatePicker*>();
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(page->isFilterOpen());
  picker->chooseQuick(ui::TimeSpanStatus::oneWeek);
  picker->confirm();
  loaded();
  const QList<Json> bodies = historyBodies();
  ASSERT_EQ(bodies.size(), 2);
  EXPECT_EQ(json::qstr(bodies[1].at("startDate")), digits(hkToday().addDays(-7)));
  EXPECT_EQ(json::qstr(bodies[1].at("endDate")), digits(hkToday()));
  EXPECT_EQ(bodies[1].at("pageNo").get<int>(), 1);
  EXPECT_EQ(page->filterTitles().at(1), QStringLiteral("近1周"));
  EXPECT_TRUE(page->isItemActive(1));
  EXPECT_FALSE(page->isFilterOpen());
  EXPECT_TRUE(page->strip()->items().at(1).active);
  // The book keeps both days of the range: a week back to yesterday.
  EXPECT_EQ(page->rows().size(), 7u);
}

TEST_F(HistorySim, ATapOutsideThePickerLeavesTheDateItemOpenUntilItIsTappedAgain) {
  addOrders(3);
  open();
  page->tapFilterItem(1);
  settle(400);
  auto* picker = window.findChild<ui::DatePicker*>();
  ASSERT_NE(picker, nullptr);
  // Outside the sheet: closed without a word to the page.
  qorvi::test::sendPress(picker->parentWidget(), QPointF(20, 20));
  qorvi::test::sendRelease(picker->parentWidget(), QPointF(20, 20));
  settle(400);
  EXPECT_TRUE(page->isFilterOpen());
  EXPECT_TRUE(page->strip()->items().at(1).open);
  // Tapped again: the picker opens again and the item is drawn closed.
  page->tapFilterItem(1);
  settle(400);
  EXPECT_FALSE(page->isFilterOpen());
  EXPECT_FALSE(page->strip()->items().at(1).open);
  const QList<ui::DatePicker*> sheets = window.findChildren<ui::DatePicker*>();
  ASSERT_FALSE(sheets.isEmpty());
  sheets.last()->closeTap();
  settle(400);
  EXPECT_FALSE(page->isFilterOpen());
  EXPECT_EQ(historyBodies().size(), 1);
}

// The history detail route as the route table names it; records what it was built with.
class DetailStandIn final : public controller::Module {
public:
  explicit DetailStandIn(QVariantMap& built) {
    detail = define(QStringLiteral("/trade_history_detail"), [&built](QWidget* parent, const controller::RouteArguments& a) {
      built = a.map();
      auto* page = new QWidget(parent);
      page->setObjectName(QStringLiteral("historyDetailStandIn"));
      return page;
    });
  }
  std::shared_ptr<controller::PageRouter> detail;
};

TEST_F(HistorySim, ARowTapOpensTheHistoryDetailByPathOnThePagesOwnNavigator) {
  addOrders(2);
  open();
  QVariantMap built;
  auto modules = std::make_shared<controller::Modules>();
  auto main2 = modules->define(QStringLiteral("/main2"), std::make_shared<DetailStandIn>(built));
  navigator::NavigatorKey appKey;
  controller::AppController::init({}, {}, main2->detail, modules, appKey);
  const std::size_t depth = nav->routes().size();
  page->openDetail(1);
  settle(600);
  EXPECT_EQ(nav->routes().size(), depth + 1);
  EXPECT_NE(window.findChild<QWidget*>(QStringLiteral("historyDetailStandIn")), nullptr);
  const Json order = Json::parse(built.value(QStringLiteral("orderData")).toString().toStdString());
  EXPECT_EQ(json::qstr(order.at("orderId")), *page->rows().at(1).orderId);
  EXPECT_EQ(json::qstr(order.at("dateTime")), *page->rows().at(1).dateTime);
  controller::AppController::resetInstance();
}

TEST_F(HistorySim, DirectionStatusAndSecurityFilterWhatIsLoadedAndSendNothing) {
  addOrders(6);
  addOrders(3, QStringLiteral("09988.HK"), QStringLiteral("阿里巴巴集团控股"));
  open();
  const int asked = int(sim->requests(kHistoryPath).size());

  page->tapFilterItem(0);
  ASSERT_NE(page->dropDown(), nullptr);
  auto* status = qobject_cast<StatusFilter*>(page->dropDown()->panel());
  ASSERT_NE(status, nullptr);
  status->directionGroup()->options().onChanged(OrderDirection::kSell);
  status->statusGroup()->options().onChanged(OrderFilterStatus::kPreFinish);
  status->confirm();
  settle(100);
  EXPECT_FALSE(page->isFilterOpen());
  EXPECT_EQ(page->filterTitles().at(0), QStringLiteral("自定义"));
  EXPECT_TRUE(page->isItemActive(0));
  // Sells in the market, the underscored code included.
  for (const TradeOrder& o : page->rows()) {
    EXPECT_EQ(o.orderSide, QStringLiteral("Sell"));
    EXPECT_EQ(o.clientOrderStatus, QStringLiteral("PARTIALLY_FILLED"));
  }
  EXPECT_FALSE(page->rows().empty());

  page->tapFilterItem(0);
  status = qobject_cast<StatusFilter*>(page->dropDown()->panel());
  status->reset();
  status->confirm();
  settle(100);
  EXPECT_EQ(page->filterTitles().at(0), QStringLiteral("全部订单"));
  EXPECT_FALSE(page->isItemActive(0));
  EXPECT_EQ(page->rows().size(), 9u);

  page->tapFilterItem(2);
  auto* stocks = qobject_cast<StockFilter*>(page->dropDown()->panel());
  ASSERT_NE(stocks, nullptr);
  ASSERT_EQ(stocks->items().size(), 2u);
  stocks->tapRow(1);
  settle(100);
  EXPECT_EQ(page->rows().size(), 3u);
  EXPECT_TRUE(page->isItemActive(2));
  EXPECT_EQ(page->filterTitles().at(2).size() <= 8, true);
  // The veil closes a panel and keeps the filters.
  page->tapFilterItem(2);
  ASSERT_NE(page->dropDown(), nullptr);
  page->tapFilterItem(0);
  EXPECT_NE(qobject_cast<StatusFilter*>(page->dropDown()->panel()), nullptr);
  page->tapFilterItem(0);
  settle(50);
  EXPECT_EQ(page->dropDown(), nullptr);
  EXPECT_EQ(page->rows().size(), 3u);
  EXPECT_EQ(int(sim->requests(kHistoryPath).size()), asked);
}

TEST_F(HistorySim, PullUpPagesByHundredsAndAfterTheLastPageAsksNothing) {
  addOrders(250);
  open();
  EXPECT_EQ(page->loadStatus(), ListLoadStatus::canLoadMore);
  EXPECT_EQ(page->rows().size(), 100u);
  ASSERT_TRUE(page->table()->options().onLoadMore);
  EXPECT_EQ(async::blockingWait(page->loadMore()), std::optional<bool>(true));
  EXPECT_EQ(page->rows().size(), 200u);
  EXPECT_EQ(async::blockingWait(page->loadMore()), std::optional<bool>(false));
  EXPECT_EQ(page->rows().size(), 250u);
  EXPECT_EQ(TradeManager::shared().historyOrderLoadStatus(), ListLoadStatus::noMore);
  const QList<Json> bodies = historyBodies();
  ASSERT_EQ(bodies.size(), 3);
  EXPECT_EQ(bodies[2].at("pageNo").get<int>(), 3);
  EXPECT_EQ(async::blockingWait(page->loadMore()), std::optional<bool>(false));
  EXPECT_EQ(historyBodies().size(), 3);
  // A pull-down goes back to page one and replaces the list.
  async::blockingWait(page->refresh());
  EXPECT_EQ(historyBodies().last().at("pageNo").get<int>(), 1);
  EXPECT_EQ(page->rows().size(), 100u);
}

TEST_F(HistorySim, AFailedLoadSetsFailedKeepsTheListAndReachesNoErrorGuard) {
  addOrders(3);
  sim->enqueue(kHistoryPath, sim::HttpReply::failure(QStringLiteral("500"), QStringLiteral("系统繁忙")));
  open();
  EXPECT_EQ(page->loadStatus(), ListLoadStatus::failed);
  EXPECT_TRUE(page->rows().empty());
  EXPECT_FALSE(page->table()->options().loading);
  // Loaded once, a failed date choice keeps what is shown.
  async::blockingWait(page->filterRequestData(TradeHistoryPage::kEarliest, page->endDate()));
  EXPECT_EQ(page->rows().size(), 3u);
  sim->enqueue(kHistoryPath, sim::HttpReply::failure(QStringLiteral("500"), QStringLiteral("系统繁忙")));
  async::blockingWait(page->filterRequestData(QStringLiteral("2024-01-01"), page->endDate()));
  EXPECT_EQ(page->loadStatus(), ListLoadStatus::failed);
  EXPECT_EQ(page->rows().size(), 3u);
  // A failed pull-down is the table's own failed state for the gesture.
  sim->enqueue(kHistoryPath, sim::HttpReply::failure(QStringLiteral("500"), QStringLiteral("系统繁忙")));
  const int asked = int(historyBodies().size());
  page->table()->requestRefresh();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return int(historyBodies().size()) > asked && !page->table()->isBusy(); }, 5000));
  EXPECT_EQ(page->loadStatus(), ListLoadStatus::failed);
  EXPECT_EQ(page->rows().size(), 3u);
  settle(200);
  // This engine has no window channel to share the trading state through;
  // anything else that reached the guard came from the failed loads.
  std::erase_if(guarded, [](const QString& m) { return m.contains(QStringLiteral("window channel")); });
  EXPECT_TRUE(guarded.empty()) << guarded.front().toStdString();
}


class HistoryRender : public HistorySim, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    HistorySim::SetUp();
  }
  void TearDown() override {
    HistorySim::TearDown();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
  }
  QImage shot() {
    QImage image(page->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    page->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  }
};

TEST_P(HistoryRender, PaintsTheFiltersTheHeaderTheRowsAndTheirLines) {
  addOrders(12);
  const theme::CustomColor& c = theme::AppTheme::of(nullptr).color();
  delete page;
  open({.canLoadMore = true});
  page->resize(650, 800);
  settle(200);
  const QImage image = shot();
  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(page));
  const QString all = texts.join(QString());
  for (const char* t : {"状态", "名称/代码", "数量/价格", "下单时间", "腾讯控股", "10.500", "09:30:12"}) {
    EXPECT_TRUE(all.contains(QString::fromUtf8(t))) << t << " in " << texts.join(u'|').toStdString();
  }
  EXPECT_TRUE(texts.contains(QStringLiteral("全部日期")));
  EXPECT_FALSE(texts.contains(QStringLiteral("查看更多")));
  const int top = page->table()->mapTo(page, QPoint(0, 0)).y();
  // The page background under the table, the buy side in the rise colour.
  EXPECT_TRUE(qorvi::test::countNear(image, QRect(0, top, page->width(), page->height() - top), c.background, 10) > 1000);
  const QColor buy = c.reverse ? c.fall : c.raise;
  EXPECT_GT(qorvi::test::countNear(image, QRect(0, top, 80, 200), buy, 60), 10);
}

INSTANTIATE_TEST_SUITE_P(Themes, HistoryRender, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::trade::order_list
