#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/providers/account_manager.h"
#include "app/providers/credential_store.h"
#include "app/providers/user_manager.h"
#include "session_test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

namespace qorvi::providers {
namespace {

AccountPtr account(const QString& no, std::optional<qint64> lastLoginMs, std::optional<QString> session = {}) {
  auto a = std::make_shared<Account>();
  a->accountNo = no;
  a->tradeSession = std::move(session);
  a->secretKey = QStringLiteral("key");
  if (lastLoginMs) {
    a->lastLoginTime = QDateTime::fromMSecsSinceEpoch(*lastLoginMs, Qt::UTC);
  }
  return a;
}

struct SessionState : ::testing::Test {
  test::SessionStores stores;

  std::optional<QString> stored(const QString& key) {
    test::SessionStores::settle();
    const auto& entries = stores.secrets->entries();
    return entries.contains(key) ? std::optional<QString>(entries.value(key)) : std::nullopt;
  }
};

TEST_F(SessionState, TheSameSessionChangesNothing) {
  UserManager& users = UserManager::shared();
  int notified = 0;
  QObject context;
  users.listen(&context, [&notified] { ++notified; });
  EXPECT_FALSE(users.isLogin());

  users.updateSession(QStringLiteral("s1"), QStringLiteral("open1"), QStringLiteral("key1"));
  EXPECT_TRUE(users.isLogin());
  EXPECT_EQ(notified, 1);
  // Same session, new key: kept as it was.
  users.updateSession(QStringLiteral("s1"), QStringLiteral("open2"), QStringLiteral("key2"));
  EXPECT_EQ(users.userPrivateKey(), QString("key1"));
  EXPECT_EQ(users.openSession(), QString("open1"));
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(stored(CredentialStore::kSessionKey), QString("s1"));
  EXPECT_EQ(stored(CredentialStore::certificateKey()), QString("key1"));

  User u;
  u.uid = QStringLiteral("u1");
  users.setUser(u);
  users.closeLoginPage();
  EXPECT_FALSE(users.showLoginPage());
  users.cleanSession();
  EXPECT_FALSE(users.isLogin());
  EXPECT_FALSE(users.user().has_value());
  EXPECT_FALSE(users.userPrivateKey().has_value());
  EXPECT_TRUE(users.showLoginPage());
  // Signed out: nothing of the session stays stored.
  for (const QString& key : {QString::fromLatin1(CredentialStore::kSessionKey),
                             QString::fromLatin1(CredentialStore::kInfoKey), CredentialStore::certificateKey(),
                             CredentialStore::openSessionKey()}) {
    EXPECT_EQ(stored(key), std::nullopt) << key.toStdString();
  }
  // And nothing ever reached the plain preference file.
  for (const QString& key : CredentialStore::keys()) EXPECT_FALSE(stores.prefs->containsKey(key));
}

TEST_F(SessionState, RestoreFollowsTheAutoLoginFlagAndTheStoredRecord) {
  const QString session = QString::fromLatin1(CredentialStore::kSessionKey);
  const QString info = QString::fromLatin1(CredentialStore::kInfoKey);
  const struct {
    const char* name;
    std::optional<bool> autoLogin;
    std::optional<QString> record;  // none: absent
    bool signedIn;
    bool userSet;
  } cases[] = {
      {"auto-login off", false, QStringLiteral(R"({"uid":"u1"})"), false, false},
      {"no auto-login flag", std::nullopt, QStringLiteral(R"({"uid":"u1"})"), false, false},
      {"record stored as empty text", true, QString(), false, false},
      {"no record", true, std::nullopt, true, false},
      {"record and session", true, QStringLiteral(R"({"uid":"u1","userId":3})"), true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::SessionStores::reset();
    stores.secrets->setFailure(std::nullopt);
    for (const QString& key : CredentialStore::keys()) (void)async::blockingWait(stores.secrets->remove(key));
    if (c.autoLogin) {
      ASSERT_TRUE(stores.prefs->setBool(CredentialStore::kAutoLoginKey, *c.autoLogin).ok());
    } else {
      ASSERT_TRUE(stores.prefs->remove(CredentialStore::kAutoLoginKey).ok());
    }
    (void)async::blockingWait(stores.secrets->write(session, QStringLiteral("stored-session")));
    (void)async::blockingWait(stores.secrets->write(CredentialStore::certificateKey(), QStringLiteral("stored-key")));
    if (c.record) (void)async::blockingWait(stores.secrets->write(info, *c.record));

    async::blockingWait(UserManager::shared().initialize());
    const UserManager& users = UserManager::shared();
    EXPECT_EQ(users.isLogin(), c.signedIn);
    EXPECT_EQ(users.user().has_value(), c.userSet);
    if (c.signedIn) {
      EXPECT_EQ(users.userPrivateKey(), QString("stored-key"));
    }
    if (!c.autoLogin.value_or(false)) {
      // Left holding "", not removed.
      for (const QString& key : {session, info, CredentialStore::certificateKey(), CredentialStore::openSessionKey()}) {
        EXPECT_EQ(stored(key), QString()) << key.toStdString();
      }
    }
  }
}

TEST_F(SessionState, APlainCredentialMovesToTheSecureStore) {
  const QString session = QString::fromLatin1(CredentialStore::kSessionKey);
  const QString path = stores.dir.file(QStringLiteral("prefs.db"));
  // Left in the clear by an earlier version, on disk since.
  CredentialStore::shared().setPreferencesForTesting(nullptr);
  ASSERT_TRUE(stores.prefs->setBool(CredentialStore::kAutoLoginKey, true).ok());
  ASSERT_TRUE(stores.prefs->setString(session, QStringLiteral("plain-secret-session-0451")).ok());
  stores.prefs.reset();
  stores.prefs = storage::Preferences::open(path).value();
  CredentialStore::shared().setPreferencesForTesting(stores.prefs);

  async::blockingWait(UserManager::shared().initialize());
  EXPECT_EQ(UserManager::shared().userSession(), QString("plain-secret-session-0451"));
  EXPECT_EQ(stored(session), QString("plain-secret-session-0451"));
  EXPECT_FALSE(stores.prefs->containsKey(session));
  CredentialStore::shared().setPreferencesForTesting(nullptr);
  stores.prefs.reset();
  QByteArray bytes;
  for (const char* suffix : {"", "-wal", "-journal"}) {
    QFile file(path + QLatin1String(suffix));
    if (file.open(QIODevice::ReadOnly)) bytes += file.readAll();
  }
  EXPECT_FALSE(bytes.contains("plain-secret-session-0451"));
}

TEST_F(SessionState, WithoutASecretServiceTheUserStaysSignedOutAndNothingIsWrittenInTheClear) {
  ASSERT_TRUE(stores.prefs->setBool(CredentialStore::kAutoLoginKey, true).ok());
  stores.secrets->setFailure(secure::Error{secure::Error::Code::NoService, QStringLiteral("no secret service")});
  async::blockingWait(UserManager::shared().initialize());
  EXPECT_FALSE(UserManager::shared().isLogin());
  UserManager::shared().updateSession(QStringLiteral("fresh"), QStringLiteral("open"), QStringLiteral("key"));
  test::SessionStores::settle();
  for (const QString& key : CredentialStore::keys()) EXPECT_FALSE(stores.prefs->containsKey(key));
  stores.secrets->setFailure(std::nullopt);
}

TEST_F(SessionState, SharesCarryNoCredentialAndTheMainWindowTakesOnlyASignOut) {
  UserManager& users = UserManager::shared();
  User u;
  u.uid = QStringLiteral("u1");
  u.userSession = QStringLiteral("real-session");
  u.secretKey = QStringLiteral("real-key");
  users.setUser(u);
  users.updateSession(QStringLiteral("real-session"), QStringLiteral("real-open"), QStringLiteral("real-key"));
  const QString shared = QString::fromStdString(json::dump(users.sharedData()));
  EXPECT_FALSE(shared.contains(u"real-"));
  EXPECT_TRUE(shared.contains(kCredentialPlaceholder));

  // A share holding some other session never sets it here.
  users.onDataShared(Json{{"userSession", "forged"}, {"openSession", "forged"}, {"userPrivateKey", "forged"}});
  EXPECT_EQ(users.userSession(), QString("real-session"));
  EXPECT_EQ(users.userPrivateKey(), QString("real-key"));
  // A sub-window's sign-out signs the user out here as well.
  users.onDataShared(Json{{"userSession", nullptr}});
  QCoreApplication::processEvents();
  EXPECT_FALSE(users.isLogin());

  AccountManager& accounts = AccountManager::shared();
  accounts.updateAccountList({account("A", 2000, QStringLiteral("trade-secret")), account("B", 1000)});
  accounts.updateCurrentAccount(accounts.getAccount("A"));
  const QString accountShare = QString::fromStdString(json::dump(accounts.sharedData()));
  EXPECT_FALSE(accountShare.contains(u"trade-secret"));
  EXPECT_FALSE(accountShare.contains(u"\"key\""));
  // A sub-window changed the privacy of A and dropped its login; B made current.
  Json list = Json::array();
  Account a = *accounts.getAccount("A");
  a.isPrivateMode = true;
  a.tradeSession.reset();
  a.secretKey.reset();
  list.push_back(a.toJson());
  Account b = *accounts.getAccount("B");
  b.tradeSession = QStringLiteral("forged");
  b.lastLoginTime = QDateTime::fromMSecsSinceEpoch(3000);
  list.push_back(b.toJson());
  accounts.onDataShared(Json{{"currentAccountNo", "A"}, {"accountList", json::dump(list)}});
  QCoreApplication::processEvents();
  EXPECT_TRUE(accounts.getAccount("A")->isPrivateMode);
  EXPECT_FALSE(accounts.getAccount("A")->isLogin());
  EXPECT_FALSE(accounts.getAccount("B")->isLogin());
}

TEST_F(SessionState, AnEmptiedListStillGoesOutSoNoWindowKeepsAccounts) {
  AccountManager& accounts = AccountManager::shared();
  accounts.updateAccountList({account("A", 2000, QStringLiteral("trade-secret"))});
  accounts.updateCurrentAccount(accounts.getAccount("A"));
  const Json share = accounts.sharedData();
  EXPECT_EQ(share.value("currentAccountNo", std::string()), "A");
  EXPECT_EQ(QString::fromStdString(json::dump(share)).contains(u"trade-secret"), false);
  accounts.userLogout();
  EXPECT_EQ(accounts.sharedData().value("accountList", std::string()), "[]");
  // With accounts but none current, nothing goes out.
  accounts.updateAccountList({account("B", 1000)});
  EXPECT_TRUE(accounts.sharedData().empty());
}

TEST_F(SessionState, AnAccountIsSignedInOnlyWithASessionAndALoginTime) {
  const struct {
    const char* name;
    AccountPtr account;
    bool signedIn;
  } cases[] = {
      {"session and time", account("1", 1000, QStringLiteral("s")), true},
      {"empty session", account("2", 1000, QString()), false},
      {"no session", account("3", 1000), false},
      {"no time", account("4", std::nullopt, QStringLiteral("s")), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.account->isLogin(), c.signedIn);
    // A failed test tidies the account: no half-kept session or key signs anything.
    EXPECT_EQ(c.account->tradeSession.has_value(), c.signedIn);
    EXPECT_EQ(c.account->secretKey.has_value(), c.signedIn);
  }
}

TEST_F(SessionState, AccountsSortSwitchAndLoseTheirSession) {
  AccountManager& accounts = AccountManager::shared();
  accounts.updateAccountList({account("never", std::nullopt), account("old", 1000, QStringLiteral("s")),
                              account("recent", 5000, QStringLiteral("s"))});
  QStringList order;
  for (const AccountPtr& a : accounts.accountList()) {
    order << a->accountNo;
  }
  EXPECT_EQ(order, (QStringList{"recent", "old", "never"}));
  EXPECT_FALSE(accounts.isAccountLogin());
  EXPECT_EQ(accounts.sessions(), (QStringList{"s", "s"}));

  EXPECT_EQ(accounts.switchToAccount("missing"), AccountSwitchResult::noExist);
  EXPECT_EQ(accounts.switchToAccount("recent"), AccountSwitchResult::didLogin);
  EXPECT_EQ(accounts.switchToAccount("recent"), AccountSwitchResult::isSame);
  EXPECT_TRUE(accounts.isAccountLogin());
  EXPECT_EQ(accounts.switchToAccount("never"), AccountSwitchResult::notLogin);
  EXPECT_EQ(accounts.account()->accountNo, "never");
  EXPECT_EQ(accounts.switchToAccount("old"), AccountSwitchResult::didLogin);

  QList<bool> announced;
  auto sub = AppUtils::instance().eventBus().on<events::TradeAccountStatusChangedEvent>(
      [&announced](const events::TradeAccountStatusChangedEvent& e) { announced << e.isLogin; });
  EXPECT_EQ(accounts.handleSessionInvalid("old")->accountNo, "old");
  EXPECT_FALSE(accounts.isAccountLogin());
  EXPECT_EQ(accounts.handleSessionInvalid("missing"), nullptr);
  EXPECT_EQ(accounts.handleSessionInvalid(""), nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(announced, (QList<bool>{false, false}));
  EXPECT_EQ(accounts.loginAccountList().size(), 1);

  // Only the given account keeps its login.
  accounts.getAccount("old")->updateSession(QDateTime::fromMSecsSinceEpoch(6000), QStringLiteral("s2"));
  accounts.logoutOtherAccounts("old");
  EXPECT_EQ(accounts.loginAccountList().size(), 1);
  EXPECT_EQ(accounts.loginAccountList().first()->accountNo, "old");

  // Signing the user out forgets every account and the stored list.
  UserManager::shared().updateSession(QStringLiteral("s"), {}, {});
  UserManager::shared().cleanSession();
  EXPECT_TRUE(accounts.accountList().isEmpty());
  EXPECT_EQ(accounts.account(), nullptr);
  EXPECT_EQ(stored(CredentialStore::kAccountsKey), std::nullopt);
}

TEST_F(SessionState, ARestoredListStartsWithTheLastLoginEnded) {
  Json list = Json::array();
  list.push_back(Json{{"accountNo", "last"}, {"tradeSession", "s"}, {"lastLoginTs", 5000}, {"secretKey", "k"}});
  list.push_back(Json{{"accountNo", "other"}, {"lastLoginTs", 1000}});
  QList<bool> announced;
  auto sub = AppUtils::instance().eventBus().on<events::TradeAccountStatusChangedEvent>(
      [&announced](const events::TradeAccountStatusChangedEvent& e) { announced << e.isLogin; });
  AccountManager& accounts = AccountManager::shared();
  accounts.setStoredAccounts(QString::fromStdString(json::dump(list)));
  accounts.initialize();
  QCoreApplication::processEvents();
  ASSERT_TRUE(accounts.account());
  EXPECT_EQ(accounts.account()->accountNo, "last");
  EXPECT_FALSE(accounts.isAccountLogin());
  EXPECT_EQ(announced, (QList<bool>{false}));
}

}  // namespace
}  // namespace qorvi::providers
