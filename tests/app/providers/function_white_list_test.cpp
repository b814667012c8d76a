#include "app/providers/function_white_list_manager.h"

#include "app/core/events/events.h"
#include "app/core/utils/request/header_interceptor.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "async/blocking_wait.h"
#include "simulator/white_list_routes.h"
#include "streams/event_bus.h"
#include "support/test_support.h"
#include "../module/utils/broker_sim_fixture.h"

#include <gtest/gtest.h>

namespace qorvi::providers {
namespace {

const QString kCode = QString::fromLatin1(kEquityRegularInvestmentCode);
const QString kSwitchPath = QString::fromLatin1(kWhiteListSwitchStatusPath);
const QString kAccountPath = QString::fromLatin1(kWhiteListMatchAccountPath);
const QString kUserPath = QString::fromLatin1(kWhiteListMatchUserPath);

TEST(FunctionWhiteModels, ReadTolerantlyAndWriteInKeyOrder) {
  const FunctionWhiteModel full = FunctionWhiteModel::fromJson(
      Json::parse(R"({"type":"UID","name":"定投","desc":"d","code":"EQUITYREGINVESTMENT"})"));
  EXPECT_EQ(full, (FunctionWhiteModel{kCode, QStringLiteral("d"), QStringLiteral("定投"), QStringLiteral("UID")}));
  EXPECT_EQ(full.toJson().dump(), R"({"code":"EQUITYREGINVESTMENT","desc":"d","name":"定投","type":"UID"})");

  // Keys that are absent or not texts read as nothing; the code as "".
  const FunctionWhiteModel sparse = FunctionWhiteModel::fromJson(Json::parse(R"({"code":7,"desc":null,"type":1})"));
  EXPECT_EQ(sparse, FunctionWhiteModel{});
  EXPECT_EQ(sparse.toJson().dump(), R"({"code":"","desc":null,"name":null,"type":null})");
  EXPECT_EQ(FunctionWhiteModel::fromJson(Json("not an object")), FunctionWhiteModel{});

  const auto switches = WhiteListSwitchStatusApi::readSwitches;
  EXPECT_TRUE(switches(Json::object()).isEmpty());
  EXPECT_TRUE(switches(Json::parse(R"({"configList":"x"})")).isEmpty());
  EXPECT_EQ(switches(Json::parse(R"({"configList":[{"code":"B"},{"code":"A"}]})")).size(), 2);
}

TEST(FunctionWhiteModels, MatchedReadsTheCommonBooleanRule) {
  const struct {
    const char* entry;
    bool matched;
  } cases[] = {
      {R"({"isMatched":true})", true},     {R"({"isMatched":"1"})", true},   {R"({"isMatched":"TRUE"})", true},
      {R"({"isMatched":2})", true},        {R"({"isMatched":0})", false},    {R"({"isMatched":"0"})", false},
      {R"({"isMatched":"yes"})", false},   {R"({"isMatched":null})", false}, {R"({})", false},
      {R"("not an object")", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    const Json payload = Json{{"EQUITYREGINVESTMENT", Json::parse(c.entry)}};
    const auto accounts = readWhiteListMatches<MatchAccountModel>(payload);
    const auto users = readWhiteListMatches<MatchUserModel>(payload);
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts.at(kCode).isMatched, c.matched);
    EXPECT_EQ(users.at(kCode).isMatched, c.matched);
  }
  EXPECT_EQ(MatchAccountModel{{true}}.toJson().dump(), R"({"isMatched":true})");
  // Keys keep the answer's order.
  const auto ordered = readWhiteListMatches<MatchUserModel>(Json::parse(R"({"Z":{},"A":{}})"));
  EXPECT_EQ(ordered.begin()->first, QStringLiteral("Z"));
}

// The simulated broker, a user and a current account for the header step,
// and the engine's session state reset around each test.
class WhiteListFixture : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    core::HeaderStepHost host;
    host.user = [] { return core::HeaderStepHost::UserState{std::nullopt, std::nullopt, QStringLiteral("u1"), {}}; };
    host.currentAccount = []() -> std::optional<core::HeaderStepHost::AccountState> {
      const AccountPtr& current = AccountManager::shared().account();
      if (!current) return std::nullopt;
      return core::HeaderStepHost::AccountState{current->accountNo, std::nullopt, std::nullopt, false};
    };
    core::HeaderStepHost::install(host);
    signOut();
  }
  void TearDown() override {
    signOut();
    core::HeaderStepHost::install({});
    BrokerSimFixture::TearDown();
  }

  static void signInAccount(const QString& accountNo) {
    auto account = std::make_shared<Account>();
    account->accountNo = accountNo;
    account->tradeSession = QStringLiteral("trade-session-") + accountNo;
    account->lastLoginTime = qorvi::test::now();
    AccountManager::shared().updateAccountList({account});
    AccountManager::shared().updateCurrentAccount(account);
  }
  static void signOut() {
    AccountManager::shared().userLogout();
    AccountManager::shared().updateCurrentAccount(nullptr);
    UserManager::shared().cleanSession();
  }

  // A manager whose start-up fetch has finished; `notified` counts from then.
  std::unique_ptr<FunctionWhiteListManager> started(int expectedSwitchHits = 1) {
    auto manager = std::make_unique<FunctionWhiteListManager>(UserManager::shared(), AccountManager::shared(), bus);
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return manager->switchMap().has_value(); }));
    EXPECT_EQ(sim->hits(kSwitchPath), expectedSwitchHits);
    qorvi::test::drainEvents();
    manager->listen(&context, [this] { ++notified; });
    return manager;
  }

  streams::EventBus bus;
  QObject context;
  int notified = 0;
};

TEST_F(WhiteListFixture, BeforeTheFirstAnswerNothingIsOpen) {
  sim->enqueue(kSwitchPath, sim::HttpReply::success({{"configList", Json::array()}}).after(300));
  FunctionWhiteListManager manager(UserManager::shared(), AccountManager::shared(), bus);
  EXPECT_FALSE(manager.switchMap().has_value());
  EXPECT_FALSE(manager.isFuncWhiteListOpen());
  EXPECT_FALSE(manager.isWhiteListMatchAccount());
  EXPECT_TRUE(manager.accountWhiteListCodes().isEmpty());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return manager.switchMap().has_value(); }));
  // An empty list: the map exists, the regular-investment switch does not.
  EXPECT_FALSE(manager.isFuncWhiteListOpen());
  // Nobody signed in to trade: no match was asked for.
  qorvi::test::drainEvents();
  EXPECT_EQ(sim->hits(kAccountPath), 0);
}

TEST_F(WhiteListFixture, SwitchListKeepsTheFirstOfACodeAndSurvivesAFailure) {
  sim->whiteList().setSwitches(Json::parse(R"([
      {"code":"EQUITYREGINVESTMENT","type":"ACCOUNT","name":"first"},
      {"code":"OTHER","type":"UID"},
      {"code":"EQUITYREGINVESTMENT","type":"UID","name":"second"},
      {"code":"FUND","type":"ACCOUNT"}])"));
  auto manager = started();
  ASSERT_EQ(manager->switchMap()->size(), 3u);
  EXPECT_EQ(manager->switchMap()->at(kCode).name, QStringLiteral("first"));
  EXPECT_EQ(manager->accountWhiteListCodes(), (QStringList{kCode, QStringLiteral("FUND")}));
  EXPECT_TRUE(manager->isFuncWhiteListOpen());
  // The request carried no body and was never answered from a cache.
  EXPECT_TRUE(sim->requests(kSwitchPath).front().body.isEmpty() || sim->requests(kSwitchPath).front().body == "{}");

  sim->enqueue(kSwitchPath, sim::HttpReply::failure(QStringLiteral("500001"), QStringLiteral("busy")));
  async::blockingWait(manager->fetchFuncWhiteListStatus());
  EXPECT_EQ(manager->switchMap()->size(), 3u);
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(toasts.size(), 1u);

  // An identical request a moment later reaches the broker again.
  sim->whiteList().setSwitches(Json::array());
  async::blockingWait(manager->fetchFuncWhiteListStatus());
  EXPECT_EQ(sim->hits(kSwitchPath), 3);
  EXPECT_TRUE(manager->switchMap()->empty());
  EXPECT_FALSE(manager->isFuncWhiteListOpen());
  EXPECT_EQ(notified, 1);
}

TEST_F(WhiteListFixture, SwitchFetchesNeverOverlapAndEachAsksAgain) {
  auto manager = started();
  sim->clearRequests();
  for (int i = 0; i < 3; ++i) {
    sim->enqueue(kSwitchPath, sim::HttpReply::success({{"configList", Json::array()}}).after(150));
  }
  std::vector<int> finishedAtArrival;
  QObject::connect(sim.get(), &sim::Simulator::requestReceived, &context,
                   [&](const sim::RecordedRequest& r) {
                     if (r.path == kSwitchPath) finishedAtArrival.push_back(notified);
                   });
  std::vector<QCoro::Task<void>> calls;
  for (int i = 0; i < 3; ++i) {
    calls.push_back(manager->fetchFuncWhiteListStatus());
  }
  for (auto& call : calls) {
    async::blockingWait(std::move(call));
  }
  // Each request left only after the one before it was answered.
  EXPECT_EQ(finishedAtArrival, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(notified, 3);
}

TEST_F(WhiteListFixture, AccountMatchesFollowTheTradingSignIn) {
  sim->whiteList().setAccountMatched(kCode, QStringLiteral("A1"), true);
  auto manager = started();

  // Nobody signed in to trade: nothing is asked and nobody hears of it, even for no codes.
  async::blockingWait(manager->fetchWhiteListMatchAccount({kCode}));
  async::blockingWait(manager->fetchWhiteListMatchAccount({}));
  EXPECT_EQ(sim->hits(kAccountPath), 0);
  EXPECT_EQ(notified, 0);

  signInAccount(QStringLiteral("A1"));
  bus.fire(events::TradeAccountStatusChangedEvent{true});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return manager->isWhiteListMatchAccount(); }));
  EXPECT_EQ(notified, 1);
  const auto sent = sim->requests(kAccountPath);
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent.front().json(), (Json{{"functionCodes", Json::array({"EQUITYREGINVESTMENT"})}}));
  EXPECT_EQ(sent.front().header("Account-Number"), "A1");

  // A failed match keeps what was known and tells nobody.
  sim->enqueue(kAccountPath, sim::HttpReply::failure(QStringLiteral("500001"), QStringLiteral("busy")));
  async::blockingWait(manager->fetchWhiteListMatchAccount({kCode}));
  EXPECT_TRUE(manager->isWhiteListMatchAccount());
  EXPECT_EQ(notified, 1);

  // The session ends: the matches go at once.
  bus.fire(events::TradeAccountStatusChangedEvent{false});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return notified == 2; }));
  EXPECT_TRUE(manager->accountMatchMap().empty());
  EXPECT_FALSE(manager->isWhiteListMatchAccount());
  EXPECT_EQ(sim->hits(kAccountPath), 2);
}

TEST_F(WhiteListFixture, ASignInWithoutAccountSwitchesEmptiesTheMatches) {
  sim->whiteList().setSwitches(Json::parse(R"([{"code":"OTHER","type":"UID"}])"));
  auto manager = started();
  signInAccount(QStringLiteral("A1"));
  bus.fire(events::TradeAccountStatusChangedEvent{true});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return notified == 1; }));
  EXPECT_TRUE(manager->accountMatchMap().empty());
  EXPECT_EQ(sim->hits(kAccountPath), 0);
}

TEST_F(WhiteListFixture, AnAnswerForAnAccountNoLongerCurrentIsDropped) {
  sim->whiteList().setAccountMatched(kCode, QStringLiteral("A1"), true);
  auto manager = started();
  signInAccount(QStringLiteral("A1"));
  sim->enqueue(kAccountPath, sim::HttpReply::success({{"EQUITYREGINVESTMENT", {{"isMatched", true}}}}).after(200));
  QCoro::Task<void> fetching = manager->fetchWhiteListMatchAccount({kCode});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kAccountPath) == 1; }));
  signInAccount(QStringLiteral("B2"));
  async::blockingWait(std::move(fetching));
  EXPECT_TRUE(manager->accountMatchMap().empty());
  EXPECT_EQ(notified, 0);
}

TEST_F(WhiteListFixture, AUserSwitchAsksTheUserEndpointOnly) {
  sim->whiteList().setSwitches(Json::parse(R"([{"code":"EQUITYREGINVESTMENT","type":"UID"}])"));
  sim->whiteList().setUserMatched(kCode, QStringLiteral("u1"), true);
  auto manager = started();
  signInAccount(QStringLiteral("A1"));

  // No user session: nothing is asked and nobody hears of it.
  async::blockingWait(manager->fetchWhiteListMatch());
  EXPECT_EQ(sim->hits(kUserPath), 0);
  EXPECT_EQ(notified, 0);

  UserManager::shared().updateSession(QStringLiteral("user-session"), std::nullopt, std::nullopt);
  const int before = notified;
  async::blockingWait(manager->fetchWhiteListMatch());
  EXPECT_EQ(sim->hits(kUserPath), 1);
  EXPECT_EQ(sim->hits(kAccountPath), 0);
  EXPECT_EQ(sim->requests(kUserPath).front().header("Uid"), "u1");
  EXPECT_TRUE(manager->userMatchMap().at(kCode).isMatched);
  EXPECT_EQ(notified, before + 1);
  // The account decision reads the account matches only.
  EXPECT_TRUE(manager->isFuncWhiteListOpen());
  EXPECT_FALSE(manager->isWhiteListMatchAccount());

  // A failure keeps the map; an empty list sends nothing, empties it and notifies.
  sim->enqueue(kUserPath, sim::HttpReply::failure(QStringLiteral("500001"), QStringLiteral("busy")));
  async::blockingWait(manager->fetchWhiteListMatchUser({kCode}));
  EXPECT_EQ(manager->userMatchMap().size(), 1u);
  EXPECT_EQ(notified, before + 1);
  async::blockingWait(manager->fetchWhiteListMatchUser({}));
  EXPECT_TRUE(manager->userMatchMap().empty());
  EXPECT_EQ(notified, before + 2);
  EXPECT_EQ(sim->hits(kUserPath), 2);
}

TEST_F(WhiteListFixture, AnAccountSwitchAsksTheAccountEndpointFromTheStart) {
  sim->whiteList().setAccountMatched(kCode, QStringLiteral("A1"), true);
  signInAccount(QStringLiteral("A1"));
  // Signed in already: the start-up fetch asks for the account matches too.
  auto manager = std::make_unique<FunctionWhiteListManager>(UserManager::shared(), AccountManager::shared(), bus);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return manager->isWhiteListMatchAccount(); }));
  EXPECT_EQ(sim->hits(kSwitchPath), 1);
  EXPECT_EQ(sim->hits(kAccountPath), 1);

  sim->whiteList().setAccountMatched(kCode, QStringLiteral("A1"), false);
  async::blockingWait(manager->fetchWhiteListMatch());
  EXPECT_FALSE(manager->isWhiteListMatchAccount());
  EXPECT_EQ(sim->hits(kUserPath), 0);

  // Disposed: a trading sign-out no longer reaches it.
  manager->dispose();
  bus.fire(events::TradeAccountStatusChangedEvent{false});
  qorvi::test::drainEvents();
  EXPECT_EQ(manager->accountMatchMap().size(), 1u);
}

TEST_F(WhiteListFixture, RegularInvestmentIsAGetWithTheAssetId) {
  const QString path = QString::fromLatin1(kRegularInvestPath);
  auto yes = async::blockingWait(CheckStockInvestmentWhiteListApi::fetchStockInvest(QStringLiteral("00700.HK")));
  ASSERT_TRUE(yes.isSuccess());
  EXPECT_TRUE(yes.success());
  auto no = async::blockingWait(CheckStockInvestmentWhiteListApi::fetchStockInvest(QStringLiteral("AAPL.US")));
  ASSERT_TRUE(no.isSuccess());
  EXPECT_FALSE(no.success());
  const auto sent = sim->requests(path);
  ASSERT_EQ(sent.size(), 2);
  EXPECT_EQ(sent.front().method, "GET");
  EXPECT_EQ(sent.front().query.queryItemValue(QStringLiteral("assetId")), QStringLiteral("00700.HK"));

  sim->enqueue(path, sim::HttpReply::failure(QStringLiteral("500001"), QStringLiteral("busy")));
  auto failed = async::blockingWait(CheckStockInvestmentWhiteListApi::fetchStockInvest(QStringLiteral("X")));
  EXPECT_TRUE(failed.isFailure());
  EXPECT_EQ(toasts.size(), 1u);
}

}  // namespace
}  // namespace qorvi::providers
