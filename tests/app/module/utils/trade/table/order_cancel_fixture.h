// The trading state signed in against a simulated broker's book, with a
// window to show dialogues in, toasts recorded, and the state on a fake clock.
#pragma once

#include "../../broker_sim_fixture.h"
#include "../../../../providers/session_test_support.h"
#include "../../../../widgets/dialog/dialog_fixture.h"
#include "app/module/utils/trade/table/order_data_builder.h"
#include "app/module/utils/trade/table/trade_list.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_manager.h"
#include "app/root/requests/header_step_binding.h"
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

using providers::AccountManager;
using providers::TradeManager;
using providers::TradeOrder;
using providers::UserManager;

inline const QString kMobile = QStringLiteral("86-13800000001");
inline const QString kCancel = QString::fromLatin1(sim::kCancelOrderPath);
inline const QString kLoadOrder = QString::fromLatin1(sim::kLoadOrderPath);

class OrderCancelSim : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    bindRequestHeaderHost();
    stores = std::make_unique<providers::test::SessionStores>();
    users = std::make_unique<sim::UserBook>(*sim);
    users->addUser(kMobile, QStringLiteral("u1"), 1001, boundAccounts);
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
  // A forced reload of the trading state. A load that starts within a second
  // of a reload waits half a second on the trading state's clock first; the
  // jump ends that wait for this reload and for any load the last jump set
  // off that had not reached it yet (a loaded machine).
  void reloadTradingState() {
    async::spawn([]() -> QCoro::Task<> { (void)co_await TradeManager::shared().initialCurrentTrade(true); });
    clock.advance(std::chrono::milliseconds(600));
  }

  // The user's bound accounts; "A1" is signed in and current.
  QStringList boundAccounts{QStringLiteral("A1")};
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

}  // namespace qorvi::module::trade
