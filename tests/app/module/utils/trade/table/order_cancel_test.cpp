// The order list and its cancel action against the simulated broker's book:
// the remaining quantity on the wire, one dialogue and one request per order
// however often the button is pressed, the lost answer shown as unknown and
// not resent, and the reloads that follow on the trading state's clock.
#include "../../broker_sim_fixture.h"
#include "../../../../providers/session_test_support.h"
#include "../../../../widgets/dialog/dialog_fixture.h"
#include "app/module/utils/trade/table/order_data_builder.h"
#include "app/module/utils/trade/table/trade_list.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_manager.h"
#include "app/request_header_host.h"
#include "app/widgets/loading/loading_controller.h"
#include "app_theme/app_theme.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "response_cache/dio_cache_manager.h"
#include "simulator/trade_routes.h"
#include "simulator/user_book.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

using providers::AccountManager;
using providers::TradeManager;
using providers::TradeOrder;
using providers::UserManager;

const QString kMobile = QStringLiteral("86-13800000001");
const QString kCancel = QString::fromLatin1(sim::kCancelOrderPath);
const QString kLoadOrder = QString::fromLatin1(sim::kLoadOrderPath);

class OrderCancelSim : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    bindRequestHeaderHost();
    stores = std::make_unique<providers::test::SessionStores>();
    users = std::make_unique<sim::UserBook>(*sim);
    users->addUser(kMobile, QStringLiteral("u1"), 1001, {"A1"});
    book = std::make_unique<sim::TradeBook>();
    routes = std::make_unique<sim::TradeRoutes>(*sim, *users, *book);
    book->setCash(QStringLiteral("A1"), QStringLiteral("HKD"), 100000);
    AccountManager::clearCurrentAccountChangedHooksForTesting();
    TradeManager::shared().resetForTesting();
    TradeManager::shared().setClock(&clock);
    response_cache::DioCacheManager::shared().clear();
    ASSERT_TRUE(async::blockingWait(UserManager::shared().login(kMobile, sim::UserBook::kSmsCode, 1)).isSuccess());
    ASSERT_TRUE(
        async::blockingWait(AccountManager::shared().login(QStringLiteral("A1"), QStringLiteral("pw-A1"))).isSuccess());
    settle();
    toastWatch = QObject::connect(&ui::LoadingController::instance(), &ui::LoadingController::changed, [this] {
      const auto& c = ui::LoadingController::instance().content();
      if (c && c->status) shown.push_back(*c->status);
    });
    window.resize(900, 700);
    nav = new navigator::Navigator(&navKey, &window);
    nav->setGeometry(window.rect());
    (void)nav->push(navigator::Route::page({QStringLiteral("/home"), {}}, [this](QWidget* parent, const auto&) {
      home = new QWidget(parent);
      return home;
    }));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
  }

  void TearDown() override {
    QObject::disconnect(toastWatch);
    settle();
    core::RequestManager::setTimeoutMsForTesting(0);
    TradeManager::shared().setClock(nullptr);
    TradeManager::shared().resetForTesting();
    AccountManager::clearCurrentAccountChangedHooksForTesting();
    stores.reset();
    routes.reset();
    users.reset();
    BrokerSimFixture::TearDown();
  }

  void settle(int ms = 300) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }

  // 1,000 at 10.5 with 400 filled, as today's orders show it.
  TradeOrder placedOrder() {
    providers::NewOrderRequest r;
    r.hKEXOrderType = QStringLiteral("L");
    r.orderQty = 1000;
    r.orderSide = QStringLiteral("Buy");
    r.stockCode = QStringLiteral("00700.HK");
    r.orderPrice = 10.5;
    EXPECT_EQ(async::blockingWait(TradeManager::shared().requestNewOrder(r)).code, "0");
    const QString id = json::qstr(book->account("A1").todayOrders.last()["orderId"]);
    EXPECT_TRUE(book->fill(QStringLiteral("A1"), id, 400, 10.5));
    EXPECT_EQ(async::blockingWait(TradeManager::shared().requestAccountOrders()), providers::ListLoadStatus::noMore);
    // The loads the new order started end before the test counts requests.
    settle(800);
    for (const TradeOrder& o : TradeManager::shared().getCurrentAccountTradeInfo().orderList) {
      if (o.orderId == id) return o;
    }
    ADD_FAILURE() << "order not shown";
    return {};
  }

  [[nodiscard]] QWidget* named(const char* name) const {
    return window.findChild<QWidget*>(QString::fromLatin1(name));
  }
  [[nodiscard]] int dialogs() const {
    return static_cast<int>(window.findChildren<QWidget*>(QStringLiteral("popTipsOk")).size());
  }
  void clickWhenShown(const char* name) {
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return named(name) != nullptr && named(name)->isVisible(); }, 5000));
    QTest::mouseClick(named(name), Qt::LeftButton);
  }
  // The trading state's reload throttle looks back 5 s on its own clock.
  void pastTheThrottle() {
    clock.advance(std::chrono::seconds(10));
    settle(500);  // what the jump set off
  }

  clock::FakeClock clock;
  std::unique_ptr<providers::test::SessionStores> stores;
  std::unique_ptr<sim::UserBook> users;
  std::unique_ptr<sim::TradeBook> book;
  std::unique_ptr<sim::TradeRoutes> routes;
  QMetaObject::Connection toastWatch;
  std::vector<QString> shown;
  navigator::NavigatorKey navKey;
  QWidget window;
  navigator::Navigator* nav = nullptr;
  QWidget* home = nullptr;
};

TEST_F(OrderCancelSim, ConfirmSendsTheRemainingQuantityOnceAndReloads) {
  const TradeOrder order = placedOrder();
  routes->clearOrderPosts();
  sim->clearRequests();
  pastTheThrottle();
  auto first = qorvi::test::start(OrderDataBuilder::cancelOrder(home, order));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return dialogs() == 1; }, 5000));
  EXPECT_TRUE(OrderDataBuilder::isCancelling(*order.orderId));
  // A second activation while the first dialogue runs: nothing more.
  auto second = qorvi::test::start(OrderDataBuilder::cancelOrder(home, order));
  EXPECT_TRUE(second->done);
  settle(100);
  EXPECT_EQ(dialogs(), 1);
  clickWhenShown("popTipsOk");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return routes->orderPosts(kCancel) == 1; }, 5000));
  settle();
  const auto sent = sim->requests(kCancel);
  ASSERT_EQ(sent.size(), 1);
  const Json body = Json::parse(sent[0].body.toStdString());
  EXPECT_EQ(body.at("orderQty").get<double>(), 600.0);
  EXPECT_TRUE(sent[0].body.contains("\"orderQty\":600.0"));
  EXPECT_EQ(json::qstr(body.at("orderId")), *order.orderId);
  EXPECT_NE(std::find(shown.begin(), shown.end(), QStringLiteral("撤单已提交")), shown.end());
  // Two seconds later, on the trading state's clock, the reload.
  const int loadsBefore = sim->hits(kLoadOrder);
  clock.advance(std::chrono::milliseconds(2100));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kLoadOrder) > loadsBefore; }, 5000));
  clock.advance(std::chrono::milliseconds(2100));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return first->done; }, 5000));
  EXPECT_FALSE(OrderDataBuilder::isCancelling(*order.orderId));
  EXPECT_EQ(routes->orderPosts(kCancel), 1);
}

TEST_F(OrderCancelSim, DeclinedSendsNothingAndReloadsTwoSecondsLater) {
  const TradeOrder order = placedOrder();
  routes->clearOrderPosts();
  pastTheThrottle();
  sim->clearRequests();
  auto out = qorvi::test::start(OrderDataBuilder::cancelOrder(home, order));
  clickWhenShown("popTipsCancel");
  settle();
  EXPECT_EQ(routes->orderPosts(kCancel), 0);
  // The dialogue waits 2 s on the trading state's clock, then asks for the
  // reload (which the state's own 5-s gap may skip) and ends.
  EXPECT_FALSE(out->done);
  clock.advance(std::chrono::milliseconds(1500));
  settle(200);
  EXPECT_FALSE(out->done);
  clock.advance(std::chrono::milliseconds(600));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return out->done; }, 5000));
  EXPECT_EQ(routes->orderPosts(kCancel), 0);
}

TEST_F(OrderCancelSim, ALostAnswerIsShownUnknownAndNotResent) {
  core::RequestManager::setTimeoutMsForTesting(1500);
  const TradeOrder order = placedOrder();
  routes->clearOrderPosts();
  pastTheThrottle();
  sim->clearRequests();
  book->script(kCancel, sim::OrderScript::acceptThenDrop());
  auto out = qorvi::test::start(OrderDataBuilder::cancelOrder(home, order));
  clickWhenShown("popTipsOk");
  const QString unknown = l10n::L10n::of(nullptr).tradePage_tips_order_result_unknown();
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] { return std::find(shown.begin(), shown.end(), unknown) != shown.end(); }, 8000));
  // Today's orders were looked up at once, before any delayed reload.
  EXPECT_GE(sim->hits(kLoadOrder), 1);
  EXPECT_EQ(std::find(shown.begin(), shown.end(), QStringLiteral("撤单已提交")), shown.end());
  clock.advance(std::chrono::milliseconds(2100));
  settle();
  clock.advance(std::chrono::milliseconds(2100));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return out->done; }, 5000));
  EXPECT_EQ(routes->orderPosts(kCancel), 1);
  EXPECT_EQ(sim->hits(kCancel), 1);
}

TEST_F(OrderCancelSim, ARefusalShowsTheServersMessage) {
  const TradeOrder order = placedOrder();
  pastTheThrottle();
  book->script(kCancel, sim::OrderScript::refuse(QStringLiteral("50001"), QStringLiteral("委托已成交")));
  auto out = qorvi::test::start(OrderDataBuilder::cancelOrder(home, order));
  clickWhenShown("popTipsOk");
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] {
        return std::any_of(shown.begin(), shown.end(), [](const QString& s) { return s.contains("委托已成交"); });
      },
      5000));
  clock.advance(std::chrono::milliseconds(2100));
  settle();
  clock.advance(std::chrono::milliseconds(2100));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return out->done; }, 5000));
}

// The trading state removes an order above the chosen one: the bar stays on
// the chosen order and its cancel goes out with that order's id.
TEST_F(OrderCancelSim, TheChosenOrderKeepsTheBarAcrossAReloadAndIsTheOneCancelled) {
  const TradeOrder a = placedOrder();
  const TradeOrder b = placedOrder();
  const theme::AppTheme& theme = theme::AppTheme::of(home);
  const auto params = [&] {
    const std::vector<TradeOrder> orders = TradeManager::shared().getCurrentAccountTradeInfo().orderList;
    return TradeList::Params{.tableData = OrderDataBuilder::buildTableData(home, theme, orders),
                             .actions = OrderDataBuilder::buildActionList(theme),
                             .orderList = orders};
  };
  auto* list = new TradeList(params(), home);
  list->setGeometry(0, 0, 900, list->sizeHint().height());
  list->show();
  int rowOfB = -1;
  for (int r = 0; r < 2; ++r) {
    if (list->table()->params().rows[r][1].keyId == b.orderId) rowOfB = r;
  }
  ASSERT_GE(rowOfB, 0);
  list->tapRow(rowOfB);
  ASSERT_EQ(list->selectedKey(), b.orderId);

  // A leaves the book (another window cancelled it and the day rolled it off).
  auto& today = book->account("A1").todayOrders;
  today.erase(std::remove_if(today.begin(), today.end(),
                             [&](const Json& o) { return json::qstr(o["orderId"]) == *a.orderId; }),
              today.end());
  ASSERT_EQ(async::blockingWait(TradeManager::shared().requestAccountOrders()), providers::ListLoadStatus::noMore);
  list->setParams(params());
  EXPECT_EQ(list->selectedIndex(), 0);
  EXPECT_EQ(list->selectedKey(), b.orderId);

  routes->clearOrderPosts();
  sim->clearRequests();
  pastTheThrottle();
  list->tapAction(2);  // cancel
  clickWhenShown("popTipsOk");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return routes->orderPosts(kCancel) == 1; }, 5000));
  const Json body = Json::parse(sim->requests(kCancel).value(0).body.toStdString());
  EXPECT_EQ(json::qstr(body.at("orderId")), *b.orderId);
  clock.advance(std::chrono::milliseconds(2100));
  settle();
  clock.advance(std::chrono::milliseconds(2100));
  settle();

  // B gone as well: the bar closes instead of moving to another order.
  today.clear();
  ASSERT_EQ(async::blockingWait(TradeManager::shared().requestAccountOrders()), providers::ListLoadStatus::noMore);
  list->setParams(params());
  EXPECT_EQ(list->selectedIndex(), -1);
  EXPECT_TRUE(list->isShowingEmpty());
}

}  // namespace
}  // namespace qorvi::module::trade
