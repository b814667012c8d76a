#include "app/providers/fund_manager/fund_manager.h"
#include "app/providers/fund_manager/fund_number_extensions.h"

#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/request/header_interceptor.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "simulator/fund_routes.h"
#include "streams/event_bus.h"
#include "support/test_support.h"
#include "../../module/utils/broker_sim_fixture.h"

#include <gtest/gtest.h>

namespace qorvi::providers {
namespace {


const QString kOrderPath = QString::fromLatin1(sim::kFundOrderListPath);
const QString kAssetPath = QString::fromLatin1(sim::kFundMainAssetPath);
const QString kCancelPath = QString::fromLatin1(sim::kFundOrderCancelPath);

TEST(FundNumbers, TruncatedDecimalAndCheckDecimal) {
  const struct {
    double value;
    int digits;
    double expected;
  } cases[] = {{1.239, 2, 1.23}, {-1.239, 2, -1.23}, {0.29, 2, 0.29}, {1.15, 2, 1.15},
               {2.675, 2, 2.67}, {1234.5, -2, 1200}, {5.0, 0, 5.0},   {-0.001, 2, 0.0}};
  for (const auto& c : cases) {
    EXPECT_EQ(DoubleExtension::truncatedDecimal(c.value, c.digits), c.expected) << c.value << " " << c.digits;
  }
  EXPECT_TRUE(std::isnan(DoubleExtension::truncatedDecimal(std::nan(""))));
  EXPECT_EQ(NumExtension::checkDecimal("12.345"), 3);
  EXPECT_EQ(NumExtension::checkDecimal("12"), 0);
  EXPECT_EQ(NumExtension::checkDecimal("1.50"), 2);
  EXPECT_EQ(NumExtension::checkDecimal("1.2.3"), 1);
  EXPECT_EQ(NumExtension::checkDecimal("."), 0);
}

TEST(FundRecords, ReadStrictlyWithDefaults) {
  const FundMainAsset empty = FundMainAsset::fromJosn(Json::object());
  EXPECT_EQ(empty.accountNo, QString(""));
  EXPECT_EQ(empty.purchasingPower, 0.0);
  ASSERT_TRUE(empty.fundPositionList);
  EXPECT_TRUE(empty.fundPositionList->empty());
  EXPECT_THROW((void)FundMainAsset::fromJosn(Json{{"purchasingPower", "1"}}), std::runtime_error);
  EXPECT_THROW((void)FundMainAsset::fromJosn(Json{{"fundPositionList", Json::array({"x"})}}), std::runtime_error);
  const FundTradePosition p = FundTradePosition::fromJson(Json{{"produceName", "Fund"}, {"avgPrice", 2}});
  EXPECT_EQ(p.baseType, 1);
  EXPECT_EQ(p.produceName, "Fund");
  EXPECT_EQ(p.toJson().size(), 15u);
  EXPECT_EQ(FundTradeOrder{}.toJson().size(), 16u);
  EXPECT_EQ(RiskResult::fromJson(Json::object()), (RiskResult{QString(""), QString("")}));
  EXPECT_THROW((void)RiskResult::fromJson(Json{{"result", 2}}), std::runtime_error);
  EXPECT_TRUE(RiskResult{}.toJson()["result"].is_null());
}

class FundFixture : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    core::HeaderStepHost host;
    host.user = [] { return core::HeaderStepHost::UserState{std::nullopt, std::nullopt, QStringLiteral("u1"), {}}; };
    host.currentAccount = []() -> std::optional<core::HeaderStepHost::AccountState> {
      const AccountPtr& current = AccountManager::shared().account();
      if (!current) return std::nullopt;
      return core::HeaderStepHost::AccountState{current->accountNo, current->tradeSession, std::nullopt,
                                                current->isLogin()};
    };
    host.accountNamed = [](const QString& accountNo) -> std::optional<core::HeaderStepHost::AccountState> {
      const AccountPtr named = AccountManager::shared().getAccount(accountNo);
      if (!named) return std::nullopt;
      return core::HeaderStepHost::AccountState{named->accountNo, named->tradeSession, std::nullopt, named->isLogin()};
    };
    core::HeaderStepHost::install(host);
    signOut();
  }
  void TearDown() override {
    signOut();
    core::HeaderStepHost::install({});
    BrokerSimFixture::TearDown();
  }

  static void signIn(const QString& accountNo) {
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
  }

  FundOrderPage page(int index, std::optional<QStringList> states = std::nullopt) {
    return async::blockingWait(fund.getAccountFundTradeOrderList(QStringLiteral("20240101"), std::nullopt,
                                                                 std::nullopt, {"STR", "REDMF"}, states, index));
  }
  // Starts a page request without waiting for it.
  std::shared_ptr<std::optional<FundOrderPage>> start(int index, std::optional<QStringList> states = std::nullopt) {
    auto out = std::make_shared<std::optional<FundOrderPage>>();
    const QStringList sides{QStringLiteral("STR"), QStringLiteral("REDMF")};
    async::spawn([this, out, index, states, sides]() -> QCoro::Task<void> {
      *out = co_await fund.getAccountFundTradeOrderList(QStringLiteral("20240101"), std::nullopt, std::nullopt,
                                                        sides, states, index);
    });
    return out;
  }

  FundManager fund;
};

TEST_F(FundFixture, PagingEndsAtTheTotal) {
  EXPECT_EQ(page(1), FundOrderPage{});  // nobody signed in: idle, nothing asked
  EXPECT_EQ(sim->hits(kOrderPath), 0);
  signIn("A1");
  sim->funds().addOrders("A1", 250);
  const ListLoadStatus expected[] = {ListLoadStatus::canLoadMore, ListLoadStatus::canLoadMore, ListLoadStatus::noMore,
                                     ListLoadStatus::noMore};
  const std::size_t sizes[] = {100, 100, 50, 0};
  for (int i = 0; i < 4; ++i) {
    const FundOrderPage p = page(i + 1);
    EXPECT_EQ(p.status, expected[i]) << "page " << i + 1;
    EXPECT_EQ(p.orders.size(), sizes[i]);
    EXPECT_EQ(p.isins.size(), qsizetype(sizes[i]));
    EXPECT_EQ(p.accountNo, "A1");
  }
  const Json body = *sim->requests(kOrderPath).first().json();
  // Absent arguments go out as null, each in its place.
  EXPECT_EQ(json::dump(body), R"({"isin":null,"accountNo":"A1","orderSides":["STR","REDMF"],"beginDate":"20240101",)"
                              R"("endDate":null,"orderStatus":null,"pageIndex":1,"pageSize":100})");
  // An empty first page ends the list too; an unreadable element fails it with no account.
  EXPECT_EQ(page(1, QStringList{"Cancel"}).status, ListLoadStatus::noMore);
  sim->enqueue(kOrderPath, sim::HttpReply::success({{"total", 3}, {"fundTradeOrderList", Json::array({"x"})}}));
  EXPECT_EQ(page(1), (FundOrderPage{ListLoadStatus::failed, {}, {}, ""}));
  sim->enqueue(kOrderPath, sim::HttpReply::failure("500", "down"));
  EXPECT_EQ(page(1), (FundOrderPage{ListLoadStatus::failed, {}, {}, "A1"}));
}

TEST_F(FundFixture, OnlyIdenticalCallsShareAPendingPage) {
  signIn("A1");
  sim->funds().addOrders("A1", 150);
  Json first = Json::array();
  for (int i = 0; i < 100; ++i) first.push_back(sim->funds().orders("A1")[std::size_t(i)]);
  sim->enqueue(kOrderPath, sim::HttpReply::success({{"total", 150}, {"fundTradeOrderList", first}}).after(300));

  const auto a = start(1);
  const auto b = start(1);
  const auto more = start(2);
  ASSERT_TRUE(test::waitUntil([&] { return a->has_value() && b->has_value() && more->has_value(); }));
  EXPECT_EQ(**a, **b);
  EXPECT_EQ((*a)->orders.size(), 100u);
  // The load-more got its own page, sent after the reload's answer.
  EXPECT_EQ((*more)->orders.size(), 50u);
  EXPECT_EQ((*more)->status, ListLoadStatus::noMore);
  EXPECT_EQ(sim->hits(kOrderPath), 2);
}

TEST_F(FundFixture, AnAccountSwitchFailsTheOlderRequest) {
  signIn("A1");
  sim->funds().addOrders("A1", 3);
  sim->funds().addOrders("B2", 2);
  sim->enqueue(kOrderPath, sim::HttpReply::success({{"total", 3}, {"fundTradeOrderList", sim->funds().orders("A1")}})
                               .after(400));
  const auto older = start(1);
  ASSERT_TRUE(test::waitUntil([&] { return sim->hits(kOrderPath) == 1; }));
  signIn("B2");
  const FundOrderPage newer = page(1);
  ASSERT_TRUE(older->has_value());
  EXPECT_EQ(**older, (FundOrderPage{ListLoadStatus::failed, {}, {}, ""}));
  EXPECT_EQ(newer.accountNo, "B2");
  EXPECT_EQ(newer.orders.size(), 2u);
  EXPECT_EQ(newer.status, ListLoadStatus::noMore);
  EXPECT_EQ(sim->hits(kOrderPath), 2);
}

TEST_F(FundFixture, MainAssetsRiskResultAndCancel) {
  const auto none = async::blockingWait(fund.getFundMainAssets());
  EXPECT_FALSE(none.isSuccess);
  EXPECT_FALSE(none.symbols);
  EXPECT_FALSE(async::blockingWait(fund.getAccountCRPQ()));

  signIn("A1");
  sim->funds().setMainAsset("A1", Json::parse(R"({"purchasingPower":10,"mktValue":"1.00",
      "fundPositionList":[{"isin":"HK1"},{"isin":""},{"isin":"LU2","baseType":2}]})"));
  const auto assets = async::blockingWait(fund.getFundMainAssets(core::CurrencyType::USD));
  ASSERT_TRUE(assets.isSuccess);
  EXPECT_EQ(assets.positionList.size(), 3u);
  EXPECT_EQ(assets.symbols, (QStringList{"HK1", "LU2"}));
  EXPECT_EQ(fund.fundMainAsset().mktValue, QString("1.00"));
  EXPECT_EQ(sim->requests(kAssetPath).first().json()->value("currency", ""), "USD");
  sim->funds().setMainAsset("B9", Json{{"purchasingPower", "1"}});
  signIn("B9");
  EXPECT_FALSE(async::blockingWait(fund.getFundMainAssets()).isSuccess);
  EXPECT_EQ(fund.fundMainAsset().mktValue, QString("1.00"));  // kept

  sim->funds().setRiskResult("B9", Json{{"result", "3"}, {"investmentStrategy", "C"}});
  std::optional<RiskResult> heard;
  auto sub = fund.riskResultSubject().listen([&](const RiskResult& r) { heard = r; });
  EXPECT_TRUE(async::blockingWait(fund.getAccountCRPQ()));
  EXPECT_EQ(heard, (RiskResult{QString("3"), QString("C")}));
  EXPECT_EQ(fund.sharedData()["riskResultSubject"]["result"], "3");

  sim->funds().addOrders("B9", 1);
  const QString serial = json::qstr(sim->funds().orders("B9")[0]["serialNo"]);
  EXPECT_EQ(async::blockingWait(fund.requestCancelOrder("B9", serial)), (FundCancelResult{true, std::nullopt, false}));
  // A second, identical cancel reaches the broker again and is refused there.
  const auto again = async::blockingWait(fund.requestCancelOrder("B9", serial));
  EXPECT_FALSE(again.success);
  EXPECT_EQ(again.message, QString("该订单不可撤销"));
  EXPECT_FALSE(again.outcomeUnknown);
  EXPECT_EQ(sim->hits(kCancelPath), 2);
}

TEST_F(FundFixture, ACancellationIsSignedByItsOrdersOwnAccountAndALostAnswerIsUnknown) {
  // A1 current, B9 bound and signed in too; C7 bound without a session.
  const auto bound = [](const char* no, bool signedIn) {
    auto account = std::make_shared<Account>();
    account->accountNo = QString::fromLatin1(no);
    if (signedIn) {
      account->tradeSession = QStringLiteral("trade-session-") + account->accountNo;
      account->lastLoginTime = qorvi::test::now();
    }
    return account;
  };
  const AccountPtr a1 = bound("A1", true);
  AccountManager::shared().updateAccountList({a1, bound("B9", true), bound("C7", false)});
  AccountManager::shared().updateCurrentAccount(a1);
  sim->funds().addOrders("B9", 1);
  const QString serial = json::qstr(sim->funds().orders("B9")[0]["serialNo"]);
  EXPECT_TRUE(async::blockingWait(fund.requestCancelOrder("B9", serial)).success);
  ASSERT_EQ(sim->hits(kCancelPath), 1);
  EXPECT_EQ(sim->requests(kCancelPath).first().header("Trade-Session"), "trade-session-B9");

  // An account without a session: nothing goes out.
  EXPECT_EQ(async::blockingWait(fund.requestCancelOrder("C7", serial)), FundCancelResult{});
  EXPECT_EQ(sim->hits(kCancelPath), 1);

  // Sent and no broker answer: the broker may have taken it.
  sim->enqueue(kCancelPath, sim::HttpReply::raw(504, "<html>gateway</html>"));
  const FundCancelResult lost = async::blockingWait(fund.requestCancelOrder("B9", serial));
  EXPECT_FALSE(lost.success);
  EXPECT_TRUE(lost.outcomeUnknown);
  EXPECT_EQ(lost.message, l10n::L10nHelper::l10n().tradePage_tips_order_result_unknown());
  EXPECT_EQ(sim->hits(kCancelPath), 2);
}

TEST_F(FundFixture, ANewlyCurrentSignedInAccountLoadsItsFundData) {
  FundManager::onCurrentAccountChanged(nullptr);
  signIn("A1");
  FundManager::onCurrentAccountChanged(AccountManager::shared().account());
  ASSERT_TRUE(test::waitUntil([&] {
    return sim->hits(kAssetPath) == 1 && sim->hits(QString::fromLatin1(sim::kFundCRPQPath)) == 1;
  }));
  ASSERT_TRUE(test::waitUntil([&] { return FundManager::shared().fundMainAsset().accountNo == QString("A1"); }));
  // The risk answer is applied when its reply is read, which may come after the hit.
  EXPECT_TRUE(test::waitUntil([&] {
    const auto& risk = FundManager::shared().riskResultSubject();
    return risk.hasValue() && risk.value().result == QString("2");
  }));
}

TEST_F(FundFixture, FundChangeSignalStaysLocalUnlessShared) {
  int events = 0;
  auto sub = AppUtils::instance().eventBus().on<events::FundTradeEvent>(
      [&](const events::FundTradeEvent&) { ++events; });
  fund.onFundInfoChange();
  test::drainEvents();
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(fund.needRefreshFundInfo());
  EXPECT_FALSE(fund.sharedData()["needRefreshFundInfo"].get<bool>());
  fund.onFundInfoChange(true);
  EXPECT_TRUE(fund.sharedData()["needRefreshFundInfo"].get<bool>());  // until its share went out
  EXPECT_FALSE(fund.needRefreshFundInfo());
  test::drainEvents();
  EXPECT_FALSE(fund.sharedData()["needRefreshFundInfo"].get<bool>());

  // A received share with the flag fires the event here; without it only the risk result changes.
  fund.onDataShared(Json{{"riskResultSubject", {{"result", "2"}, {"investmentStrategy", "A"}}},
                         {"needRefreshFundInfo", true}});
  test::drainEvents();
  EXPECT_EQ(events, 3);
  fund.onDataShared(Json{{"riskResultSubject", {{"result", "1"}, {"investmentStrategy", nullptr}}},
                         {"needRefreshFundInfo", false}});
  test::drainEvents();
  EXPECT_EQ(events, 3);
  EXPECT_EQ(fund.riskResultSubject().value().result, QString("1"));
}

}  // namespace
}  // namespace qorvi::providers
