#include "statistic/statistics_manager.h"

#include "app_core/log/qorv_log.h"
#include "app_lifecycle/app_lifecycle.h"
#include "clock/fake_clock.h"
#include "compression/gzip.h"
#include "error_guard/error_guard.h"
#include "simulator/simulator_fixture.h"
#include "storage/store.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace qorvi;
using namespace qorvi::statistic;
using qorvi::test::waitUntil;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

// A record whose stored text is exactly `chars` characters long.
Json sized(int n, qint64 chars) {
  Json r = {{"n", n}, {"pad", ""}};
  const qint64 overhead = static_cast<qint64>(r.dump().size());
  r["pad"] = std::string(static_cast<std::size_t>(std::max<qint64>(0, chars - overhead)), 'x');
  return r;
}

class StatisticsManagerTest : public sim::SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    ASSERT_TRUE(folder.isValid());
    app_core::Logger& logger = app_core::QORVLog::logger();
    logger.setFilter([](app_core::LogLevel) { return true; });
    logger.setOutput([this](app_core::LogLevel, const QString& line) { console << line; });
    ErrorGuard::instance().setReporter([this](const ErrorReport&) { ++guardReports; });
    configure(folder.path(), milliseconds(10000));
  }
  void TearDown() override {
    StatisticsManager::shutdown();
    StatisticsManager::setEnvironment({});
    ErrorGuard::instance().setReporter({});
    app_core::QORVLog::logger().reset();
    SimulatorFixture::TearDown();
  }

  void configure(const QString& storage, milliseconds timeout) {
    StatisticsManager::setEnvironment({storage, {sim->caCertificate()}, timeout, &clock});
  }
  QString url() const {
    QUrl u = sim->baseUrl(sim::Service::web);
    u.setPath(QStringLiteral("/pclogs"));
    return u.toString();
  }
  StatisticsManager& start(bool withKey = true) {
    StatisticsInitOptions options;
    if (withKey) {
      options.signKey = sim->secrets().statisticsKey;
    }
    StatisticsManager& m = StatisticsManager::init(true, QStringLiteral("test"), url(), options);
    settle(m);
    return m;
  }
  // Waits until the store has made every step and no upload is in flight.
  void settle(StatisticsManager& m) {
    bool idle = false;
    for (int round = 0; round < 3; ++round) {  // an upload's delete is a further store step
      ASSERT_TRUE(waitUntil([&] { return !m.batchInFlight(); }, 15000));
      idle = false;
      m.whenStoreIdle([&] { idle = true; });
      ASSERT_TRUE(waitUntil([&] { return idle; }, 15000));
    }
  }
  void tick(StatisticsManager& m) {
    clock.advance(StatisticsManager::kBatchPeriod);
    settle(m);
  }
  qint64 stored(const StatisticsManager& m) const {
    storage::Store::Options o;
    o.verifyOnOpen = false;
    auto store = storage::Store::open(m.storePath(), o);
    if (!store.ok()) return -1;
    auto box = (*store)->box(m.boxName());
    return box.ok() ? box->count().valueOr(qint64(-1)) : -1;
  }
  // The "n" of every record each kept upload carried.
  std::vector<std::vector<int>> carried() const {
    std::vector<std::vector<int>> out;
    for (const auto& b : sim->statisticsBatches()) {
      std::vector<int> ns;
      if (b.payload && b.payload->is_array()) {
        for (const auto& r : *b.payload) ns.push_back(r.value("n", -1));
      } else if (b.payload) {
        ns.push_back(b.payload->value("n", -1));
      }
      out.push_back(ns);
    }
    return out;
  }
  int linesStartingWith(const QString& prefix) const {
    return static_cast<int>(std::count_if(console.begin(), console.end(), [&](const QString& l) {
      return l.section(u' ', 1).startsWith(prefix);
    }));
  }

  QTemporaryDir folder;
  clock::FakeClock clock;
  QStringList console;
  int guardReports = 0;
};

TEST_F(StatisticsManagerTest, BatchesAreCutByCountAndCharactersOldestFirst) {
  struct Case {
    const char* name;
    std::vector<qint64> sizes;
    std::vector<std::size_t> batches;
  };
  const std::vector<Case> cases = {
      {"passes the limit only after the second", {300000, 150000, 10}, {2, 1}},
      {"one record over the limit goes alone", {400100, 10}, {1, 1}},
      {"at most 300 records", std::vector<qint64>(301, 40), {300, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    configure(dir.path(), milliseconds(10000));
    sim->clearRequests();
    StatisticsManager& m = start();
    for (std::size_t i = 0; i < c.sizes.size(); ++i) m.report(sized(static_cast<int>(i), c.sizes[i]));
    settle(m);
    for (std::size_t t = 0; t < c.batches.size(); ++t) tick(m);
    tick(m);  // the store is empty now: nothing more is sent
    const auto got = carried();
    ASSERT_EQ(got.size(), c.batches.size());
    int next = 0;
    for (std::size_t b = 0; b < got.size(); ++b) {
      EXPECT_EQ(got[b].size(), c.batches[b]);
      for (int n : got[b]) EXPECT_EQ(n, next++);  // oldest first, each once
      EXPECT_TRUE(sim->statisticsBatches()[static_cast<qsizetype>(b)].payload->is_array());
    }
    EXPECT_EQ(stored(m), 0);
    EXPECT_EQ(linesStartingWith(QStringLiteral("日志批量上传: ")), static_cast<int>(c.batches.size()));
    console.clear();
    StatisticsManager::shutdown();
  }
}

TEST_F(StatisticsManagerTest, AFullStoreDropsItsOldest300BeforeAdding) {
  {
    auto store = storage::Store::open(QDir(folder.path()).filePath(QLatin1String(StatisticsManager::kStoreFileName)));
    ASSERT_TRUE(store.ok());
    auto box = (*store)->box(QStringLiteral("statistics.test"));
    ASSERT_TRUE(box.ok());
    ASSERT_TRUE((*store)->transaction([&] {
      for (int i = 0; i < 5000; ++i) (void)box->add(storage::Value::fromString(QString::fromStdString(sized(i, 30).dump())));
    }).ok());
  }
  sim->scriptStatisticsOutcome(sim::HttpReply::raw(503));  // the first batch fails: nothing leaves the store
  StatisticsManager& m = start();
  m.report(sized(5000, 30));
  settle(m);
  EXPECT_EQ(stored(m), 4701);
  sim->clearRequests();
  tick(m);
  ASSERT_FALSE(carried().empty());
  EXPECT_EQ(carried()[0].front(), 300);  // 0 to 299 went first
}

TEST_F(StatisticsManagerTest, SignaturesAndPriorities) {
  StatisticsManager& m = start();
  m.report(sized(1, 50));
  settle(m);
  tick(m);
  ASSERT_EQ(sim->statisticsBatches().size(), 1);
  EXPECT_TRUE(sim->statisticsBatches()[0].signatureValid);
  EXPECT_EQ(sim->statisticsBatches()[0].status, 200);

  // An urgent record that succeeds leaves alone, as one object.
  sim->clearRequests();
  m.report(sized(2, 50), StatisticPriority::immediately);
  ASSERT_TRUE(waitUntil([&] { return sim->statisticsBatches().size() == 1; }));
  settle(m);
  EXPECT_TRUE(sim->statisticsBatches()[0].payload->is_object());
  EXPECT_EQ(stored(m), 0);

  // One that fails is stored and leaves inside the next batch.
  sim->clearRequests();
  sim->scriptStatisticsOutcome(sim::HttpReply::raw(503));
  m.report(sized(3, 50), StatisticPriority::immediately);
  ASSERT_TRUE(waitUntil([&] { return sim->statisticsBatches().size() == 1; }));
  ASSERT_TRUE(waitUntil([&] { return stored(m) == 1; }));
  tick(m);
  ASSERT_EQ(carried().size(), 2);
  EXPECT_TRUE(sim->statisticsBatches()[1].payload->is_array());
  EXPECT_EQ(carried()[1], std::vector<int>{3});
  EXPECT_EQ(stored(m), 0);
}

TEST_F(StatisticsManagerTest, WithoutAKeyNoSignatureHeaderIsSent) {
  StatisticsManager& m = start(false);
  EXPECT_EQ(linesStartingWith(QStringLiteral("statistics: no signing key")), 1);
  m.report(sized(1, 50));
  tick(m);
  ASSERT_EQ(sim->statisticsBatches().size(), 1);
  const auto& headers = sim->statisticsBatches()[0].headers;
  EXPECT_TRUE(std::none_of(headers.begin(), headers.end(), [](const auto& h) {
    return h.first.compare("X-Hub-Signature-256", Qt::CaseInsensitive) == 0;
  }));
  // The simulator wants a signature, so the records stay.
  EXPECT_EQ(stored(m), 1);
  for (const QString& line : console) EXPECT_FALSE(line.contains(sim->secrets().statisticsKey));
}

TEST_F(StatisticsManagerTest, OneBatchInFlightAndATimedOutUploadIsSentAgain) {
  configure(folder.path(), milliseconds(1500));
  StatisticsManager& m = start();
  m.report(sized(1, 50));
  m.report(sized(2, 50));
  settle(m);
  sim::HttpReply held;
  held.action = sim::HttpReply::Action::silent;
  sim->scriptStatisticsOutcome(held);
  clock.advance(StatisticsManager::kBatchPeriod);
  ASSERT_TRUE(waitUntil([&] { return sim->statisticsBatches().size() == 1; }));
  EXPECT_TRUE(m.batchInFlight());
  // A tick and a resume while it is held send nothing more.
  clock.advance(StatisticsManager::kBatchPeriod);
  app_lifecycle::AppLifecycle::shared().setState(app_lifecycle::AppLifecycleState::resumed);
  QTest::qWait(200);
  EXPECT_EQ(sim->statisticsBatches().size(), 1);
  // The time-out fails it; the records stay for the next tick.
  settle(m);
  EXPECT_EQ(linesStartingWith(QStringLiteral("日志批量上传失败！")), 1);
  EXPECT_EQ(stored(m), 2);
  tick(m);
  const auto got = carried();
  ASSERT_EQ(got.size(), 2);
  EXPECT_EQ(got[0], (std::vector<int>{1, 2}));
  EXPECT_EQ(got[1], (std::vector<int>{1, 2}));
  EXPECT_EQ(stored(m), 0);
}

TEST_F(StatisticsManagerTest, FailuresGoToTheConsoleOnly) {
  // A refused upload.
  StatisticsManager& m = start();
  sim->scriptStatisticsOutcome(sim::HttpReply::raw(500));
  m.report(sized(1, 50));
  tick(m);
  EXPECT_EQ(linesStartingWith(QStringLiteral("日志批量上传失败！")), 1);
  EXPECT_EQ(stored(m), 1);
  // A store that cannot be written: the folder is a file.
  QFile blocker(folder.filePath(QStringLiteral("not-a-folder")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  configure(blocker.fileName(), milliseconds(10000));
  StatisticsManager& broken = start();
  broken.report(sized(2, 50));
  broken.report(sized(3, 50), StatisticPriority::immediately);
  tick(broken);
  settle(broken);
  EXPECT_GE(linesStartingWith(QStringLiteral("statistics: a record could not be stored")), 1);
  EXPECT_GE(linesStartingWith(QStringLiteral("statistics: the store cannot be read")), 1);
  // The urgent record still went out on its own.
  ASSERT_TRUE(waitUntil([&] { return sim->statisticsBatches().size() == 2; }));
  EXPECT_EQ(carried().back(), std::vector<int>{3});
  EXPECT_EQ(guardReports, 0);
}

TEST_F(StatisticsManagerTest, APoisonRecordIsDeletedAndTheBatchGoesWithoutIt) {
  {
    auto store = storage::Store::open(QDir(folder.path()).filePath(QLatin1String(StatisticsManager::kStoreFileName)));
    ASSERT_TRUE(store.ok());
    auto box = (*store)->box(QStringLiteral("statistics.test"));
    ASSERT_TRUE(box->add(storage::Value::fromString(QStringLiteral("{not json"))).ok());
    ASSERT_TRUE(box->add(storage::Value::fromString(QStringLiteral("[1]"))).ok());
    ASSERT_TRUE(box->add(storage::Value::fromString(QString::fromStdString(sized(7, 30).dump()))).ok());
  }
  StatisticsManager& m = start();
  ASSERT_EQ(carried().size(), 1);
  EXPECT_EQ(carried()[0], std::vector<int>{7});
  EXPECT_EQ(linesStartingWith(QStringLiteral("statistics: a stored record is not a JSON object")), 2);
  EXPECT_EQ(stored(m), 0);
}

TEST_F(StatisticsManagerTest, ADisabledManagerOnlyWritesToTheConsole) {
  StatisticsManager& m = StatisticsManager::init(false, QString(), QString());
  m.addInterceptor(nullptr);
  m.report(sized(1, 20));
  m.report(sized(2, 20), StatisticPriority::immediately);
  clock.advance(StatisticsManager::kBatchPeriod * 2);
  app_lifecycle::AppLifecycle::shared().setState(app_lifecycle::AppLifecycleState::resumed);
  QTest::qWait(100);
  ASSERT_EQ(console.size(), 2);
  EXPECT_TRUE(console[0].contains(QStringLiteral("\"n\":1")));
  EXPECT_TRUE(console[1].contains(QStringLiteral("StatisticPriority.immediately")));
  EXPECT_FALSE(m.timerActive());
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
  EXPECT_TRUE(sim->statisticsBatches().isEmpty());
}

TEST_F(StatisticsManagerTest, InterceptorsDropRecordsSilently) {
  struct DropOdd : StatisticInterceptor {
    bool isReport(const Json& r) override { return r.value("n", 0) % 2 == 0; }
  };
  StatisticsManager& m = start();
  auto interceptor = std::make_shared<DropOdd>();
  m.addInterceptor(interceptor);
  m.addInterceptor(interceptor);
  for (int i = 0; i < 4; ++i) m.report(sized(i, 30));
  tick(m);
  ASSERT_EQ(carried().size(), 1);
  EXPECT_EQ(carried()[0], (std::vector<int>{0, 2}));
}

TEST_F(StatisticsManagerTest, PausingStopsTheTimerAndResumingUploadsAndRestartsTheCycle) {
  auto& lifecycle = app_lifecycle::AppLifecycle::shared();
  StatisticsManager& m = start();
  EXPECT_TRUE(m.timerActive());
  lifecycle.setState(app_lifecycle::AppLifecycleState::paused);
  EXPECT_FALSE(m.timerActive());
  m.report(sized(1, 30));
  settle(m);
  clock.advance(StatisticsManager::kBatchPeriod * 3);
  settle(m);
  EXPECT_TRUE(sim->statisticsBatches().isEmpty());

  clock.advance(seconds(10));  // the new cycle counts from the resume
  lifecycle.setState(app_lifecycle::AppLifecycleState::resumed);
  settle(m);
  ASSERT_EQ(carried().size(), 1);
  EXPECT_TRUE(m.timerActive());
  m.report(sized(2, 30));
  settle(m);
  clock.advance(seconds(29));
  settle(m);
  EXPECT_EQ(carried().size(), 1);
  clock.advance(seconds(1));
  settle(m);
  ASSERT_EQ(carried().size(), 2);
  EXPECT_EQ(carried()[1], std::vector<int>{2});

  for (auto s : {app_lifecycle::AppLifecycleState::inactive, app_lifecycle::AppLifecycleState::hidden,
                 app_lifecycle::AppLifecycleState::detached}) {
    lifecycle.setState(s);
    EXPECT_TRUE(m.timerActive());
  }
}

TEST_F(StatisticsManagerTest, ADamagedStoreFileIsMadeAgainAndKeepsWhatCannotBeSent) {
  const QString path = QDir(folder.path()).filePath(QLatin1String(StatisticsManager::kStoreFileName));
  {
    QFile junk(path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    QByteArray bytes(20000, '\0');
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
    junk.write(bytes);
  }
  StatisticsManager& m = start();
  ASSERT_EQ(m.storePath(), path);
  EXPECT_EQ(linesStartingWith(QStringLiteral("statistics: the store file was damaged and is made again: ") + path), 1);
  // An urgent record the collector refuses is kept for the next batch.
  sim->scriptStatisticsOutcome(sim::HttpReply::raw(500));
  m.report(sized(1, 40), StatisticPriority::immediately);
  ASSERT_TRUE(waitUntil([&] { return stored(m) == 1; }, 15000));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(StatisticsManagerTest, TheStoreFileIsOwnerOnly) {
  ::umask(022);
  StatisticsManager& m = start();
  m.report(sized(1, 30));
  settle(m);
  for (const QString& path : {m.storePath(), m.storePath() + QStringLiteral("-wal")}) {
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    EXPECT_EQ(st.st_mode & 0777, 0600u) << path.toStdString();
  }
}

TEST(AppLifecycle, MapsApplicationStates) {
  using app_lifecycle::AppLifecycleState;
  EXPECT_EQ(app_lifecycle::fromApplicationState(Qt::ApplicationActive), AppLifecycleState::resumed);
  EXPECT_EQ(app_lifecycle::fromApplicationState(Qt::ApplicationInactive), AppLifecycleState::inactive);
  EXPECT_EQ(app_lifecycle::fromApplicationState(Qt::ApplicationHidden), AppLifecycleState::hidden);
  EXPECT_EQ(app_lifecycle::fromApplicationState(Qt::ApplicationSuspended), AppLifecycleState::paused);
}

}  // namespace
