// An application from a real sub-window: it travels over the request relay,
// the main window signs it with the account's own session and sends it once;
// an answer lost after sending is unknown there too, and nothing is resent.
#include "../../../../core/window/main_engine_fixture.h"
#include "../../../utils/broker_sim_fixture.h"
#include "../../../../providers/session_test_support.h"
#include "app/core/utils/request/request_window_method.h"
#include "app/providers/account_manager.h"
#include "app/providers/trade_manager.h"
#include "app/providers/trade_manager_group.h"
#include "app/providers/user_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "response_cache/dio_cache_manager.h"
#include "simulator/ipo_routes.h"
#include "simulator/trade_routes.h"
#include "simulator/user_book.h"
#include "window_channel/window_hub.h"

#include <gtest/gtest.h>

namespace qorvi::module::ipo {
namespace {

using namespace qorvi::window;
using qorvi::window::wtest::await;
using providers::AccountManager;
using sim::OrderScript;

constexpr int kStartTimeoutMs = 60000;
const QString kApplyMobile = QStringLiteral("86-13800000073");
const QString kAccount = QStringLiteral("C73");
const QString kApplyNewIpoOrder = QString::fromLatin1(sim::kIpoNewOrderPath);

class IpoApplyWindows : public test::BrokerSimFixture {
protected:
  static void SetUpTestSuite() {
    core::RequestInMain::registerGroup();
    providers::TradeManagerGroup::registerInMainWindow();
    qputenv("QORVI_APP_LIBRARY", qorvi::test::builtFile(QStringLiteral(QORVI_PROBE_APP_LIBRARY)).toUtf8());
    wtest::MainEngine::instance(qorvi::test::builtFile(QStringLiteral(QORVI_BINARY)));
  }
  void SetUp() override {
    BrokerSimFixture::SetUp();
    bindRequestHeaderHost();
    stores = std::make_unique<providers::test::SessionStores>();
    users = std::make_unique<sim::UserBook>(*sim);
    users->addUser(kApplyMobile, QStringLiteral("u73"), 7301, {kAccount});
    trade = std::make_unique<sim::TradeBook>();
    tradeRoutes = std::make_unique<sim::TradeRoutes>(*sim, *users, *trade);
    trade->setCash(kAccount, QStringLiteral("HKD"), 100000);
    ipo = std::make_unique<sim::IpoBook>(*trade);
    ipoRoutes = std::make_unique<sim::IpoRoutes>(*sim, *users, *trade, *ipo);
    sim->setStrictSignatures(true);
    AccountManager::clearCurrentAccountChangedHooksForTesting();
    providers::TradeManager::shared().resetForTesting();
    response_cache::DioCacheManager::shared().clear();
    ASSERT_TRUE(async::blockingWait(providers::UserManager::shared().login(kApplyMobile, sim::UserBook::kSmsCode, 1))
                    .isSuccess());
    ASSERT_TRUE(qorvi::test::waitUntil([] { return AccountManager::shared().accountList().size() == 1; }));
    ASSERT_TRUE(async::blockingWait(AccountManager::shared().login(kAccount, QStringLiteral("pw-C73"))).isSuccess());
    WindowManager& manager = WindowManager::instance();
    child = await(manager.createWindow(Json{{"type", "ipo_probe"}}, WindowOptions{}));
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return manager.readySubWindowIds().contains(child); }, kStartTimeoutMs));
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return call("state")["isAccountLogin"] == true; }, 10000));
    sim->clearRequests();
  }
  void TearDown() override {
    await(WindowManager::closeAllSubWindow());
    EXPECT_TRUE(qorvi::test::waitUntil(
        [] { return launcher::MultiWindowPlugin::hub()->windowIds().isEmpty(); }, kStartTimeoutMs));
    core::RequestManager::setTimeoutMsForTesting(0);
    providers::TradeManager::shared().resetForTesting();
    ipoRoutes.reset();
    ipo.reset();
    tradeRoutes.reset();
    users.reset();
    stores.reset();
    BrokerSimFixture::TearDown();
  }
  Json call(const char* name, Json data = nullptr) const {
    return await(WindowManager::instance().invokeMethod(
        WMethod{QString::fromLatin1(name), QStringLiteral("ipo"), std::move(data)}, child));
  }
  static Json cash() {
    return Json{{"accountNo", "C73"},     {"stockCode", "02476"},  {"applicationType", "2"}, {"applyQuantity", 1000},
                {"financeAmount", 0.0},   {"financeRatio", 90.0},  {"applicationFee", 50.0}};
  }
  void forgetApplications() {
    for (const sim::IpoApplication* a : ipo->applications(kAccount)) {
      ipo->application(kAccount, a->orderNumber)->status = QStringLiteral("Cancelled");
    }
    ipoRoutes->clearOrderPosts();
    sim->clearRequests();
  }

  std::unique_ptr<providers::test::SessionStores> stores;
  std::unique_ptr<sim::UserBook> users;
  std::unique_ptr<sim::TradeBook> trade;
  std::unique_ptr<sim::TradeRoutes> tradeRoutes;
  std::unique_ptr<sim::IpoBook> ipo;
  std::unique_ptr<sim::IpoRoutes> ipoRoutes;
  qint64 child = 0;
};

TEST_F(IpoApplyWindows, ARelayedApplicationIsSignedSentOnceAndALostAnswerIsUnknown) {
  const Json accepted = call("newIpoOrder", cash());
  EXPECT_EQ(accepted["sent"], true);
  EXPECT_EQ(accepted["result"]["result"], "Y");
  auto sent = sim->requests(kApplyNewIpoOrder);
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].body,
            R"({"accountNo":"C73","applicationFee":50.0,"applicationType":"2","applyQuantity":1000,"finType":"C","financeAmount":0.0,"financeRatio":90.0,"stockCode":"02476"})");
  EXPECT_EQ(sent[0].signature.tradeSignatureValid, true);

  core::RequestManager::setTimeoutMsForTesting(1500);
  struct Row {
    const char* name;
    OrderScript script;
  };
  const Row rows[] = {
      {"dropped after accepting", OrderScript::acceptThenDrop()},
      {"504 after accepting", OrderScript::acceptThenStatus(504)},
      {"answered past the time-out", OrderScript::acceptAfter(3000)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    forgetApplications();
    trade->script(kApplyNewIpoOrder, row.script);
    const Json lost = call("newIpoOrder", cash());
    EXPECT_EQ(lost["sent"], true);
    EXPECT_EQ(lost["unknown"], true);
    qorvi::test::waitUntil([] { return false; }, row.script.delayMs > 0 ? 2500 : 300);
    EXPECT_EQ(ipoRoutes->orderPosts(kApplyNewIpoOrder), 1);
    ASSERT_FALSE(ipo->applications(kAccount).isEmpty());
    EXPECT_EQ(ipo->applications(kAccount).front()->status, QStringLiteral("Pending"));
  }
}

}  // namespace
}  // namespace qorvi::module::ipo
