#include "app/core/cache/cache_window_methods.h"

#include "app/core/cache/global_cache.h"
#include "app/core/cache/user_cache.h"
#include "app/core/window/main_window_method_group.h"
#include "async/blocking_wait.h"
#include "storage/store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::cache {
namespace {

using storage::Store;

class CacheWindowMethodsTest : public ::testing::Test {
protected:
  CacheWindowMethodsTest()
      : _store(*Store::open(_dir.file("user_data.db"))),
        _global([this] { return storage::Result<std::shared_ptr<Store>>(_store); },
                [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; }),
        _user([this] { return storage::Result<std::shared_ptr<Store>>(_store); }, config::Env::prod) {
    registerCacheWindowMethods(_global, _user);
  }
  ~CacheWindowMethodsTest() override {
    for (const char* name : {"setGlobalCacheInt", "getValueFromUserCache", "setUserCacheString"}) {
      window::MainWindowMethodGroup::unregisterMethod(QString::fromLatin1(name));
    }
  }

  // As a sub-window's call arrives at the main window.
  Json call(const char* name, Json data) {
    return async::blockingWait(_group.onCall(3, QString::fromLatin1(name), std::move(data)));
  }

  qorvi::test::TempDir _dir;
  std::shared_ptr<Store> _store;
  GlobalCache _global;
  UserCache _user;
  window::MainWindowMethodGroup _group;
};

TEST_F(CacheWindowMethodsTest, SetGlobalCacheIntReadsItsArgumentsTolerantly) {
  ASSERT_TRUE(async::blockingWait(_global.init()).ok());
  call("setGlobalCacheInt", Json{{"key", "upgrade_cool_down_version_code"}, {"value", 1203}});
  call("setGlobalCacheInt", Json{{"key", "time_area_key"}, {"value", "2"}});
  EXPECT_EQ(*_global.getInt("upgrade_cool_down_version_code"), 1203);
  EXPECT_EQ(*_global.getInt("time_area_key"), 2);
}

TEST_F(CacheWindowMethodsTest, AFailedWriteFailsTheCall) {
  EXPECT_ANY_THROW(call("setGlobalCacheInt", Json{{"key", "time_area_key"}, {"value", 1}}));
  EXPECT_ANY_THROW(call("setUserCacheString", Json{{"key", "hotKeys"}, {"value", "[]"}}));
}

TEST_F(CacheWindowMethodsTest, UserCacheTextsGoBothWays) {
  EXPECT_EQ(call("getValueFromUserCache", Json{{"key", "hotKeys"}}), Json(""));  // not set up yet
  ASSERT_TRUE(async::blockingWait(_user.setupWithUserID("42")).ok());
  EXPECT_EQ(call("getValueFromUserCache", Json{{"key", "hotKeys"}}), Json(""));
  EXPECT_EQ(call("setUserCacheString", Json{{"key", "hotKeys"}, {"value", "[1]"}}), Json());
  EXPECT_EQ(*_user.getString("hotKeys"), "[1]");
  EXPECT_EQ(call("getValueFromUserCache", Json{{"key", "hotKeys"}}), Json("[1]"));
  ASSERT_TRUE(async::blockingWait(_user.setInt("custom_select_tab_id", 4)).ok());
  EXPECT_EQ(call("getValueFromUserCache", Json{{"key", "custom_select_tab_id"}}), Json(""));
}

}  // namespace
}  // namespace qorvi::cache
