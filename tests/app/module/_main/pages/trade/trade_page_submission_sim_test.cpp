// The trade page's submission sending through the application's services to
// the simulated broker, counted at its order route: one order per press, and
// a lost answer that is shown as unknown and never sent again.
#include "app/module/_main/pages/trade/trade_page_submission.h"
#include "app/module/_main/pages/trade/trade_page_submission_services.h"

#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "async/blocking_wait.h"
#include "async/completer.h"
#include "async/spawn.h"
#include "response_cache/dio_cache_manager.h"
#include "simulator/trade_routes.h"
#include "simulator/user_book.h"
#include "support/test_support.h"

#include "../../../utils/broker_sim_fixture.h"
#include "../../../../providers/session_test_support.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace qorvi::module::main2::trade {
namespace {

using sim::OrderScript;

const QString kSimMobile = QStringLiteral("86-13800000041");
const QString kSimAccount = QStringLiteral("80000041");
const QString kSimOtherAccount = QStringLiteral("80000049");
const QString kNewOrderRoute = QString::fromLatin1(sim::kNewOrderPath);

// The real services send; the dialogs are answered by the test, the
// confirmation when `confirmGate` completes.
class SimSubmissionHost final : public TradePageSubmissionHost {
public:
  explicit SimSubmissionHost(QWidget* page)
      : services(page, [this](const SubmissionFollowUp& f) { followUps.push_back(f); }) {}

  TradePageSubmissionServices services;
  async::Completer<bool> confirmGate;
  int confirmations = 0;
  std::vector<SubmissionFollowUp> followUps;

  QCoro::Task<void> checkAccountStatus() override { co_return; }
  QCoro::Task<bool> confirmNotice(SubmissionNotice, QString) override { co_return true; }
  QCoro::Task<bool> confirmOrder(OrderConfirmation) override {
    ++confirmations;
    co_return co_await confirmGate.future().task();
  }
  QCoro::Task<bool> secondFactor() override { co_return true; }
  void setLoading(bool shown, bool modify) override { services.setLoading(shown, modify); }
  QCoro::Task<core::OrderResultInfo> sendNewOrder(providers::NewOrderRequest request) override {
    return services.sendNewOrder(std::move(request));
  }
  QCoro::Task<core::OrderResultInfo> sendModifyOrder(providers::ModifyOrderRequest request) override {
    return services.sendModifyOrder(std::move(request));
  }
  // The page's part only: toasts and tips are not this test's.
  void finish(const SubmissionFollowUp& followUp) override { followUps.push_back(followUp); }
};

class TradePageSubmissionSim : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    bindRequestHeaderHost();
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    stores = std::make_unique<providers::test::SessionStores>();
    users = std::make_unique<sim::UserBook>(*sim);
    users->addUser(kSimMobile, QStringLiteral("u41"), 4101, {kSimAccount, kSimOtherAccount});
    book = std::make_unique<sim::TradeBook>();
    routes = std::make_unique<sim::TradeRoutes>(*sim, *users, *book);
    book->setCash(kSimAccount, QStringLiteral("HKD"), 1000000);
    providers::AccountManager::clearCurrentAccountChangedHooksForTesting();
    providers::TradeManager::shared().resetForTesting();
    response_cache::DioCacheManager::shared().clear();
    ASSERT_TRUE(async::blockingWait(providers::UserManager::shared().login(kSimMobile, sim::UserBook::kSmsCode, 1))
                    .isSuccess());
    ASSERT_TRUE(async::blockingWait(providers::AccountManager::shared().login(kSimAccount, "pw-" + kSimAccount))
                    .isSuccess());
    settle(300);
    sim->clearRequests();
  }
  void TearDown() override {
    settle(300);
    core::RequestManager::setTimeoutMsForTesting(0);
    providers::TradeManager::shared().resetForTesting();
    providers::AccountManager::clearCurrentAccountChangedHooksForTesting();
    stores.reset();
    routes.reset();
    users.reset();
    BrokerSimFixture::TearDown();
  }
  static void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  static OrderDraft buyDraft() {
    OrderDraft d;
    d.accountLoggedIn = true;
    d.disabled = false;
    d.symbol = QStringLiteral("00700.HK");
    d.price = *Decimal::parse(std::string_view("320.2"));
    d.quantity = 200;
    d.lotSize = 100;
    d.priceStep = *Decimal::parse(std::string_view("0.2"));
    d.purchasingPower = Decimal(1000000);
    d.availableCash = Decimal(1000000);
    return d;
  }

  std::unique_ptr<providers::test::SessionStores> stores;
  std::unique_ptr<sim::UserBook> users;
  std::unique_ptr<sim::TradeBook> book;
  std::unique_ptr<sim::TradeRoutes> routes;
};

TEST_F(TradePageSubmissionSim, AnOrderConfirmedBeforeAnAccountSwitchIsNotSent) {
  providers::AccountManager& accounts = providers::AccountManager::shared();
  ASSERT_TRUE(async::blockingWait(accounts.login(kSimOtherAccount, "pw-" + kSimOtherAccount)).isSuccess());
  ASSERT_EQ(accounts.switchToAccount(kSimAccount), providers::AccountSwitchResult::didLogin);
  settle(300);
  QWidget page;
  SimSubmissionHost host(&page);
  TradePageSubmission submission(host);
  OrderDraft d = buyDraft();
  d.accountNo = kSimAccount;
  async::spawn(submission.submit(d));
  ASSERT_EQ(host.confirmations, 1);
  // The other account becomes current while the confirmation is open.
  ASSERT_EQ(accounts.switchToAccount(kSimOtherAccount), providers::AccountSwitchResult::didLogin);
  routes->clearOrderPosts();
  host.confirmGate.complete(true);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !host.followUps.empty(); }, 10000));
  EXPECT_EQ(host.followUps.front().result, SubmissionResult::failure);
  EXPECT_EQ(host.followUps.front().message, QStringLiteral("下单失败，已切换至账号 ") + kSimOtherAccount);
  settle(300);
  EXPECT_EQ(routes->orderPosts(kNewOrderRoute), 0);
  EXPECT_FALSE(submission.isRunning());
}

TEST_F(TradePageSubmissionSim, RapidPressesSendOneOrder) {
  QWidget page;
  SimSubmissionHost host(&page);
  TradePageSubmission submission(host);
  for (int i = 0; i < 5; ++i) async::spawn(submission.submit(buyDraft()));
  EXPECT_EQ(host.confirmations, 1);
  host.confirmGate.complete(true);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !host.followUps.empty(); }, 10000));
  async::spawn(submission.submit(buyDraft()));  // confirmed already: a new submission
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return host.followUps.size() == 2; }, 10000));
  settle(500);
  EXPECT_EQ(host.followUps.front().result, SubmissionResult::success);
  EXPECT_EQ(routes->orderPosts(kNewOrderRoute), 2);
  EXPECT_EQ(int(book->account(kSimAccount).todayOrders.size()), 2);
}

TEST_F(TradePageSubmissionSim, ALostAnswerIsUnknownAndNotResent) {
  core::RequestManager::setTimeoutMsForTesting(1500);
  const struct {
    const char* name;
    OrderScript script;
  } rows[] = {
      {"answered after the time-out", OrderScript::acceptAfter(3000)},
      {"dropped after accepting", OrderScript::acceptThenDrop()},
      {"504 after accepting", OrderScript::acceptThenStatus(504)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    book->account(kSimAccount).todayOrders.clear();
    routes->clearOrderPosts();
    book->script(kNewOrderRoute, row.script);
    QWidget page;
    SimSubmissionHost host(&page);
    host.confirmGate.complete(true);
    TradePageSubmission submission(host);
    async::spawn(submission.submit(buyDraft()));
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return !host.followUps.empty(); }, 10000));
    const SubmissionFollowUp& f = host.followUps.front();
    EXPECT_EQ(f.result, SubmissionResult::unknown);
    EXPECT_TRUE(f.selectOrdersTab);
    EXPECT_FALSE(f.resetQuantityToLot);
    EXPECT_EQ(int(book->account(kSimAccount).todayOrders.size()), 1);
    // What the broker holds is on show in today's orders.
    EXPECT_EQ(providers::TradeManager::shared().getCurrentAccountTradeInfo().orderList.size(), 1u);
    settle(3500);
    EXPECT_EQ(routes->orderPosts(kNewOrderRoute), 1);
  }
}

}  // namespace
}  // namespace qorvi::module::main2::trade
