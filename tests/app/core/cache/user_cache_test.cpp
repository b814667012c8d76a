#include "app/core/cache/user_cache.h"

#include "async/blocking_wait.h"
#include "log_capture.h"
#include "storage/store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::cache {
namespace {

using storage::Store;

class UserCacheTest : public ::testing::Test {
protected:
  UserCacheTest() : _store(*Store::open(_dir.file("user_data.db"))) {}

  UserCache::OpenStore source() {
    return [this]() -> storage::Result<std::shared_ptr<Store>> {
      if (_failOpen) {
        return storage::Error{storage::Error::Code::Io, QStringLiteral("cannot open"), {}};
      }
      return _store;
    };
  }

  qorvi::test::TempDir _dir;
  std::shared_ptr<Store> _store;
  bool _failOpen = false;
};

TEST_F(UserCacheTest, BoxNamesFollowTheUserAndTheEnvironment) {
  UserCache cache(source(), config::Env::prod);
  EXPECT_EQ(cache.boxName(), "");
  ASSERT_TRUE(async::blockingWait(cache.setupWithUserID("42")).ok());
  EXPECT_EQ(cache.boxName(), "user_cache_42_Env.prod");
  EXPECT_EQ(cache.userId(), "42");
  ASSERT_TRUE(async::blockingWait(cache.logout()).ok());
  EXPECT_EQ(cache.boxName(), "user_cache_");
  EXPECT_EQ(cache.userId(), "");
  ASSERT_TRUE(async::blockingWait(cache.setupWithUserID("")).ok());
  EXPECT_EQ(cache.boxName(), "user_cache__Env.prod");
  EXPECT_EQ(UserCache::boxNameFor("42", config::Env::dev), "user_cache_42_Env.dev");
  EXPECT_EQ(UserCache::boxNameFor("42", config::CURRENT_ENV), "user_cache_42_" + config::envText(config::CURRENT_ENV));
}

TEST_F(UserCacheTest, EachUserSeesOnlyTheirOwnValues) {
  UserCache cache(source(), config::Env::prod);
  ASSERT_TRUE(async::blockingWait(cache.setupWithUserID("42")).ok());
  ASSERT_TRUE(async::blockingWait(cache.setStringList("recently_viewed_list", {"00700.HK", "AAPL.US"})).ok());
  ASSERT_TRUE(async::blockingWait(cache.setInt("custom_select_tab_id", 3)).ok());
  ASSERT_TRUE(async::blockingWait(cache.setupWithUserID("7")).ok());
  EXPECT_EQ(*cache.getStringList("recently_viewed_list"), std::nullopt);
  EXPECT_EQ(*cache.getInt("custom_select_tab_id"), 0);
  ASSERT_TRUE(async::blockingWait(cache.logout()).ok());
  EXPECT_EQ(*cache.getInt("custom_select_tab_id"), 0);
  ASSERT_TRUE(async::blockingWait(cache.setupWithUserID("42")).ok());
  EXPECT_EQ(*cache.getStringList("recently_viewed_list"), (QStringList{"00700.HK", "AAPL.US"}));
  EXPECT_EQ(*cache.getInt("custom_select_tab_id"), 3);
}

TEST_F(UserCacheTest, TypedReadsAnswerDefaultsAndWarnOnAnotherType) {
  LogCapture log;
  UserCache cache(source(), config::Env::prod);
  ASSERT_TRUE(async::blockingWait(cache.setupWithUserID("42")).ok());
  EXPECT_EQ(*cache.getBool("custom_guide", true), true);
  EXPECT_EQ(*cache.getBool("custom_show_grid", false), false);
  EXPECT_EQ(*cache.getString("custom"), "");
  EXPECT_TRUE(log.warnings.isEmpty());

  ASSERT_TRUE(async::blockingWait(cache.setInt("recently_viewed_list", 5)).ok());
  ASSERT_TRUE(async::blockingWait(cache.setString("custom_select_tab_id", "two")).ok());
  ASSERT_TRUE(async::blockingWait(cache.setBool("custom", true)).ok());
  ASSERT_TRUE(async::blockingWait(cache.setString("custom_guide", "yes")).ok());
  EXPECT_EQ(*cache.getStringList("recently_viewed_list"), std::nullopt);
  EXPECT_EQ(*cache.getInt("custom_select_tab_id"), 0);
  EXPECT_EQ(*cache.getString("custom"), "");
  EXPECT_EQ(*cache.getBool("custom_guide", true), true);
  EXPECT_EQ(log.warnings,
            (QStringList{"[QORVHiveCache] [key: recently_viewed_list, value: 5] is not a List<String>, returen null",
                         "[QORVHiveCache] [key: custom_select_tab_id, value: two] is not a int, returen default value",
                         "[QORVHiveCache] [key: custom, value: true] is not a string, returen default value",
                         "[QORVHiveCache] [key: custom_guide, value: yes] is not a bool, returen default value"}));
}

TEST_F(UserCacheTest, UseBeforeTheFirstSetUpIsAnUninitialisedBox) {
  UserCache cache(source(), config::Env::prod);
  EXPECT_EQ(cache.getString("custom").error().code, CacheError::Code::Uninitialised);
  EXPECT_EQ(cache.getStringList("recently_viewed_list").error().code, CacheError::Code::Uninitialised);
  EXPECT_EQ(async::blockingWait(cache.setBool("custom_guide", false)).error().code, CacheError::Code::Uninitialised);
}

TEST_F(UserCacheTest, AFailedSetUpLeavesNoOtherUsersBoxBound) {
  UserCache cache(source(), config::Env::prod);
  ASSERT_TRUE(async::blockingWait(cache.setupWithUserID("42")).ok());
  ASSERT_TRUE(async::blockingWait(cache.setString("custom", "{}")).ok());
  _failOpen = true;
  EXPECT_FALSE(async::blockingWait(cache.setupWithUserID("7")).ok());
  EXPECT_EQ(cache.userId(), "7");
  EXPECT_EQ(cache.getString("custom").error().code, CacheError::Code::Uninitialised);
  EXPECT_FALSE(cache.hasSession());
}

TEST_F(UserCacheTest, KeepsTheHotKeysOfTheSignedInUser) {
  UserCache cache(source(), config::Env::prod);
  core::HotKeyUserCache& hotKeys = cache;
  EXPECT_FALSE(hotKeys.hasSession());
  EXPECT_THROW(async::blockingWait(hotKeys.readHotKeys()), std::runtime_error);
  ASSERT_TRUE(async::blockingWait(cache.setupWithUserID("42")).ok());
  EXPECT_TRUE(hotKeys.hasSession());
  EXPECT_EQ(async::blockingWait(hotKeys.readHotKeys()), std::nullopt);
  hotKeys.writeHotKeys(QStringLiteral("[{\"id\":\"fast\"}]"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return cache.getString("hotKeys").valueOr(QString()) != ""; }));
  EXPECT_EQ(async::blockingWait(hotKeys.readHotKeys()), QStringLiteral("[{\"id\":\"fast\"}]"));
  ASSERT_TRUE(async::blockingWait(cache.logout()).ok());
  EXPECT_FALSE(hotKeys.hasSession());
  EXPECT_EQ(async::blockingWait(hotKeys.readHotKeys()), std::nullopt);
}

}  // namespace
}  // namespace qorvi::cache
