// The developer tools against the simulated broker: the environment walk
// dev -> uat -> prod -> dev moves the market sockets where the hosts change,
// ends the sign-in in memory at each step (the stored one stays) so that no
// request to the next environment carries the last one's tokens; the empty
// pop-ups and "regid" change nothing; outside pop-up addresses are refused
// and logged.
#include "../../utils/broker_sim_fixture.h"
#include "../../../providers/session_test_support.h"
#include "app/config/settings.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/module/_main/config/routes.h"
#include "app/module/_main/pages/develop_tools/develop_tools_page.h"
#include "app/module/main/config/routes.h"
#include "app/providers/account_manager.h"
#include "app/providers/credential_store.h"
#include "app/providers/l10n/l10n_config_texts.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/socket/socket_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "app_core/log/qorv_log.h"
#include "app_lifecycle/app_lifecycle.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "native_bridge/connectivity_platform.h"
#include "native_bridge/reachbility_manager.h"
#include "navigator/navigator.h"
#include "simulator/market_feed.h"
#include "simulator/service_pages.h"
#include "simulator/user_book.h"
#include "support/test_support.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

using config::DeploymentSettings;
using providers::AccountManager;
using providers::UserManager;
using sim::Market;

const QString kMobile = QStringLiteral("86-13800000001");
// The items by their place in the list.
constexpr int kEnvironmentRow = 2;
constexpr int kToastWeb1 = 11;
constexpr int kToastWeb3 = 13;
constexpr int kToastWeb4 = 14;
constexpr int kRegid = 18;

class Connectivity final : public native_bridge::ConnectivityPlatform {
public:
  QCoro::Task<native_bridge::PlatformResult<native_bridge::ReachabilityReport>> checkConnectivity() override {
    co_return native_bridge::ReachabilityReport{native_bridge::ConnectivityType::ethernet};
  }
  streams::Stream<native_bridge::PlatformResult<native_bridge::ReachabilityReport>> onConnectivityChanged() override {
    return changes.stream();
  }
  streams::PublishSubject<native_bridge::PlatformResult<native_bridge::ReachabilityReport>> changes;
};

class DevelopToolsSimTest : public module::test::BrokerSimFixture {
protected:
  static void SetUpTestSuite() {
    QCoro::Task<void> opening = quote::CacheManager::shared().init();
    ASSERT_TRUE(qorvi::test::waitUntil([] { return quote::CacheManager::shared().initialized(); }));
  }

  void SetUp() override {
    BrokerSimFixture::SetUp();
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    l10n::installConfigTexts();
    // The production market hosts name the simulator differently, so the
    // tier change moves every socket.
    Json doc = sim->localSettings();
    for (auto& [name, host] : doc["marketData"]["prod"]["sockets"].items()) {
      host = QString::fromStdString(host.get<std::string>())
                 .replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"))
                 .toStdString();
    }
    auto loaded = DeploymentSettings::fromJsonText(json::toBytes(doc), sim->stateDir(), QStringLiteral("sim"));
    ASSERT_TRUE(loaded.errors.isEmpty()) << loaded.errors.join(u'\n').toStdString();
    DeploymentSettings::setShared(loaded.settings);
    config::Settings::setEnv(config::Env::dev);
    bindRequestHeaderHost();
    stores = std::make_unique<providers::test::SessionStores>();
    book = std::make_unique<sim::UserBook>(*sim);
    book->addUser(kMobile, QStringLiteral("u1"), 1001, {"A1"});
    app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return true; });
    app_core::QORVLog::logger().setOutput([this](app_core::LogLevel, const QString& line) { logs << line; });

    app_lifecycle::AppLifecycle::shared().setState(app_lifecycle::AppLifecycleState::resumed);
    feed = std::make_unique<sim::MarketFeed>(*sim);
    feed->setClock(&fake);
    quote::QuoteService::shared().resetForTesting();
    quote::SocketManager::shared().setChannelServices({&fake, nullptr, &reachability});
    QCoro::Task<void> starting = quote::QuoteService::initialize(quote::Env::dev);
    ASSERT_TRUE(qorvi::test::waitUntil([] { return quote::SocketManager::shared().initialized(); }));
    ASSERT_TRUE(waitConnected());

    auto modules = std::make_shared<controller::Modules>();
    auto main = modules->define(QStringLiteral("/main"), std::make_shared<module::main::RouterList>());
    modules->define(QStringLiteral("/main2"), std::make_shared<RouterList>());
    controller::AppController& app = controller::AppController::init({}, {}, main->home, modules, key);
    navigator = std::make_unique<navigator::Navigator>(&key);
    navigator->setRouteFactory(app.generator());
    navigator->resize(1000, 700);
    (void)navigator->pushNamed(QStringLiteral("/"));
  }

  void TearDown() override {
    navigator.reset();
    controller::AppController::resetInstance();
    quote::QuoteService::shared().resetForTesting();
    qorvi::test::drainEvents();
    feed.reset();
    app_core::QORVLog::logger().reset();
    stores.reset();
    book.reset();
    config::Settings::setEnv(config::Env::dev);
    BrokerSimFixture::TearDown();
  }

  [[nodiscard]] static bool waitConnected() {
    return qorvi::test::waitUntil([] {
      for (quote::MarketType m : {quote::MarketType::hk, quote::MarketType::sh, quote::MarketType::us}) {
        const quote::WebSocketChannel* ch = quote::SocketManager::shared().channel(m);
        if (!ch || ch->state() != quote::ChannelConnectionState::connected) return false;
      }
      return true;
    });
  }
  [[nodiscard]] int handshakes() const {
    return int(sim->handshakes(Market::hk).size() + sim->handshakes(Market::hs).size() +
               sim->handshakes(Market::us).size());
  }

  // Signed in as the user and on the trading account; answers the two tokens.
  std::pair<QString, QString> signIn() {
    const int asked = sim->hits(QStringLiteral("/account/bindAmount/v1"));
    const auto user = async::blockingWait(UserManager::shared().login(kMobile, sim::UserBook::kSmsCode, 1));
    EXPECT_TRUE(user.isSuccess());
    EXPECT_TRUE(qorvi::test::waitUntil([] { return AccountManager::shared().accountList().size() == 1; }));
    const auto trade = async::blockingWait(AccountManager::shared().login(QStringLiteral("A1"), QStringLiteral("pw-A1")));
    EXPECT_TRUE(trade.isSuccess());
    // The sign-in's own follow-ups (sent while it held) have all reached the
    // broker: whatever arrives later was sent later.
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(QStringLiteral("/account/bindAmount/v1")) > asked; }));
    for (qsizetype seen = -1; seen != sim->requests().size();) {
      seen = sim->requests().size();
      QTest::qWait(300);
    }
    const providers::AccountPtr account = AccountManager::shared().account();
    return {UserManager::shared().userSession().value_or(QString()),
            account && account->tradeSession ? *account->tradeSession : QString()};
  }

  // No request since the last clear carried either token.
  void expectNoneCarries(const std::pair<QString, QString>& tokens, const char* step) {
    for (const auto& r : sim->requests()) {
      for (const auto& [name, value] : r.headers) {
        EXPECT_NE(QString::fromUtf8(value), tokens.first) << step << " " << r.path.toStdString() << " " << name.toStdString();
        EXPECT_NE(QString::fromUtf8(value), tokens.second) << step << " " << r.path.toStdString() << " " << name.toStdString();
      }
    }
  }

  clock::FakeClock fake;
  clock::ScopedDefaultClock scopedClock{fake};
  std::shared_ptr<Connectivity> platform = std::make_shared<Connectivity>();
  native_bridge::ReachbilityManager reachability{platform};
  std::unique_ptr<sim::MarketFeed> feed;
  std::unique_ptr<providers::test::SessionStores> stores;
  std::unique_ptr<sim::UserBook> book;
  navigator::NavigatorKey key;
  std::unique_ptr<navigator::Navigator> navigator;
  QStringList logs;
};

TEST_F(DevelopToolsSimTest, TheEnvironmentWalkMovesTheSocketsAndNeverCarriesTheLastSignIn) {
  DevelopToolsPage page([] {}, nullptr);
  const struct {
    config::Env to;
    quote::Env market;
    bool socketsMove;
    const char* name;
  } steps[] = {{config::Env::uat, quote::Env::uat, false, "dev->uat"},
               {config::Env::prod, quote::Env::prod, true, "uat->prod"},
               {config::Env::dev, quote::Env::dev, true, "prod->dev"}};
  for (const auto& step : steps) {
    const std::pair<QString, QString> tokens = signIn();
    ASSERT_FALSE(tokens.first.isEmpty());
    ASSERT_FALSE(tokens.second.isEmpty());
    stores->settle();
    const std::optional<QString> storedBefore = stores->secrets->entries().value(
        QString::fromLatin1(providers::CredentialStore::kSessionKey));
    const int before = handshakes();

    page.press(kEnvironmentRow);
    EXPECT_EQ(config::Settings::env(), step.to) << step.name;
    EXPECT_EQ(quote::QuoteService::shared().envConfig().env(), step.market) << step.name;
    EXPECT_EQ(page.items()[kEnvironmentRow].desc(), config::Settings::envDesc());
    EXPECT_FALSE(config::Settings::envDesc().isEmpty());
    // Signed out in memory: the login page is up, nothing stored is touched.
    EXPECT_FALSE(UserManager::shared().isLogin()) << step.name;
    EXPECT_TRUE(UserManager::shared().showLoginPage());
    EXPECT_TRUE(AccountManager::shared().accountList().isEmpty());
    stores->settle();
    EXPECT_EQ(stores->secrets->entries().value(QString::fromLatin1(providers::CredentialStore::kSessionKey)),
              storedBefore)
        << step.name;
    if (step.socketsMove) {
      ASSERT_TRUE(qorvi::test::waitUntil([&] { return handshakes() >= before + 3; })) << step.name;
    } else {
      qorvi::test::drainEvents();
      EXPECT_EQ(handshakes(), before) << step.name << ": dev and uat share the test hosts";
    }
    ASSERT_TRUE(waitConnected());

    // The next environment's own sign-in sends nothing of the last one.
    sim->clearRequests();
    const std::pair<QString, QString> next = signIn();
    EXPECT_NE(next.first, tokens.first);
    expectNoneCarries(tokens, step.name);
  }
}

TEST_F(DevelopToolsSimTest, TheEmptyPopUpsAndRegidChangeNothingAndOutsideAddressesAreRefused) {
  DevelopToolsPage page([] {}, nullptr);
  const QString route = navigator->topRoute()->name();
  const config::Env env = config::Settings::env();
  logs.clear();
  for (int row : {kToastWeb1, kRegid}) page.press(row);
  qorvi::test::drainEvents();
  EXPECT_EQ(navigator->topRoute()->name(), route);
  EXPECT_EQ(config::Settings::env(), env);
  for (int row : {kToastWeb3, kToastWeb4}) page.press(row);
  qorvi::test::drainEvents();
  EXPECT_EQ(navigator->topRoute()->name(), route) << "no pop-up for an outside address";
  for (DeploymentSettings::Value v : {DeploymentSettings::Value::developerShoppingSiteUrl,
                                      DeploymentSettings::Value::developerTestSiteUrl}) {
    const QString refused = QStringLiteral("非法弹窗地址：") + DeploymentSettings::shared().value(v);
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [&](const QString& l) { return l.contains(refused); }))
        << refused.toStdString() << "\n" << logs.join(u'\n').toStdString();
  }
}

TEST_F(DevelopToolsSimTest, EveryTestAddressOfTheItemsIsServedByTheSimulator) {
  // As the standalone simulator of a local run serves them.
  sim::installServicePages(*sim);
  using V = DeploymentSettings::Value;
  const DeploymentSettings& d = DeploymentSettings::shared();
  const QString addresses[] = {d.value(V::developerTestSiteUrl), d.value(V::developerShoppingSiteUrl),
                               d.value(V::developerTestPdfUrl), d.value(V::developerDownloadUrl),
                               d.value(V::developerLocalTestUrl) + DevelopToolsPage::kLaunchActivityPath};
  QNetworkAccessManager nam;
  for (const QString& address : addresses) {
    QNetworkRequest r{QUrl(address)};
    r.setSslConfiguration(sim->clientSslConfiguration());
    QNetworkReply* reply = nam.get(r);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return reply->isFinished(); })) << address.toStdString();
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200) << address.toStdString();
    EXPECT_FALSE(reply->readAll().isEmpty()) << address.toStdString();
    reply->deleteLater();
  }
  // The local general pages switch (item 7) serves the general pages from
  // the deployment's local server.
  DevelopToolsPage page([] {}, nullptr);
  page.press(6);
  EXPECT_EQ(page.items()[6].desc(), QStringLiteral("开启"));
  EXPECT_EQ(config::Settings::generalWebUrl(), DevelopToolsPage::localGeneralPagesUrl());
  page.press(6);
  EXPECT_EQ(page.items()[6].desc(), QStringLiteral("关闭"));
}

}  // namespace
}  // namespace qorvi::module::main2
