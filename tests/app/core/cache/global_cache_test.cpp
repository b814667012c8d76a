#include "app/core/cache/global_cache.h"

#include "app/core/storage/app_storage.h"
#include "async/blocking_wait.h"
#include "async/delay.h"
#include "error_guard/error_guard.h"
#include "log_capture.h"
#include "storage/store.h"
#include "support/test_support.h"

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

namespace qorvi::cache {
namespace {

using namespace std::chrono_literals;
using storage::Store;

class GlobalCacheTest : public ::testing::Test {
protected:
  // The store as the application opens it, with its full busy timeout.
  GlobalCacheTest() { _store = *Store::open(_dir.file("user_data.db")); }

  GlobalCache make() {
    return GlobalCache([this]() -> storage::Result<std::shared_ptr<Store>> { return _store; },
                       [this](std::chrono::milliseconds ms) -> QCoro::Task<void> {
                         _waits.push_back(ms);
                         if (_onWait) {
                           _onWait(int(_waits.size()));
                         }
                         co_return;
                       });
  }

  // Holds the file's write lock from another connection, as a second
  // instance of the application would.
  void holdLock() {
    ASSERT_EQ(sqlite3_open(QFile::encodeName(_dir.file("user_data.db")).constData(), &_locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(_locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void releaseLock() {
    if (_locker != nullptr) {
      sqlite3_exec(_locker, "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_close(_locker);
      _locker = nullptr;
    }
  }
  ~GlobalCacheTest() override { releaseLock(); }

  qorvi::test::TempDir _dir;
  std::shared_ptr<Store> _store;
  std::vector<std::chrono::milliseconds> _waits;
  std::function<void(int)> _onWait;
  sqlite3* _locker = nullptr;
};

TEST_F(GlobalCacheTest, ReadsAnswerTheStoredValueOrTheDefaultAndWarnOnAnotherType) {
  LogCapture log;
  GlobalCache cache = make();
  ASSERT_TRUE(async::blockingWait(cache.init()).ok());
  ASSERT_TRUE(async::blockingWait(cache.setString("current_stock_symbol", "00700.HK")).ok());
  ASSERT_TRUE(async::blockingWait(cache.setInt("time_area_key", 2)).ok());
  ASSERT_TRUE(async::blockingWait(cache.setBool("com.qorv.landing.cache", true)).ok());

  EXPECT_EQ(*cache.getString("current_stock_symbol"), "00700.HK");
  EXPECT_EQ(*cache.getInt("time_area_key"), 2);
  EXPECT_EQ(*cache.getBool("com.qorv.landing.cache"), true);
  EXPECT_EQ(*cache.getInt("latest_ignore_version_code"), 0);
  EXPECT_EQ(*cache.getBool("activity_7"), false);
  EXPECT_EQ(*cache.getString("current_fund_symbol"), "");
  EXPECT_TRUE(log.warnings.isEmpty());

  EXPECT_EQ(*cache.getInt("current_stock_symbol"), 0);
  EXPECT_EQ(*cache.getBool("time_area_key"), false);
  EXPECT_EQ(*cache.getString("com.qorv.landing.cache"), "");
  EXPECT_EQ(log.warnings,
            (QStringList{
                "[GlobalCache] [key: current_stock_symbol, value: 00700.HK] is not a int, returen default value",
                "[GlobalCache] [key: time_area_key, value: 2] is not a bool, returen default value",
                "[GlobalCache] [key: com.qorv.landing.cache, value: true] is not a string, returen default value"}));
}

TEST_F(GlobalCacheTest, UseBeforeInitIsAnUninitialisedBox) {
  GlobalCache cache = make();
  EXPECT_EQ(cache.getInt("time_area_key").error().code, CacheError::Code::Uninitialised);
  EXPECT_EQ(cache.getBool("x").error().code, CacheError::Code::Uninitialised);
  EXPECT_EQ(cache.getString("x").error().code, CacheError::Code::Uninitialised);
  EXPECT_EQ(async::blockingWait(cache.setInt("x", 1)).error().code, CacheError::Code::Uninitialised);
  EXPECT_EQ(async::blockingWait(cache.remove("x")).error().code, CacheError::Code::Uninitialised);
}

TEST_F(GlobalCacheTest, ValuesSurviveARestartAndRemoveDeletes) {
  {
    GlobalCache cache = make();
    ASSERT_TRUE(async::blockingWait(cache.init()).ok());
    ASSERT_TRUE(async::blockingWait(cache.setInt("upgrade_cool_down_start", 1700000000)).ok());
    ASSERT_TRUE(async::blockingWait(cache.setBool("com.qorv.landing.cache", true)).ok());
    ASSERT_TRUE(async::blockingWait(cache.remove("com.qorv.landing.cache")).ok());
  }
  _store->close();
  _store = *Store::open(_dir.file("user_data.db"));
  GlobalCache next = make();
  ASSERT_TRUE(async::blockingWait(next.init()).ok());
  EXPECT_EQ(*next.getInt("upgrade_cool_down_start"), 1700000000);
  EXPECT_EQ(*next.getBool("com.qorv.landing.cache"), false);
}

TEST_F(GlobalCacheTest, ALockReleasedBeforeTheThirdAttemptOpensAfter360Ms) {
  LogCapture log;
  holdLock();
  _onWait = [this](int n) {
    if (n == 2) {
      releaseLock();
    }
  };
  GlobalCache cache = make();
  ASSERT_TRUE(async::blockingWait(cache.init()).ok());
  EXPECT_TRUE(cache.isInitialised());
  EXPECT_EQ(_waits, (std::vector<std::chrono::milliseconds>{120ms, 240ms}));
  const QString path = _store->path();
  EXPECT_EQ(log.warnings, (QStringList{"[GlobalCache] open box lock failed, retry 1/3, path: " + path,
                                       "[GlobalCache] open box lock failed, retry 2/3, path: " + path}));
}

TEST_F(GlobalCacheTest, ALockStillHeldAtTheThirdAttemptFailsInit) {
  holdLock();
  GlobalCache cache = make();
  const CacheStatus status = async::blockingWait(cache.init());
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().code, CacheError::Code::Storage);
  EXPECT_EQ(status.error().storage.code, storage::Error::Code::Locked);
  EXPECT_EQ(_waits.size(), 2u);
  EXPECT_FALSE(cache.isInitialised());
}

TEST_F(GlobalCacheTest, ALockedFileGivesUpOnTheRetryScheduleNotTheBusyTimeout) {
  // As at start-up: the file is opened afresh on each attempt, the waits are
  // real, and the store keeps the application's busy timeout of seconds.
  _store->close();
  holdLock();
  GlobalCache cache([this] { return Store::open(_dir.file("user_data.db")); },
                    [](std::chrono::milliseconds ms) { return async::delay(ms); });
  QElapsedTimer clock;
  clock.start();
  const CacheStatus status = async::blockingWait(cache.init());
  const qint64 elapsed = clock.elapsed();
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().storage.code, storage::Error::Code::Locked);
  // 120 + 240 ms of waiting; the bound leaves room for a loaded machine but
  // not for even one busy timeout.
  EXPECT_GE(elapsed, 360);
  EXPECT_LT(elapsed, 3000);
}

TEST_F(GlobalCacheTest, ALockedNewFileWithoutItsSchemaGivesUpOnTheRetrySchedule) {
  // The application's own opener, on a file another instance has just made
  // and still locks: not even the schema step may sit out the busy timeout.
  _store->close();
  // Only the main window opens the user-data file.
  const QString flag = ErrorGuard::instance().windowFlag();
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  qorvi::test::TempDir folder;
  core::AppStorage::instance().setFolder(folder.path());
  const QString file = QDir(folder.path()).filePath(QString::fromLatin1(core::AppStorage::kUserDataFile));
  sqlite3* locker = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &locker), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  GlobalCache cache(&GlobalCache::openUserStore, [](std::chrono::milliseconds ms) { return async::delay(ms); });
  QElapsedTimer clock;
  clock.start();
  const CacheStatus status = async::blockingWait(cache.init());
  const qint64 elapsed = clock.elapsed();
  sqlite3_exec(locker, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(locker);
  core::AppStorage::instance().setFolder(QString());
  ErrorGuard::instance().setWindowFlag(flag);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().storage.code, storage::Error::Code::Locked);
  // Three attempts and 360 ms of waiting, not three busy timeouts of seconds.
  EXPECT_LT(elapsed, 3000);
}

TEST_F(GlobalCacheTest, AFailureOtherThanALockFailsAtOnce) {
  GlobalCache cache(
      [] { return storage::Result<std::shared_ptr<Store>>(storage::Error{storage::Error::Code::Corrupt, "bad", "f"}); },
      [this](std::chrono::milliseconds ms) -> QCoro::Task<void> {
        _waits.push_back(ms);
        co_return;
      });
  const CacheStatus status = async::blockingWait(cache.init());
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().storage.code, storage::Error::Code::Corrupt);
  EXPECT_TRUE(_waits.empty());
}

TEST_F(GlobalCacheTest, UpdateFromAWebPage) {
  GlobalCache cache = make();
  ASSERT_TRUE(async::blockingWait(cache.init()).ok());
  struct Case {
    const char* name;
    Json data;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"bool", Json{{"type", "bool"}, {"key", "activity_9"}, {"value", true}},
       [&] { EXPECT_EQ(*cache.getBool("activity_9"), true); }},
      {"absent bool is false", Json{{"type", "bool"}, {"key", "activity_9"}},
       [&] { EXPECT_EQ(*cache.getBool("activity_9"), false); }},
      {"int read tolerantly", Json{{"type", "int"}, {"key", "n"}, {"value", "42"}},
       [&] { EXPECT_EQ(*cache.getInt("n"), 42); }},
      {"double", Json{{"type", "double"}, {"key", "d"}, {"value", 1.5}},
       [&] { EXPECT_EQ(_store->box("global_cache_box")->get<double>("d")->value_or(0), 1.5); }},
      {"no type is a string", Json{{"key", "s"}, {"value", "hello"}},
       [&] { EXPECT_EQ(*cache.getString("s"), "hello"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(async::blockingWait(cache.updateGlobalCache(c.data)).ok());
    c.check();
  }
  const qint64 before = *_store->box("global_cache_box")->count();
  EXPECT_TRUE(async::blockingWait(cache.updateGlobalCache(Json{{"type", "int"}, {"key", ""}, {"value", 1}})).ok());
  EXPECT_TRUE(async::blockingWait(cache.updateGlobalCache(Json{{"type", "int"}, {"value", 1}})).ok());
  const CacheStatus unknown = async::blockingWait(cache.updateGlobalCache(Json{{"type", "list"}, {"key", "l"}}));
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.error().code, CacheError::Code::InvalidArgument);
  EXPECT_EQ(*_store->box("global_cache_box")->count(), before);
}

}  // namespace
}  // namespace qorvi::cache
