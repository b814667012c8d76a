#include "storage/preferences.h"

#include "support/store_write_lock.h"
#include "support/test_support.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

using namespace qorvi::storage;
using qorvi::Json;

namespace {

Preferences::Options fastPolling() {
  Preferences::Options o;
  o.pollIntervalMs = 20;
  return o;
}

class PreferencesTest : public ::testing::Test {
protected:
  void SetUp() override {
    path = dir.file(QStringLiteral("prefs.db"));
    auto p = Preferences::open(path, fastPolling());
    ASSERT_TRUE(p.ok()) << p.error().toString().toStdString();
    prefs = *p;
  }

  std::shared_ptr<Preferences> openAnother() {
    auto p = Preferences::open(path, fastPolling());
    EXPECT_TRUE(p.ok());
    return p.ok() ? *p : nullptr;
  }

  // Runs the helper process to completion.
  static int runChild(const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(qorvi::test::builtFile(QStringLiteral(QORVI_STORAGE_CHILD)), args);
    if (!p.waitForFinished(30000)) {
      p.kill();
      p.waitForFinished();
      return -1;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }

  qorvi::test::TempDir dir;
  QString path;
  std::shared_ptr<Preferences> prefs;
};

}  // namespace

TEST_F(PreferencesTest, TypedValuesRoundTripAndOtherTypesReadAbsent) {
  ASSERT_TRUE(prefs->setString(QStringLiteral("s"), QString::fromUtf8("繁體")).ok());
  ASSERT_TRUE(prefs->setBool(QStringLiteral("b"), true).ok());
  ASSERT_TRUE(prefs->setInt(QStringLiteral("i"), -42).ok());
  ASSERT_TRUE(prefs->setDouble(QStringLiteral("d"), 2.5).ok());
  ASSERT_TRUE(prefs->setStringList(QStringLiteral("l"), {QStringLiteral("a"), QStringLiteral("b")}).ok());
  ASSERT_TRUE(prefs->setJson(QStringLiteral("j"), Json::parse(R"({"b":1,"a":[2.0]})")).ok());

  EXPECT_EQ(prefs->getString(QStringLiteral("s")), QString::fromUtf8("繁體"));
  EXPECT_EQ(prefs->getBool(QStringLiteral("b")), true);
  EXPECT_EQ(prefs->getInt(QStringLiteral("i")), -42);
  EXPECT_EQ(prefs->getDouble(QStringLiteral("d")), 2.5);
  EXPECT_EQ(prefs->getStringList(QStringLiteral("l")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_EQ(qorvi::json::dump(*prefs->getJson(QStringLiteral("j"))), R"({"b":1,"a":[2.0]})");

  EXPECT_FALSE(prefs->getInt(QStringLiteral("s")));
  EXPECT_FALSE(prefs->getString(QStringLiteral("b")));
  EXPECT_FALSE(prefs->getBool(QStringLiteral("absent")));
  EXPECT_EQ(prefs->keys(), (QStringList{"b", "d", "i", "j", "l", "s"}));

  ASSERT_TRUE(prefs->remove(QStringLiteral("s")).ok());
  EXPECT_FALSE(prefs->containsKey(QStringLiteral("s")));
  EXPECT_TRUE(prefs->containsKey(QStringLiteral("b")));
  EXPECT_FALSE(prefs->setString(QString(), QStringLiteral("x")).ok());

  // Everything survives reopening.
  prefs.reset();
  auto again = openAnother();
  EXPECT_EQ(again->getInt(QStringLiteral("i")), -42);
  ASSERT_TRUE(again->clear().ok());
  EXPECT_TRUE(again->keys().isEmpty());
}

TEST_F(PreferencesTest, RemoveByPrefixTakesThePrefixLiterally) {
  const QStringList keys = {
      "biometric_account_1001", "biometric_account_", "biometricXaccount_1001", "biometric_accountX1001",
      "BIOMETRIC_ACCOUNT_1002", "biometric_next_time_login_1001", "a%b_1", "aXXb_1", "a\\b", "a\\\\b", "ab"};
  struct Case {
    QString prefix;
    QStringList removed;
  };
  const std::vector<Case> cases = {
      {"biometric_account_", {"biometric_account_1001", "biometric_account_"}},
      {"a%b", {"a%b_1"}},
      {"a\\", {"a\\b", "a\\\\b"}},
      {"a\\\\", {"a\\\\b"}},
      {"_", {}},
      {"%", {}},
      {"no such prefix", {}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(prefs->clear().ok());
    for (const QString& k : keys) {
      ASSERT_TRUE(prefs->setBool(k, true).ok());
    }
    Result<qint64> n = prefs->removeByPrefix(c.prefix);
    ASSERT_TRUE(n.ok()) << c.prefix.toStdString();
    EXPECT_EQ(*n, c.removed.size()) << c.prefix.toStdString();
    for (const QString& k : keys) {
      EXPECT_EQ(prefs->containsKey(k), !c.removed.contains(k)) << c.prefix.toStdString() << " / " << k.toStdString();
    }
  }
  // An empty prefix would match everything: refused, nothing removed.
  EXPECT_EQ(prefs->removeByPrefix(QString()).error().code, Error::Code::InvalidArgument);
  EXPECT_EQ(prefs->keys().size(), keys.size());
}

TEST_F(PreferencesTest, WatchReportsChangesAndRemovalUntilCancelled) {
  std::vector<Json> seen;
  ASSERT_TRUE(prefs->setString(QStringLiteral("theme"), QStringLiteral("white")).ok());
  auto sub = prefs->watch(QStringLiteral("theme")).listen([&](const Json& v) { seen.push_back(v); });
  EXPECT_TRUE(seen.empty());  // no replay of the current value

  ASSERT_TRUE(prefs->setString(QStringLiteral("theme"), QStringLiteral("dark")).ok());
  ASSERT_TRUE(prefs->setString(QStringLiteral("theme"), QStringLiteral("dark")).ok());  // unchanged: quiet
  ASSERT_TRUE(prefs->setString(QStringLiteral("other"), QStringLiteral("x")).ok());
  ASSERT_TRUE(prefs->remove(QStringLiteral("theme")).ok());
  ASSERT_TRUE(prefs->setStringList(QStringLiteral("theme"), {QStringLiteral("a")}).ok());
  ASSERT_TRUE(prefs->removeByPrefix(QStringLiteral("th")).ok());
  EXPECT_EQ(seen, (std::vector<Json>{"dark", nullptr, Json::array({"a"}), nullptr}));

  sub.cancel();
  ASSERT_TRUE(prefs->setString(QStringLiteral("theme"), QStringLiteral("white")).ok());
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(PreferencesTest, AnotherConnectionsWritesAreReadFreshAndWatched) {
  auto other = openAnother();
  ASSERT_TRUE(prefs->setInt(QStringLiteral("n"), 1).ok());
  EXPECT_EQ(other->getInt(QStringLiteral("n")), 1);

  std::vector<Json> seen;
  auto sub = other->watch(QStringLiteral("n")).listen([&](const Json& v) { seen.push_back(v); });
  ASSERT_TRUE(prefs->setInt(QStringLiteral("n"), 2).ok());
  EXPECT_EQ(other->getInt(QStringLiteral("n")), 2);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !seen.empty(); }));
  EXPECT_EQ(seen, std::vector<Json>{2});
}

TEST_F(PreferencesTest, AnotherProcessSeesAndWatchesWrites) {
  // Written by another process: read at once, and the watcher fires.
  ASSERT_TRUE(prefs->setString(QStringLiteral("k"), QStringLiteral("v0")).ok());
  std::vector<Json> seen;
  auto sub = prefs->watch(QStringLiteral("k")).listen([&](const Json& v) { seen.push_back(v); });
  ASSERT_EQ(runChild({QStringLiteral("pref-set"), path, QStringLiteral("k"), QStringLiteral("v1")}), 0);
  EXPECT_EQ(prefs->getString(QStringLiteral("k")), QStringLiteral("v1"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !seen.empty(); }));
  EXPECT_EQ(seen, std::vector<Json>{"v1"});

  // Written here: the other process's watcher fires.
  QProcess watcher;
  watcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  watcher.start(qorvi::test::builtFile(QStringLiteral(QORVI_STORAGE_CHILD)),
                {QStringLiteral("pref-watch"), path, QStringLiteral("k")});
  QByteArray out;
  const auto has = [&](const QByteArray& line) {
    out += watcher.readAllStandardOutput();
    return out.split('\n').contains(line);
  };
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return has("ready"); }, 30000));
  ASSERT_TRUE(prefs->setString(QStringLiteral("k"), QStringLiteral("v2")).ok());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return has("\"v2\""); }, 30000));
  ASSERT_TRUE(prefs->remove(QStringLiteral("k")).ok());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return has("null"); }, 30000));
  watcher.closeWriteChannel();
  EXPECT_TRUE(watcher.waitForFinished(10000));
}

// An idle watcher does no work on a clock: the file's change tells of
// another process's write, however long the fall-back poll would wait.
TEST_F(PreferencesTest, AnotherProcessesWritesAreToldByTheFileWithoutPolling) {
  Preferences::Options hourly;
  hourly.pollIntervalMs = 3600 * 1000;
  const QString fresh = dir.file(QStringLiteral("watched.db"));
  auto opened = Preferences::open(fresh, hourly);
  ASSERT_TRUE(opened.ok());
  std::shared_ptr<Preferences> watched = *opened;
  std::vector<Json> seen;
  auto sub = watched->watch(QStringLiteral("k")).listen([&](const Json& v) { seen.push_back(v); });
  for (const char* value : {"v1", "v2", "v3"}) {
    ASSERT_EQ(runChild({QStringLiteral("pref-set"), fresh, QStringLiteral("k"), QString::fromLatin1(value)}), 0);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return !seen.empty() && seen.back() == Json(value); }, 5000)) << value;
  }
  EXPECT_EQ(seen, (std::vector<Json>{"v1", "v2", "v3"}));
}

TEST_F(PreferencesTest, QueuedWritesNeverWaitOnABusyFileAndLandInOrder) {
  const QString k = QStringLiteral("k");
  auto other = openAnother();
  {
    qorvi::test::StoreWriteLock lock(path);
    for (const char* v : {"1", "2", "3"}) prefs->setStringLater(k, QString::fromLatin1(v));
    prefs->setBoolLater(QStringLiteral("b"), true);
    EXPECT_TRUE(lock.held()) << "a queued write waited for the file";
    // Read back at once here; not yet in the file.
    EXPECT_EQ(prefs->getString(k), QStringLiteral("3"));
    EXPECT_TRUE(prefs->containsKey(QStringLiteral("b")));
    EXPECT_EQ(other->getString(k), std::nullopt);
  }
  prefs->flush();
  EXPECT_EQ(other->getString(k), QStringLiteral("3"));
  EXPECT_EQ(other->getBool(QStringLiteral("b")), true);

  // A later direct write is not undone by an earlier queued one.
  prefs->setStringLater(k, QStringLiteral("queued"));
  ASSERT_TRUE(prefs->setString(k, QStringLiteral("direct")).ok());
  prefs->flush();
  EXPECT_EQ(other->getString(k), QStringLiteral("direct"));

  // What is still queued when the store goes is written, not dropped: the
  // file stays busy while the store is let go.
  {
    qorvi::test::StoreWriteLock lock(path);
    prefs->setStringLater(k, QStringLiteral("last"));
    std::thread releaser([&lock] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      lock.release();
    });
    prefs.reset();
    releaser.join();
  }
  EXPECT_EQ(other->getString(k), QStringLiteral("last"));
}

TEST_F(PreferencesTest, QueuedWriteLandsAtProcessExit) {
  ASSERT_EQ(runChild({QStringLiteral("pref-set-later"), path, QStringLiteral("k"), QStringLiteral("v")}), 0);
  EXPECT_EQ(prefs->getString(QStringLiteral("k")), QStringLiteral("v"));
}
// Every window's process opens the one preferences file and writes to it. A
// crowd of them opens while another connection is in the middle of a write
// (when the file exists), then all write at once: no open and no write fails.
class PreferencesCrowd : public ::testing::TestWithParam<bool> {};

TEST_P(PreferencesCrowd, SixteenProcessesOpenAndWriteTogether) {
  const bool existing = GetParam();
  qorvi::test::TempDir dir;
  const QString path = dir.file(QStringLiteral("prefs.db"));
  sqlite3* writer = nullptr;
  if (existing) {
    auto p = Preferences::open(path);
    ASSERT_TRUE(p.ok());
    ASSERT_TRUE((*p)->setString(QStringLiteral("seed"), QStringLiteral("v")).ok());
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  const auto finishWrite = [&writer] {
    if (writer != nullptr) {
      sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_close(writer);
      writer = nullptr;
    }
  };
  const auto finishOnFailure = qScopeGuard(finishWrite);

  constexpr int kProcesses = 16;
  constexpr int kWrites = 25;
  std::vector<std::unique_ptr<QProcess>> crowd;
  for (int i = 0; i < kProcesses; ++i) {
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(qorvi::test::builtFile(QStringLiteral(QORVI_STORAGE_CHILD)),
             {QStringLiteral("pref-crowd"), path, QStringLiteral("k%1").arg(i), QString::number(kWrites)});
    crowd.push_back(std::move(p));
  }
  // Each step answers with a line, or the process ends with its error.
  const auto step = [&crowd](const QByteArray& command, const QByteArray& answer) {
    for (auto& p : crowd) {
      if (!command.isEmpty()) {
        p->write(command + '\n');
      }
    }
    for (size_t i = 0; i < crowd.size(); ++i) {
      QProcess& p = *crowd[i];
      EXPECT_TRUE(qorvi::test::waitUntil([&p] { return p.canReadLine() || p.state() == QProcess::NotRunning; }, 30000));
      EXPECT_EQ(p.readLine().trimmed().toStdString(), answer.toStdString())
          << "process " << i << " exit code " << p.exitCode();
    }
  };
  step({}, "ready");
  step("open", "opened");
  finishWrite();
  for (auto& p : crowd) {
    p->write("write\n");
  }
  for (int i = 0; i < kProcesses; ++i) {
    SCOPED_TRACE(i);
    QProcess& p = *crowd[size_t(i)];
    ASSERT_TRUE(p.state() == QProcess::NotRunning || p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
  }
  auto p = Preferences::open(path);
  ASSERT_TRUE(p.ok());
  for (int i = 0; i < kProcesses; ++i) {
    EXPECT_EQ((*p)->getInt(QStringLiteral("k%1").arg(i)), kWrites) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(File, PreferencesCrowd, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Existing" : "New"; });

TEST(Preferences, DamagedFileIsReportedNotWiped) {
  qorvi::test::TempDir dir;
  const QString path = dir.file(QStringLiteral("prefs.db"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const QByteArray junk = QByteArray("not a database at all").repeated(300);
  f.write(junk);
  f.close();
  auto p = Preferences::open(path);
  ASSERT_FALSE(p.ok());
  EXPECT_EQ(p.error().code, Error::Code::Corrupt);
  QFile r(path);
  ASSERT_TRUE(r.open(QIODevice::ReadOnly));
  EXPECT_EQ(r.readAll(), junk);
}
