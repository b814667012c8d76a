// The main window empties the response cache when whose answers it holds
// changes, and only then.
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "app/root/requests/response_cache_binding.h"
#include "response_cache/dio_cache_manager.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi {
namespace {

using providers::AccountManager;
using providers::UserManager;

class ResponseCacheBinding : public ::testing::Test {
protected:
  static void SetUpTestSuite() { clearResponseCacheOnIdentityChange(); }

  static response_cache::ResponseStore& store() { return response_cache::DioCacheManager::shared().store(); }
  static void storeOne() {
    response_cache::CacheResponse entry;
    entry.response.statusCode = 200;
    entry.expireSeconds = 60;
    store().put(QStringLiteral("k"), entry);
  }
  // Whether `change` emptied the store.
  template <class F>
  static bool clears(F change) {
    storeOne();
    change();
    return store().size() == 0;
  }
};

TEST_F(ResponseCacheBinding, ChangesOfUserSessionAccountOrTradeSessionClear) {
  auto& users = UserManager::shared();
  auto& accounts = AccountManager::shared();
  providers::User user;
  user.uid = QStringLiteral("u1");

  EXPECT_TRUE(clears([&] { users.setUser(user); }));
  EXPECT_FALSE(clears([&] { users.setUser(user); })) << "the same user again";
  EXPECT_TRUE(clears([&] { users.updateSession(QStringLiteral("s1"), std::nullopt, std::nullopt); }));
  EXPECT_FALSE(clears([&] { users.closeLoginPage(); }));

  auto a = std::make_shared<providers::Account>();
  a->accountNo = QStringLiteral("A1");
  auto b = std::make_shared<providers::Account>();
  b->accountNo = QStringLiteral("B2");
  EXPECT_FALSE(clears([&] { accounts.updateAccountList({a, b}); })) << "the list alone is no change of identity";
  EXPECT_TRUE(clears([&] { accounts.updateCurrentAccount(a); }));
  EXPECT_TRUE(clears([&] {
    a->tradeSession = QStringLiteral("t1");
    a->lastLoginTime = qorvi::test::now();
    accounts.updateAccountList({a, b});
  })) << "the current account's trade session";
  EXPECT_FALSE(clears([&] {
    b->tradeSession = QStringLiteral("t2");
    accounts.updateAccountList({a, b});
  })) << "another account's session";
  EXPECT_TRUE(clears([&] { (void)accounts.switchToAccount(QStringLiteral("B2")); }));
  EXPECT_TRUE(clears([&] { accounts.handleSessionInvalid(QStringLiteral("B2")); }));
  EXPECT_TRUE(clears([&] { users.cleanSession(); }));
}

}  // namespace
}  // namespace qorvi
