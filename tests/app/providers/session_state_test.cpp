#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"

#include <QCoreApplication>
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
  SessionState() { UserManager::shared().cleanSession(); }
  ~SessionState() override { UserManager::shared().cleanSession(); }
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

  users.setUser(User{QStringLiteral("u1")});
  users.closeLoginPage();
  EXPECT_FALSE(users.showLoginPage());
  users.cleanSession();
  EXPECT_FALSE(users.isLogin());
  EXPECT_FALSE(users.user().has_value());
  EXPECT_FALSE(users.userPrivateKey().has_value());
  EXPECT_TRUE(users.showLoginPage());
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

  EXPECT_EQ(accounts.switchToAccount("missing"), AccountSwitchResult::noExist);
  EXPECT_EQ(accounts.switchToAccount("recent"), AccountSwitchResult::didLogin);
  EXPECT_EQ(accounts.switchToAccount("recent"), AccountSwitchResult::isSame);
  EXPECT_TRUE(accounts.isAccountLogin());
  EXPECT_EQ(accounts.switchToAccount("never"), AccountSwitchResult::notLogin);
  EXPECT_EQ(accounts.switchToAccount("old"), AccountSwitchResult::didLogin);

  QList<bool> announced;
  auto sub = AppUtils::instance().eventBus().on<events::TradeAccountStatusChangedEvent>(
      [&announced](const events::TradeAccountStatusChangedEvent& e) { announced << e.isLogin; });
  EXPECT_EQ(accounts.handleSessionInvalid("old")->accountNo, "old");
  EXPECT_FALSE(accounts.isAccountLogin());
  EXPECT_EQ(accounts.handleSessionInvalid("missing"), nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(announced, (QList<bool>{false, false}));
  EXPECT_EQ(accounts.loginAccountList().size(), 1);

  // Signing the user out forgets every account.
  UserManager::shared().updateSession(QStringLiteral("s"), {}, {});
  UserManager::shared().cleanSession();
  EXPECT_TRUE(accounts.accountList().isEmpty());
  EXPECT_EQ(accounts.account(), nullptr);
}

}  // namespace
}  // namespace qorvi::providers
