#include "app/core/cacher/cacher.h"

#include "app/core/storage/app_storage.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "error_guard/error_guard.h"
#include "storage/store.h"
#include "storage/type_adapter.h"
#include "support/test_support.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace qorvi::cacher {
namespace {

using namespace std::chrono_literals;
using storage::Store;

struct Quote {
  QString symbol;
  double price = 0;
};

void registerQuoteAdapter() {
  (void)storage::registerJsonAdapter<Quote>(
      901, [](const Quote& q) { return Json{{"symbol", q.symbol.toStdString()}, {"price", q.price}}; },
      [](const Json& j) -> std::optional<Quote> {
        if (!j.is_object()) {
          return std::nullopt;
        }
        return Quote{QString::fromStdString(j.value("symbol", "")), j.value("price", 0.0)};
      });
}

std::shared_ptr<Store> openStore(const QString& path) {
  Store::Options options;
  options.cache = true;
  auto s = Store::open(path, options);
  EXPECT_TRUE(s.ok()) << s.error().toString().toStdString();
  return s.ok() ? *s : nullptr;
}

// What another connection (the next run) finds in the box.
std::optional<QString> onDisk(const QString& path, const QString& box, const QString& key) {
  auto store = openStore(path);
  auto b = store->box(box);
  auto v = b->get<QString>(key);
  EXPECT_TRUE(v.ok());
  return v.ok() ? *v : std::nullopt;
}

qint64 countOnDisk(const QString& path, const QString& box) {
  auto store = openStore(path);
  return *store->box(box)->count();
}

class CacherTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    registerQuoteAdapter();
  }
  void SetUp() override {
    core::AppStorage::instance().setFolder(_dir.path());
    CacherRegistry::instance().clear();
    DiskMirror::Options options;
    options.writeWindow = 0ms;
    CacherRegistry::instance().setDiskOptions(options);
  }
  void TearDown() override {
    CacherRegistry::instance().clear();
    CacherRegistry::instance().setDiskOptions({});
    core::AppStorage::instance().setFolder(QString());
  }

  template <class K, class V>
  Cacher<K, V> make(const QString& name, int capacity) {
    auto c = async::blockingWait(Cacher<K, V>::getInstance(name, capacity));
    EXPECT_TRUE(c.ok());
    return *c;
  }

  [[nodiscard]] QString cacheFile() const { return _dir.file(QStringLiteral("cache.db")); }

  test::TempDir _dir;
};

TEST_F(CacherTest, WritingANewKeyToAFullCacheDeletesTheEvictedKeyFromDisk) {
  auto c = make<QString, QString>("evict", 2);
  ASSERT_TRUE(c.impl().diskUsable());
  async::blockingWait(c.set("a", "1"));
  async::blockingWait(c.set("b", "2"));
  EXPECT_EQ(c.get("a"), "1");  // a used last
  async::blockingWait(c.set("c", "3"));
  EXPECT_EQ(onDisk(cacheFile(), "evict", "a"), "1");
  EXPECT_EQ(onDisk(cacheFile(), "evict", "b"), std::nullopt);
  EXPECT_EQ(onDisk(cacheFile(), "evict", "c"), "3");
  EXPECT_EQ(c.get("b"), std::nullopt);
}

TEST_F(CacherTest, ReadingTheLeastRecentlyUsedKeyOfAFullCacheHitsAndKeepsItOnDisk) {
  auto c = make<QString, QString>("lru", 2);
  async::blockingWait(c.set("a", "1"));
  async::blockingWait(c.set("b", "2"));
  EXPECT_EQ(c.get("a"), "1");
  EXPECT_EQ(c.get("a"), "1");
  EXPECT_EQ(c.impl().memory().length(), 2);
  EXPECT_EQ(onDisk(cacheFile(), "lru", "a"), "1");
  EXPECT_EQ(onDisk(cacheFile(), "lru", "b"), "2");
}

TEST_F(CacherTest, AKeyOfTheLastRunIsReadFromDiskIntoMemory) {
  {
    auto c = make<QString, Quote>("com.quote.cache.qorv", 1000);
    async::blockingWait(c.set("00700.HK", Quote{"00700.HK", 320.2}));
  }
  // The next run: nothing in memory, the same file.
  CacherRegistry::instance().clear();
  core::AppStorage::instance().setFolder(_dir.path());
  auto c = make<QString, Quote>("com.quote.cache.qorv", 1000);
  EXPECT_EQ(c.impl().memory().length(), 0);
  const std::optional<Quote> q = c.get("00700.HK");
  ASSERT_TRUE(q.has_value());
  EXPECT_EQ(q->price, 320.2);
  EXPECT_EQ(c.impl().memory().length(), 1);
  EXPECT_EQ(c.get("09988.HK"), std::nullopt);
}

TEST_F(CacherTest, SetsOfOneTurnAreWrittenTogetherTheLaterOfAKeyWinning) {
  auto c = make<QString, QString>("batch", 1000);
  std::vector<async::SharedFuture<void>> written;
  for (int i = 0; i < 100; ++i) {
    written.push_back(c.impl().set(QStringLiteral("k%1").arg(i), QStringLiteral("v%1").arg(i)));
  }
  written.push_back(c.impl().set("k0", "last"));
  // Memory is current at once; the disk has nothing yet.
  EXPECT_EQ(c.get("k0"), "last");
  EXPECT_EQ(c.impl().disk().pendingCount(), 100);
  EXPECT_EQ(countOnDisk(cacheFile(), "batch"), 0);
  EXPECT_FALSE(written.front().isCompleted());
  async::blockingWait(written.back().task());
  for (const auto& w : written) {
    EXPECT_TRUE(w.isCompleted());
  }
  EXPECT_EQ(countOnDisk(cacheFile(), "batch"), 100);
  EXPECT_EQ(onDisk(cacheFile(), "batch", "k0"), "last");
}

TEST_F(CacherTest, WritesGatherForTheWriteWindow) {
  clock::FakeClock fake;
  auto store = openStore(_dir.file("own.db"));
  InMemoryCacherImpl<QString, QString> impl("window", 10, {.writeWindow = 16ms, .clock = &fake});
  async::blockingWait(impl.init(store));
  auto first = impl.set("a", "1");
  fake.advance(10ms);
  auto second = impl.set("b", "2");
  fake.advance(5ms);
  EXPECT_FALSE(first.isCompleted());
  EXPECT_EQ(impl.disk().pendingCount(), 2);
  fake.advance(1ms);
  EXPECT_EQ(impl.disk().pendingCount(), 0);
  async::blockingWait(second.task());
  EXPECT_TRUE(first.isCompleted());
  EXPECT_EQ(countOnDisk(_dir.file("own.db"), "window"), 2);
}

TEST_F(CacherTest, AKeyEvictedBeforeItsDeletionIsWrittenReadsAsAbsent) {
  auto c = make<QString, QString>("pending", 1);
  async::blockingWait(c.set("a", "1"));
  auto second = c.impl().set("b", "2");  // evicts a; its deletion is queued
  EXPECT_EQ(onDisk(cacheFile(), "pending", "a"), "1");
  EXPECT_EQ(c.get("a"), std::nullopt);
  async::blockingWait(second.task());
  EXPECT_EQ(onDisk(cacheFile(), "pending", "a"), std::nullopt);
}

TEST_F(CacherTest, AfterADiskErrorTheCacherKeepsToMemory) {
  const QString path = _dir.file("own.db");
  auto store = openStore(path);
  InMemoryCacherImpl<QString, QString> impl("failing", 10, {.writeWindow = 0ms});
  async::blockingWait(impl.init(store));
  async::blockingWait(impl.set("a", "1").task());
  EXPECT_EQ(onDisk(path, "failing", "a"), "1");
  // The file loses its table under the running cacher.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "DROP TABLE entries", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  auto failed = impl.set("b", "2");
  async::blockingWait(failed.task());  // completes; the error stays inside
  EXPECT_FALSE(impl.diskUsable());
  EXPECT_EQ(impl.get("b"), "2");
  EXPECT_TRUE(impl.set("c", "3").isCompleted());  // memory only: nothing to wait for
  EXPECT_EQ(impl.get("c"), "3");
  EXPECT_EQ(impl.get("a"), "1");
  EXPECT_EQ(impl.get("missing"), std::nullopt);
}

TEST_F(CacherTest, ADamagedCacheFileIsMadeAgain) {
  {
    QFile f(cacheFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, 'x'));
  }
  auto c = make<QString, QString>("damaged", 10);
  EXPECT_TRUE(c.impl().diskUsable());
  EXPECT_EQ((*core::AppStorage::instance().cacheStore())->recoveries(), 1);
  async::blockingWait(c.set("a", "1"));
  EXPECT_EQ(onDisk(cacheFile(), "damaged", "a"), "1");
}

TEST_F(CacherTest, ABoxThatWillNotOpenEvenAfterDeletionLeavesAMemoryCacher) {
  auto store = openStore(_dir.file("own.db"));
  store->close();
  InMemoryCacherImpl<QString, QString> impl("closed", 10);
  async::blockingWait(impl.init(store));
  EXPECT_FALSE(impl.diskUsable());
  EXPECT_TRUE(impl.set("a", "1").isCompleted());
  EXPECT_EQ(impl.get("a"), "1");
}

TEST_F(CacherTest, ACacheFileThatWillNotOpenLeavesAMemoryCacher) {
  ASSERT_TRUE(QDir().mkpath(cacheFile()));  // a folder where the file should be
  auto c = make<QString, QString>("nofile", 10);
  EXPECT_FALSE(c.impl().diskUsable());
  async::blockingWait(c.set("a", "1"));
  EXPECT_EQ(c.get("a"), "1");
}

TEST_F(CacherTest, OneCacherPerNameAndTypesMustMatch) {
  auto first = make<QString, QString>("one", 10);
  auto again = make<QString, QString>("one", 99);
  EXPECT_TRUE(first.sameAs(again));
  EXPECT_EQ(again.impl().capacity(), 10);
  auto other = async::blockingWait(Cacher<QString, int>::getInstance("one", 10));
  ASSERT_FALSE(other.ok());
  EXPECT_EQ(other.error().code, CacherError::Code::TypeMismatch);
  auto otherKey = async::blockingWait(Cacher<qint64, QString>::getInstance("one", 10));
  EXPECT_FALSE(otherKey.ok());
}

TEST_F(CacherTest, StartUpTrimsTheBoxToTheDiskLimitSmallestKeysFirst) {
  const QString path = _dir.file("own.db");
  {
    auto store = openStore(path);
    auto box = store->box("trim");
    for (const char* k : {"k1", "k2", "k3", "k4", "k5"}) {
      ASSERT_TRUE(box->put(k, QStringLiteral("v")).ok());
    }
  }
  InMemoryCacherImpl<QString, QString> impl("trim", 10, {.diskLimit = 2, .trimChunk = 2});
  async::blockingWait(impl.init(openStore(path)));
  async::blockingWait(impl.disk().trimmed().task());
  auto store = openStore(path);
  auto keys = store->box("trim")->keys();
  ASSERT_TRUE(keys.ok());
  EXPECT_EQ(*keys, (std::vector<storage::Key>{"k4", "k5"}));
  EXPECT_TRUE(impl.diskUsable());
}

}  // namespace
}  // namespace qorvi::cacher
