// The user's and the trading accounts' operations against the simulated
// broker's user book: real requests, signed headers checked by the broker.
#include "../module/utils/broker_sim_fixture.h"
#include "app/core/cache/user_cache.h"
#include "app/core/events/events.h"
#include "app/core/storage/app_storage.h"
#include "app/core/utils/app_utils.h"
#include "app/providers/api/api_service.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/root/requests/header_step_binding.h"
#include "async/completer.h"
#include "security/security_tools.h"
#include "security/security_utils.h"
#include "session_test_support.h"
#include "simulator/sms_book.h"
#include "simulator/user_book.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace qorvi::providers {
namespace {

using sim::HttpReply;
using sim::Service;
using sim::UserBook;

const QString kMobile = QStringLiteral("86-13800000001");

class SessionFlows : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    bindRequestHeaderHost();
    stores = std::make_unique<test::SessionStores>();
    book = std::make_unique<UserBook>(*sim);
    book->addUser(kMobile, QStringLiteral("u1"), 1001, {"A1", "A2", "A3"});
    sim->setStrictSignatures(true);
    AccountManager::clearCurrentAccountChangedHooksForTesting();
  }
  void TearDown() override {
    AccountManager::clearCurrentAccountChangedHooksForTesting();
    UserManager::setHooks({});
    AccountManager::hooks().invokeAction = {};
    stores.reset();
    book.reset();
    BrokerSimFixture::TearDown();
  }

  void signIn() {
    const auto result = async::blockingWait(UserManager::shared().login(kMobile, UserBook::kSmsCode, 1));
    ASSERT_TRUE(result.isSuccess());
    ASSERT_TRUE(qorvi::test::waitUntil([] { return AccountManager::shared().accountList().size() == 3; }));
  }
  void tradeSignIn(const QString& accountNo) {
    const auto result = async::blockingWait(AccountManager::shared().login(accountNo, QStringLiteral("pw-") + accountNo));
    ASSERT_TRUE(result.isSuccess()) << result.failure().msg.value_or(QString()).toStdString();
  }
  [[nodiscard]] std::optional<QString> stored(const QString& key) {
    test::SessionStores::settle();
    const auto& entries = stores->secrets->entries();
    return entries.contains(key) ? std::optional<QString>(entries.value(key)) : std::nullopt;
  }

  std::unique_ptr<test::SessionStores> stores;
  std::unique_ptr<UserBook> book;
};

TEST_F(SessionFlows, SmsLoginSignsInBindsTheUserBoxAndAsksForTheBindAllowance) {
  int logins = 0;
  auto sub = AppUtils::instance().eventBus().on<events::UserLoginEvent>([&logins](const auto&) { ++logins; });
  signIn();
  const UserManager& users = UserManager::shared();
  EXPECT_TRUE(users.isLogin());
  EXPECT_EQ(users.user()->uid, QString("u1"));
  EXPECT_EQ(users.user()->userId, 1001);
  EXPECT_EQ(cache::UserCache::current().userId(), "u1");
  QCoreApplication::processEvents();
  EXPECT_EQ(logins, 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return users.whiteListSwitchOn(); }));
  EXPECT_GE(sim->hits(QStringLiteral("/account/bindAmount/v1")), 1);
  // The user's requests were signed with the key the login delivered.
  for (const auto& r : sim->requests(QStringLiteral("/account/list/v1"))) {
    EXPECT_EQ(r.signature.signatureValid, std::nullopt);
    EXPECT_TRUE(r.signature.allValid());
  }
  EXPECT_EQ(stored(CredentialStore::kSessionKey), users.userSession());

  // A wrong code changes nothing.
  const auto refused = async::blockingWait(UserManager::shared().login(kMobile, QStringLiteral("000000"), 2));
  EXPECT_TRUE(refused.isFailure());
  EXPECT_TRUE(users.isLogin());
}

TEST_F(SessionFlows, TradeLoginSendsThePasswordWithItsTimeAndMakesTheAccountCurrent) {
  signIn();
  QStringList ran;
  AccountManager::addCurrentAccountChangedHook([&ran](const AccountPtr& a) { ran << "trade:" + a->accountNo; });
  AccountManager::addCurrentAccountChangedHook([&ran](const AccountPtr& a) { ran << "fund:" + a->accountNo; });
  const qint64 before = qorvi::test::nowMs();
  tradeSignIn(QStringLiteral("A2"));
  const qint64 after = qorvi::test::nowMs();
  ASSERT_EQ(book->decryptedPasswords().size(), 1);
  const QString sent = book->decryptedPasswords().first();
  ASSERT_TRUE(sent.startsWith(u"pw-A2"));
  const qint64 ms = sent.mid(5).toLongLong();
  EXPECT_GE(ms, before);
  EXPECT_LE(ms, after);
  AccountManager& accounts = AccountManager::shared();
  EXPECT_EQ(accounts.account()->accountNo, "A2");
  EXPECT_TRUE(accounts.isAccountLogin());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return ran.size() == 2; }));
  EXPECT_EQ(ran, (QStringList{"trade:A2", "fund:A2"}));

  // The next trading request is signed with A2's own key.
  sim->clearRequests();
  ASSERT_TRUE(async::blockingWait(accounts.updateExpireTime(QStringLiteral("A2"), 60)));
  const auto sentExpire = sim->requests(QStringLiteral("/account/expireConfig/v1"));
  ASSERT_EQ(sentExpire.size(), 1);
  EXPECT_EQ(sentExpire[0].signature.tradeSignatureValid, true);
  EXPECT_EQ(book->account(QStringLiteral("A2"))->expireConfig, 60);
  EXPECT_EQ(accounts.getAccount(QStringLiteral("A2"))->expireConfig, 60);
}

TEST_F(SessionFlows, AbnormalChannelCodesBecomeTheChannelMessage) {
  signIn();
  const QString abnormal = l10n::L10nHelper::l10n().trade_login_abnormal_message();
  const struct {
    const char* code;
    QString message;
  } cases[] = {
      {"99999", abnormal + QStringLiteral("(99999)")},
      {"49999", abnormal + QStringLiteral("(49999)")},
      {"30001", QStringLiteral("密码错误")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    sim->enqueue(QStringLiteral("/account/signIn/v2"), HttpReply::failure(QString::fromLatin1(c.code),
                                                                          QStringLiteral("密码错误")));
    const auto result =
        async::blockingWait(AccountManager::shared().login(QStringLiteral("A1"), QStringLiteral("pw-A1")));
    ASSERT_TRUE(result.isFailure());
    EXPECT_EQ(result.failure().msg, c.message);
    EXPECT_EQ(result.failure().code, QString::fromLatin1(c.code));
  }
  EXPECT_FALSE(AccountManager::shared().isAccountLogin());
}

TEST_F(SessionFlows, RefetchKeepsTheLocalSettingsAndHonoursTheTarget) {
  signIn();
  tradeSignIn(QStringLiteral("A1"));
  AccountManager& accounts = AccountManager::shared();
  accounts.updatePrivateMode(true);
  accounts.updateCurrencyType(core::CurrencyType::USD);
  async::blockingWait(accounts.updateBiology2FA(QStringLiteral("A1"), true, true));
  const QString session = *accounts.getAccount(QStringLiteral("A1"))->tradeSession;
  book->account(QStringLiteral("A1"))->alias = QStringLiteral("renamed");

  async::blockingWait(accounts.fetchAccounts(QStringLiteral("A3")));
  const AccountPtr a1 = accounts.getAccount(QStringLiteral("A1"));
  EXPECT_EQ(a1->tradeSession, session);
  EXPECT_TRUE(a1->isPrivateMode);
  EXPECT_EQ(a1->currencyType, "USD");
  EXPECT_TRUE(a1->biology2FA);
  EXPECT_EQ(a1->accountAlias, "renamed");
  EXPECT_EQ(accounts.account()->accountNo, "A3");
}

TEST_F(SessionFlows, UnbindingMovesTheCurrentAccountAndNamesItsOwnSession) {
  signIn();
  for (const char* no : {"A1", "A2", "A3"}) tradeSignIn(QString::fromLatin1(no));
  AccountManager& accounts = AccountManager::shared();
  ASSERT_EQ(accounts.account()->accountNo, "A3");

  // The current one of three: the most recently signed-in of the rest follows.
  auto [ok, message] = async::blockingWait(accounts.unbindAccount(QStringLiteral("A3"), UserBook::kSmsCode, 1));
  ASSERT_TRUE(ok) << message.toStdString();
  EXPECT_EQ(accounts.account()->accountNo, "A2");
  EXPECT_EQ(accounts.accountList().size(), 2);

  // A non-current account goes with its own session and signature.
  const QString a1Session = accounts.getAccount(QStringLiteral("A1"))->tradeSession.value_or(QString());
  ASSERT_FALSE(a1Session.isEmpty());
  sim->clearRequests();
  std::tie(ok, message) = async::blockingWait(accounts.unbindAccount(QStringLiteral("A1"), UserBook::kSmsCode, 1));
  ASSERT_TRUE(ok) << message.toStdString();
  const auto unbinds = sim->requests(QStringLiteral("/account/unbind/v1"));
  ASSERT_EQ(unbinds.size(), 1);
  EXPECT_EQ(QString::fromUtf8(unbinds[0].header("Trade-Session")), a1Session);
  EXPECT_EQ(unbinds[0].signature.tradeSignatureValid, true);
  EXPECT_EQ(accounts.account()->accountNo, "A2");

  std::tie(ok, message) = async::blockingWait(accounts.unbindAccount(QStringLiteral("A2"), UserBook::kSmsCode, 1));
  ASSERT_TRUE(ok);
  EXPECT_EQ(accounts.account(), nullptr);
  EXPECT_EQ(stored(CredentialStore::kAccountsKey), std::nullopt);
}

TEST_F(SessionFlows, AnAccountWithoutASessionSendsNothing) {
  signIn();
  tradeSignIn(QStringLiteral("A1"));
  sim->clearRequests();
  const auto refused = async::blockingWait(APIService::unbindAccount(QStringLiteral("A2"), UserBook::kSmsCode, 1));
  EXPECT_TRUE(refused.isFailure());
  const auto expire = async::blockingWait(APIService::updateAccountExpireTime(QStringLiteral("A2"), 30));
  EXPECT_TRUE(expire.isFailure());
  EXPECT_EQ(sim->hits(QStringLiteral("/account/unbind/v1")), 0);
  EXPECT_EQ(sim->hits(QStringLiteral("/account/expireConfig/v1")), 0);
}

TEST_F(SessionFlows, ChangingRequestsAreNeverMerged) {
  signIn();
  tradeSignIn(QStringLiteral("A1"));
  // Back to back, the first held by the broker.
  sim->enqueue(QStringLiteral("/account/expireConfig/v1"),
               HttpReply::success({{"success", true}, {"accountNo", "A1"}}).after(400));
  auto first = APIService::updateAccountExpireTime(QStringLiteral("A1"), 30);
  auto second = APIService::updateAccountExpireTime(QStringLiteral("A1"), 30);
  EXPECT_TRUE(async::blockingWait(std::move(first)).isSuccess());
  EXPECT_TRUE(async::blockingWait(std::move(second)).isSuccess());
  EXPECT_EQ(sim->hits(QStringLiteral("/account/expireConfig/v1")), 2);
  // One second apart.
  (void)async::blockingWait(APIService::updateAccountExpireTime(QStringLiteral("A1"), 30));
  QThread::msleep(1000);
  (void)async::blockingWait(APIService::updateAccountExpireTime(QStringLiteral("A1"), 30));
  EXPECT_EQ(sim->hits(QStringLiteral("/account/expireConfig/v1")), 4);
  (void)async::blockingWait(APIService::userLogout());
  (void)async::blockingWait(APIService::userLogout());
  EXPECT_EQ(sim->hits(QStringLiteral("/user/logout/v1")), 2);
}

TEST_F(SessionFlows, ExpireTimeKeepsToItsRangeAndARefusalIsNoSuccess) {
  signIn();
  tradeSignIn(QStringLiteral("A1"));
  AccountManager& accounts = AccountManager::shared();
  sim->clearRequests();
  EXPECT_FALSE(async::blockingWait(accounts.updateExpireTime(QStringLiteral("A1"), 0)));
  EXPECT_FALSE(async::blockingWait(accounts.updateExpireTime(QStringLiteral("A1"), 181)));
  EXPECT_EQ(sim->hits(QStringLiteral("/account/expireConfig/v1")), 0);
  EXPECT_TRUE(async::blockingWait(accounts.updateExpireTime(QStringLiteral("A1"), 180)));
  EXPECT_EQ(sim->requests(QStringLiteral("/account/expireConfig/v1")).at(0).json()->value("expireConfig", 0), 180);
  sim->enqueue(QStringLiteral("/account/expireConfig/v1"),
               HttpReply::success({{"success", false}, {"accountNo", "A1"}}));
  EXPECT_FALSE(async::blockingWait(accounts.updateExpireTime(QStringLiteral("A1"), 30)));
  sim->enqueue(QStringLiteral("/account/expireConfig/v1"),
               HttpReply::success({{"success", false}, {"accountNo", "A1"}}));
  EXPECT_FALSE(async::blockingWait(accounts.updateBiology2FA(QStringLiteral("A1"), true, false)));
  EXPECT_FALSE(accounts.getAccount(QStringLiteral("A1"))->biology2FA);
}

TEST_F(SessionFlows, GatesRefuseASecondCallAndAlwaysLetGo) {
  async::Completer<QVariant> dialog;
  UserManager::Hooks hooks;
  hooks.invokeAction = [&dialog](QString, QVariantMap) -> QCoro::Task<QVariant> {
    const async::SharedFuture<QVariant> closed = dialog.future();
    co_return co_await closed;
  };
  UserManager::setHooks(hooks);
  auto first = UserManager::userLogin();
  QCoreApplication::processEvents();
  EXPECT_TRUE(UserManager::shared().pending());
  EXPECT_FALSE(async::blockingWait(UserManager::userLogin()));
  dialog.complete(QVariant(false));
  EXPECT_FALSE(async::blockingWait(std::move(first)));
  EXPECT_FALSE(UserManager::shared().pending());

  // A dialog that fails resets the flag too.
  hooks.invokeAction = [](QString path, QVariantMap) -> QCoro::Task<QVariant> {
    throw std::runtime_error("找不到 " + path.toStdString() + " 所对应页面信息");
    co_return QVariant();
  };
  UserManager::setHooks(hooks);
  EXPECT_FALSE(async::blockingWait(UserManager::userLogin()));
  EXPECT_FALSE(UserManager::shared().pending());
  EXPECT_FALSE(async::blockingWait(AccountManager::tradeLogin()));
  EXPECT_FALSE(AccountManager::shared().pending());

  // Signed in, the trade gate opens its dialog once.
  signIn();
  async::Completer<QVariant> tradeDialog;
  AccountManager::hooks().invokeAction = [&tradeDialog](QString, QVariantMap) -> QCoro::Task<QVariant> {
    const async::SharedFuture<QVariant> closed = tradeDialog.future();
    co_return co_await closed;
  };
  auto trade = AccountManager::tradeLogin();
  QCoreApplication::processEvents();
  EXPECT_FALSE(async::blockingWait(AccountManager::tradeLogin()));
  tradeSignIn(QStringLiteral("A1"));
  int notified = 0;
  auto sub = AppUtils::instance().eventBus().on<events::TradeLoginNotification>([&notified](const auto&) { ++notified; });
  tradeDialog.complete(QVariant(true));
  EXPECT_TRUE(async::blockingWait(std::move(trade)));
  QCoreApplication::processEvents();
  EXPECT_EQ(notified, 1);
  EXPECT_FALSE(AccountManager::shared().pending());
}

TEST_F(SessionFlows, SmsCodesGoToThePathOfTheirCaptchaAndEvent) {
  const struct {
    const char* name;
    QString proof;
    EventID event;
    const char* path;
    QStringList keys;
  } cases[] = {
      {"image captcha", QString(), EventID::signIn, "/message/sendSmsCaptcha/v1",
       {"mobileNo", "eventCode", "captchaId", "captchaCode"}},
      {"scene captcha", QStringLiteral("proof"), EventID::changePhone, "/message/sendSmsCaptcha/v3",
       {"mobileNo", "eventCode", "sceneId", "captchaVerifyParam"}},
      {"log-off, image captcha", QString(), EventID::unsubscribe, "/user/logoffSms/v1",
       {"mobileNo", "eventCode", "captchaId", "captchaCode"}},
      {"log-off, scene captcha", QStringLiteral("proof"), EventID::unsubscribe, "/user/logoffSms/v3",
       {"mobileNo", "eventCode", "sceneId", "captchaVerifyParam"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim->clearRequests();
    sim->enqueue(QString::fromLatin1(c.path), HttpReply::success({{"smsCaptchaId", 77}}));
    const auto sent = async::blockingWait(APIService::sendSmsCapture(
        QStringLiteral("1234"), QStringLiteral("cid"), c.proof, c.event, kMobile, QStringLiteral("scene")));
    ASSERT_TRUE(sent.isSuccess());
    EXPECT_EQ(sent.success(), 77);
    const auto recorded = sim->requests(QString::fromLatin1(c.path));
    ASSERT_EQ(recorded.size(), 1);
    const Json body = *recorded[0].json();
    QStringList keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(body["eventCode"], rawValue(c.event).toStdString());
  }
}

// A body sends the members it shows, its nulls included, and leaves out a
// member that was not given.
TEST_F(SessionFlows, AccountBodiesSendTheirNullsAndLeaveOutWhatWasNotGiven) {
  const std::string bind = rawValue(EventID::accountBind).toStdString();
  const struct {
    const char* name;
    const char* path;
    std::function<void()> send;
    std::string body;
  } cases[] = {
      {"sign-in", APIService::kUserLogin,
       [] { (void)async::blockingWait(APIService::userLogin(kMobile, QStringLiteral("135790"), 5)); },
       R"({"mobileNo":"86-13800000001","smsCaptchaId":5,"smsCaptcha":"135790","invCode":null,"fromChannelCode":"0"})"},
      {"nickname only", APIService::kUpdateUserInfo,
       [] { (void)async::blockingWait(APIService::modifyUserInfo(std::nullopt, QStringLiteral("小明"))); },
       R"({"userId":"","avatar":null,"username":"小明"})"},
      {"account SMS with a sign-in", "/account/sendSmsToOpenMobile/v2",
       [] {
         (void)async::blockingWait(APIService::sendSmsToOpenMobileWithImageCaptcha(
             QStringLiteral("A2"), QStringLiteral("4321"), QStringLiteral("cid"), QString(), EventID::accountBind,
             QStringLiteral("scene"), QStringLiteral("cache-9")));
       },
       R"({"accountNo":"A2","eventCode":")" + bind +
           R"(","signInCacheId":"cache-9","idType":null,"idNo":null,"captchaId":"cid","captchaCode":"4321"})"},
      {"account SMS without one", "/account/sendSmsToOpenMobile/v3",
       [] {
         (void)async::blockingWait(APIService::sendSmsToOpenMobileWithImageCaptcha(
             QStringLiteral("A2"), QString(), QString(), QStringLiteral("proof"), EventID::accountBind,
             QStringLiteral("scene"), std::nullopt));
       },
       R"({"accountNo":"A2","eventCode":")" + bind +
           R"(","idType":null,"idNo":null,"sceneId":"scene","captchaVerifyParam":"proof"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim->clearRequests();
    sim->enqueue(QString::fromLatin1(c.path), HttpReply::success(Json::object()));
    c.send();
    const auto recorded = sim->requests(QString::fromLatin1(c.path));
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_EQ(recorded[0].body.toStdString(), c.body);
  }
}

TEST_F(SessionFlows, ALogOffWithoutMessageSaysVerificationFailed) {
  signIn();
  QStringList errors;
  APIService::Hooks hooks = APIService::hooks();
  hooks.showError = [&errors](const QString& m) { errors << m; };
  APIService::setHooks(hooks);
  sim->enqueue(QStringLiteral("/user/logoff"), HttpReply::failure(QStringLiteral("10001"), QString()));
  EXPECT_FALSE(async::blockingWait(APIService::unsubscribe(QStringLiteral("000000"), 5)));
  EXPECT_EQ(errors, (QStringList{QStringLiteral("验证失败")}));
  EXPECT_TRUE(async::blockingWait(APIService::unsubscribe(UserBook::kSmsCode, 5)));
  EXPECT_EQ(errors.size(), 1);
  APIService::setHooks({});
}

// The log-off takes only the code its own message carried; then the user is
// gone from the broker with its accounts.
TEST_F(SessionFlows, ALogOffTakesTheCodeOfItsOwnMessageAndRemovesTheUser) {
  signIn();
  const auto precheck = async::blockingWait(APIService::unsubscribePrecheck());
  ASSERT_TRUE(precheck.isSuccess());
  EXPECT_EQ(precheck.success().accountCount, 3);
  sim->sms().post({.mobileNo = kMobile, .eventCode = QStringLiteral("USER.CAPTCHA.LOGOFF"),
                   .code = QStringLiteral("135790"), .smsCaptchaId = 777});
  sim->sms().post({.mobileNo = kMobile, .eventCode = QStringLiteral("USER.CAPTCHA.SIGNIN"),
                   .code = QStringLiteral("112233"), .smsCaptchaId = 778});
  APIService::Hooks hooks = APIService::hooks();
  QStringList errors;
  hooks.showError = [&errors](const QString& m) { errors << m; };
  APIService::setHooks(hooks);
  EXPECT_FALSE(async::blockingWait(APIService::unsubscribe(QStringLiteral("112233"), 778))) << "another event's code";
  EXPECT_FALSE(async::blockingWait(APIService::unsubscribe(QStringLiteral("135790"), 778))) << "another message's id";
  EXPECT_EQ(errors.size(), 2);
  EXPECT_NE(book->user(kMobile), nullptr);
  EXPECT_TRUE(async::blockingWait(APIService::unsubscribe(QStringLiteral("135790"), 777)));
  EXPECT_EQ(book->user(kMobile), nullptr);
  EXPECT_EQ(book->loggedOff(), QStringList{kMobile});
  EXPECT_EQ(book->account(QStringLiteral("A1")), nullptr);
  APIService::setHooks({});
}

TEST_F(SessionFlows, QrLoginAdoptsTheUserOnlyOnSuccess) {
  book->scriptQrStatuses({"SCANNED", "LOGIN_SUCCESS"}, kMobile);
  UserManager& users = UserManager::shared();
  EXPECT_EQ(async::blockingWait(users.queryQrCodeLoginStatus(QStringLiteral("dev-1"))), "SCANNED");
  EXPECT_FALSE(users.isLogin());
  EXPECT_EQ(async::blockingWait(users.queryQrCodeLoginStatus(QStringLiteral("dev-1"))), "LOGIN_SUCCESS");
  EXPECT_TRUE(users.isLogin());
  EXPECT_EQ(users.user()->uid, QString("u1"));
}

TEST_F(SessionFlows, SigningKeysAreForgottenWhenTheirOwnerSignsOut) {
  signIn();
  tradeSignIn(QStringLiteral("A1"));
  tradeSignIn(QStringLiteral("A2"));
  AccountManager& accounts = AccountManager::shared();
  security::SecurityTools& tools = security::SecurityTools::instance();
  // Each key parsed as a signed request parses it: the bare body, wrapped.
  QStringList keys{UserManager::shared().userPrivateKey().value_or(QString())};
  for (const char* no : {"A1", "A2"}) keys << accounts.getAccount(QString::fromLatin1(no))->secretKey.value_or(QString());
  for (const QString& key : keys) {
    ASSERT_FALSE(key.isEmpty());
    ASSERT_TRUE(tools.sign(security::SecurityUtils::privateKeyContent(key), "x"));
  }
  const int held = tools.cachedKeyCount();
  ASSERT_GE(held, 3);
  accounts.handleSessionInvalid(QStringLiteral("A1"));
  EXPECT_EQ(tools.cachedKeyCount(), held - 1) << "the account's own key";
  EXPECT_TRUE(async::blockingWait(UserManager::shared().logout()));
  EXPECT_EQ(tools.cachedKeyCount(), 0);
}

TEST_F(SessionFlows, LogoutSignsOutLocallyWhateverTheServerSaid) {
  signIn();
  int logouts = 0;
  auto sub = AppUtils::instance().eventBus().on<events::UserLogoutEvent>([&logouts](const auto&) { ++logouts; });
  sim->enqueue(QStringLiteral("/user/logout/v1"), HttpReply::failure(QStringLiteral("500"), QStringLiteral("busy")));
  EXPECT_FALSE(async::blockingWait(UserManager::shared().logout()));
  EXPECT_FALSE(UserManager::shared().isLogin());
  EXPECT_TRUE(AccountManager::shared().accountList().isEmpty());
  EXPECT_EQ(cache::UserCache::current().userId(), "");
  QCoreApplication::processEvents();
  EXPECT_EQ(logouts, 1);
}

}  // namespace
}  // namespace qorvi::providers
