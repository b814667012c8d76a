// The order-book window's page against the simulator over TLS: the price
// line from the quote, the tick tab's pages, pushes and reload after a socket
// drop, the statistics tab's requests per market and choice, the listing-date
// filter, a slow answer for a day left behind, a day without an overview, and
// the "/main2/stockHandicap" dialog.
#include "../../../../quote/live_quote_sim_fixture.h"
#include "app/root/routes/module_list.h"
#include "app/module/main/config/routes.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/root/shell/layer_binding.h"
#include "app/module/quotes/pages/self_select/stock_handicap_page.h"
#include "app/module/quotes/pages/self_select/ticks_detail_page.h"
#include "app/module/quotes/pages/self_select/trade_statistics_page.h"
#include "app/module/utils/finance/charts/pie_chart.h"
#include "app/module/utils/finance/custom_segment.h"
#include "app/module/utils/quotes/stock_handicap_dialog_host.h"
#include "app/module/utils/ticks/statistics/statistics_details.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "async/blocking_wait.h"
#include "navigator/navigator.h"
#include "navigator/route.h"
#include "simulator/http_reply.h"
#include "simulator/market_tab_listings.h"
#include "simulator/simulator.h"
#include "simulator/tick_tape.h"
#include "simulator/universe.h"
#include "support/test_support.h"

#include <QLabel>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using sim::FeedKind;
using sim::Market;

class StockHandicapSimTest : public quote::test::LiveQuoteSimFixture {
protected:
  [[nodiscard]] int listRequests() const {
    return static_cast<int>(sim->requests(QStringLiteral("/v3/trade/list")).size() +
                            sim->requests(QStringLiteral("/v1/trade/list")).size());
  }
  [[nodiscard]] std::optional<Json> lastBody(const QString& path) const {
    const auto list = sim->requests(path);
    return list.isEmpty() ? std::nullopt : list.back().json();
  }
  [[nodiscard]] bool subscribed(Market market, FeedKind kind, const QString& symbol) const {
    for (const auto& s : feed->subscriptions(market)) {
      if (s.kind == kind && s.symbol.compare(symbol, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
  }
  void pushTape(Market market, const QString& symbol, int count) {
    auto& tape = sim::TickTape::of(sim->universe());
    for (int i = 0; i < count; ++i) {
      const auto trade = tape.next(symbol, feed->lastPrice(symbol).last);
      ASSERT_EQ(feed->pushKind(market, FeedKind::trade, symbol, tape.pushFields(symbol, trade)), 1);
    }
  }
  // The trading day before the last one: its tape is whole whatever the hour.
  [[nodiscard]] static QDate pastTradingDay(int back = 1) {
    QDate day = qorvi::test::now().toLocalTime().date().addDays(-1);
    while (!sim::Universe::isTradingDay(day)) day = day.addDays(-1);
    for (int i = 0; i < back; ++i) {
      day = day.addDays(-1);
      while (!sim::Universe::isTradingDay(day)) day = day.addDays(-1);
    }
    return day;
  }
  static void startStatistics(TradeStatisticsViewModel& vm) {
    ASSERT_TRUE(test::waitUntil([&] { return vm.date().has_value() && vm.overview().has_value() && !vm.rows().empty(); }))
        << vm.symbol().toStdString() << " date " << vm.date().value_or(QStringLiteral("none")).toStdString()
        << " overview " << vm.overview().has_value() << " rows " << vm.rows().size() << " days " << vm.tradeDays().join(QLatin1Char(',')).toStdString();
  }
};

TEST_F(StockHandicapSimTest, ThePriceLineFollowsTheQuoteAndTheSegmentsSwitchTheTabs) {
  StockHandicapContainer container(QStringLiteral("00700.hk"));
  container.resize(800, 540);
  container.show();
  StockHandicapPage* page = container.page();
  ASSERT_TRUE(test::waitUntil([&] { return container.viewModel().quoteModel() != nullptr; }));
  const QStringList texts = page->info()->texts();
  ASSERT_EQ(texts.size(), 4);
  EXPECT_FALSE(texts[0].isEmpty());
  EXPECT_FALSE(texts[1].isEmpty());
  ASSERT_TRUE(test::waitUntil([&] { return subscribed(Market::hk, FeedKind::snapshot, QStringLiteral("00700.hk")); }));
  EXPECT_EQ(page->segment()->titles(), (QStringList{QStringLiteral("逐笔明细"), QStringLiteral("成交统计")}));
  EXPECT_EQ(page->segment()->size(), QSize(178, 25));

  // Twice round: the segment and the page always agree.
  for (int index : {1, 0, 1, 0}) {
    QTest::mouseClick(page->segment(), Qt::LeftButton, {}, page->segment()->segmentRect(index).center());
    test::drainEvents();
    EXPECT_EQ(container.viewModel().selectIndex(), index);
    EXPECT_EQ(page->segment()->selected(), index);
    EXPECT_EQ(page->currentPage(), index);
  }
  ASSERT_NE(page->statistics(), nullptr);
}

TEST_F(StockHandicapSimTest, WithoutASymbolNothingIsAskedAndTheLineStaysEmpty) {
  sim->clearRequests();
  StockHandicapContainer container(QString{});
  container.resize(800, 540);
  container.show();
  QTest::qWait(300);
  EXPECT_TRUE(container.page()->info()->texts().isEmpty());
  EXPECT_EQ(listRequests(), 0);
  EXPECT_EQ(container.page()->ticks()->viewModel().count(), 0);
}

TEST_F(StockHandicapSimTest, TicksPageInFillThePanelTakePushesAndReloadAfterASocketDrop) {
  const QString symbol = QStringLiteral("00700.hk");
  sim->clearRequests();
  TicksDetailContainer container(symbol, nullptr);
  container.resize(700, 616);
  container.show();
  TicksDetailViewModel& vm = container.viewModel();
  // The first page, then the fill of a 4 × 20 grid.
  ASSERT_TRUE(test::waitUntil([&] { return listRequests() >= 2 && !vm.isLoading() && vm.count() >= 80; }))
      << vm.count();
  const auto first = sim->requests(QStringLiteral("/v3/trade/list")).front().json().value_or(Json());
  EXPECT_EQ(first["pageSize"], 60);
  EXPECT_EQ(first.value("sessionId", 0), 2);
  const Json fill = *lastBody(QStringLiteral("/v3/trade/list"));
  EXPECT_EQ(fill["pageSize"], 60);
  EXPECT_TRUE(fill.contains("tickerId"));
  // Held newest first with unique serials, times never rising.
  QSet<qint64> ids;
  for (std::size_t i = 0; i < vm.ticks().size(); ++i) {
    const auto& t = vm.ticks()[i].tick;
    ASSERT_TRUE(t.tickerId);
    EXPECT_FALSE(ids.contains(*t.tickerId));
    ids.insert(*t.tickerId);
    if (i > 0) EXPECT_LE(*t.time, *vm.ticks()[i - 1].tick.time);
  }

  ASSERT_TRUE(test::waitUntil([&] { return subscribed(Market::hk, FeedKind::trade, symbol); }));
  const int before = vm.count();
  pushTape(Market::hk, symbol, 3);
  ASSERT_TRUE(test::waitUntil([&] { return vm.count() == before + 3; }));
  ASSERT_TRUE(vm.latestSerial().has_value());
  EXPECT_EQ(*vm.latestSerial(), vm.ticks().front().serial);

  // A dropped socket reconnects and the newest page comes again.
  const int requests = listRequests();
  sim->dropSockets(Market::hk);
  ASSERT_TRUE(test::waitUntil([&] { return listRequests() > requests && !vm.isLoading(); }, 20000));
  const Json again = sim->requests(QStringLiteral("/v3/trade/list"))[requests].json().value_or(Json());
  EXPECT_FALSE(again.contains("tickerId") && !again["tickerId"].is_null());
}

TEST_F(StockHandicapSimTest, MainlandTicksOfOneSecondAllStay) {
  TicksDetailContainer container(QStringLiteral("600519.sh"), nullptr);
  container.resize(700, 616);
  container.show();
  TicksDetailViewModel& vm = container.viewModel();
  ASSERT_TRUE(test::waitUntil([&] { return !vm.isLoading() && vm.count() >= 80; })) << vm.count();
  // The tape trades several times in a second: the grid holds such seconds.
  int shared = 0;
  for (std::size_t i = 1; i < vm.ticks().size(); ++i) {
    if (vm.ticks()[i].tick.time == vm.ticks()[i - 1].tick.time) ++shared;
  }
  EXPECT_GT(shared, 0);
  EXPECT_FALSE(vm.ticks().front().tick.tickerId.has_value());
  const Json body = *lastBody(QStringLiteral("/v1/trade/list"));
  EXPECT_TRUE(body.contains("time"));
}

TEST_F(StockHandicapSimTest, StatisticsRequestsFollowTheChoicesAndRowsStayByPrice) {
  TradeStatisticsContainer container(QStringLiteral("00700.hk"));
  container.resize(752, 440);
  container.show();
  auto& vm = container.viewModel();
  startStatistics(vm);
  EXPECT_EQ(container.page()->panelWidth(), 210);
  EXPECT_EQ(container.page()->sessionSelect(), nullptr);
  EXPECT_FALSE(lastBody(QStringLiteral("/v3/trade/statistics/detail"))->contains("sessionId"));
  EXPECT_EQ(vm.columns().size(), 5u);

  struct Case {
    int index;
    int pageSize;
    const char* sort;
  };
  const auto items = TradeStatisticsPage::pageSizeItems();
  for (const Case& c : {Case{2, 20, "volume"}, Case{1, 50, "volume"}, Case{0, 500, "price"}}) {
    container.page()->pageSizeSelect()->choose(c.index);
    ASSERT_TRUE(test::waitUntil([&] {
      const auto body = lastBody(QStringLiteral("/v3/trade/statistics/detail"));
      return body && (*body)["pageSize"] == c.pageSize;
    }));
    const Json body = *lastBody(QStringLiteral("/v3/trade/statistics/detail"));
    EXPECT_EQ(body["sortField"], c.sort);
    EXPECT_EQ(body["type"], 4);
    EXPECT_EQ(body["sortType"], 1);
    QTest::qWait(200);
    EXPECT_LE(vm.rows().size(), static_cast<std::size_t>(c.pageSize));
    for (std::size_t i = 1; i < vm.rows().size(); ++i) EXPECT_GT(*vm.rows()[i - 1].price, *vm.rows()[i].price);
    EXPECT_EQ(container.page()->pageSizeSelect()->selectedItem().value, QString::number(c.pageSize));
  }
  EXPECT_EQ(container.page()->pageSizeSelect()->selectedItem().label, QStringLiteral("全部"));
}

TEST_F(StockHandicapSimTest, UsSessionsAndShenzhenHeading) {
  TradeStatisticsContainer us(QStringLiteral("AAPL.us"));
  us.resize(752, 440);
  us.show();
  startStatistics(us.viewModel());
  EXPECT_EQ(us.page()->panelWidth(), 240);
  ASSERT_NE(us.page()->sessionSelect(), nullptr);
  EXPECT_EQ((*lastBody(QStringLiteral("/v1/trade/statistics/detail")))["sessionId"], 2);
  std::vector<QString> labels;
  for (const auto& item : us.page()->sessionSelect()->items()) labels.push_back(item.label);
  EXPECT_EQ(labels, (std::vector<QString>{QStringLiteral("全部"), QStringLiteral("盘前"), QStringLiteral("盘中"),
                                          QStringLiteral("盘后")}));
  us.page()->sessionSelect()->choose(1);
  ASSERT_TRUE(test::waitUntil([&] {
    const auto d = lastBody(QStringLiteral("/v1/trade/statistics/detail"));
    const auto o = lastBody(QStringLiteral("/v1/trade/statistics/overview"));
    return d && o && (*d)["sessionId"] == -1 && (*o)["sessionId"] == -1;
  }));
  EXPECT_EQ(us.page()->sessionSelect()->selectedItem().label, QStringLiteral("盘前"));

  TradeStatisticsContainer sz(QStringLiteral("000001.sz"));
  sz.resize(752, 440);
  sz.show();
  startStatistics(sz.viewModel());
  EXPECT_EQ(sz.page()->summary()->splitHeading(), QStringLiteral("手数统计"));
  EXPECT_FALSE(lastBody(QStringLiteral("/v1/trade/statistics/detail"))->contains("sessionId"));
  TradeStatisticsContainer sh(QStringLiteral("600519.sh"), nullptr);
  EXPECT_EQ(sh.page()->summary()->splitHeading(), QStringLiteral("股数统计"));
}

TEST_F(StockHandicapSimTest, ASecurityListedThreeTradingDaysAgoKeepsThreeDays) {
  const QDate hkToday = qorvi::test::now().toTimeZone(QTimeZone("Asia/Hong_Kong")).date();
  const sim::NewListing newest = sim::newListings(hkToday).front();
  const QString listed = ticks::statisticsDateText(newest.listingDate);
  TradeStatisticsViewModel vm(newest.symbol);
  ASSERT_TRUE(test::waitUntil([&] {
    return vm.listingDate().has_value() && !vm.tradeDays().isEmpty() && vm.tradeDays().back() == listed;
  })) << vm.tradeDays().join(u' ').toStdString() << " listed " << listed.toStdString();
  for (const QString& day : vm.tradeDays()) EXPECT_GE(day, listed);
  EXPECT_LT(vm.tradeDays().size(), 5);
}

TEST_F(StockHandicapSimTest, ADaySwitchWithTheFirstAnswerLateShowsTheSecondDay) {
  TradeStatisticsViewModel vm(QStringLiteral("00700.hk"), false);
  const QString first = ticks::statisticsDateText(pastTradingDay(2));
  const QString second = ticks::statisticsDateText(pastTradingDay(1));
  const Json lateRows{{"list", Json::array({{{"symbol", "00700.hk"}, {"date", first.toStdString()}, {"price", 1.0},
                                             {"volume", 100}, {"totalPercent", 100.0}}})}};
  sim->enqueue(QStringLiteral("/v3/trade/statistics/detail"), sim::HttpReply::success(lateRows).after(800));
  sim->enqueue(QStringLiteral("/v3/trade/statistics/overview"),
               sim::HttpReply::success(Json{{"date", first.toStdString()}, {"totalVolume", 100}}).after(800));
  bool firstDone = false;
  auto slow = [&]() -> QCoro::Task<> {
    co_await vm.selectDay(first);
    firstDone = true;
  }();
  async::blockingWait(vm.selectDay(second));
  ASSERT_TRUE(test::waitUntil([&] { return firstDone; }));
  EXPECT_EQ(vm.date(), second);
  ASSERT_FALSE(vm.rows().empty());
  for (const auto& row : vm.rows()) EXPECT_EQ(ticks::statisticsDateText(row.date), second);
  ASSERT_TRUE(vm.overview());
  EXPECT_EQ(ticks::statisticsDateText(*vm.overview()->date), second);
}

TEST_F(StockHandicapSimTest, ANullOverviewGivesTheGreyDiscAndZeroShares) {
  sim->enqueue(QStringLiteral("/v3/trade/statistics/overview"), sim::HttpReply::quote(nullptr));
  TradeStatisticsContainer container(QStringLiteral("00700.hk"));
  container.resize(752, 440);
  container.show();
  auto& vm = container.viewModel();
  ASSERT_TRUE(test::waitUntil([&] { return vm.overview().has_value(); }));
  EXPECT_TRUE(vm.isEmpty());
  EXPECT_EQ(vm.overview()->totalVolume, 0.0);
  EXPECT_EQ(vm.buyPercent(), 0.0);
  EXPECT_TRUE(container.page()->summary()->showsGreyDisc());
  EXPECT_TRUE(container.page()->summary()->pie()->isHidden());
}

TEST_F(StockHandicapSimTest, TheDialogRouteShowsThePageOverTheWindow) {
  bindStockHandicap();
  auto list = std::make_shared<config::ModuleList>();
  navigator::Navigator navigatorWidget{&controller::globalNavigatorKey()};
  (void)navigatorWidget.push(navigator::Route::page(
      navigator::RouteSettings{QStringLiteral("/"), {}},
      [](QWidget* parent, const navigator::RouteSettings&) { return new QWidget(parent); },
      navigator::TransitionType::none));
  navigatorWidget.resize(1200, 900);
  navigatorWidget.show();
  controller::AppController::init({}, {}, list->main->home, list, controller::globalNavigatorKey());
  auto shown = controller::AppController::invokePath(QStringLiteral("/main2/stockHandicap"),
                                                     QVariantMap{{QStringLiteral("symbol"), QStringLiteral("00700.hk")}});
  StockHandicapContainer* page = nullptr;
  ASSERT_TRUE(test::waitUntil([&] { return (page = navigatorWidget.findChild<StockHandicapContainer*>()) != nullptr; }));
  EXPECT_EQ(page->viewModel().symbol(), QStringLiteral("00700.hk"));
  ui::DesktopDialog* frame = ui::DesktopDialogControl::of(page)->dialog();
  EXPECT_EQ(frame->sizeHint(), QSize(784, 520));
  QStringList titles;
  for (auto* label : frame->titleBar()->findChildren<QLabel*>()) titles << label->text();
  EXPECT_EQ(titles, QStringList{QStringLiteral("逐笔明细")});
  frame->pop();
  (void)async::blockingWait(std::move(shown));

  // The symbol is required.
  bool failed = false;
  try {
    (void)async::blockingWait(controller::AppController::invokePath(QStringLiteral("/main2/stockHandicap"), QVariantMap{}));
  } catch (const std::exception&) {
    failed = true;
  }
  EXPECT_TRUE(failed || navigatorWidget.findChildren<StockHandicapContainer*>().isEmpty());
  controller::AppController::resetInstance();
}

}  // namespace
}  // namespace qorvi::module::quotes
