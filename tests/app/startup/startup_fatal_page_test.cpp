// The real `qorvi` with a spoiled data folder: an awaited step fails (the
// key-value store, or the global cache), and the window still shows at its
// signed-out size and title with the fatal page; its "退出" ends the process
// cleanly, however soon it is pressed.
#include "simulator/simulator.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

#include "json/json.h"
#include "support/real_qorvi.h"

namespace {

using namespace qorvi;

// How the data folder is spoiled, and the step that then stops start-up.
struct Spoiled {
  const char* name;
  int failedStep;
  // When "退出" is pressed after the page shows: quitting while the earlier
  // steps' requests are still on the wire must end the process cleanly.
  int quitAfterMs;
  // Prepares `data` (the XDG data folder) before the start.
  std::function<bool(const QString& data)> prepare;
};

// The store opens but the global cache's database cannot: a folder stands
// where its file goes.
bool globalCacheInTheWay(const QString& data) {
  return QDir().mkpath(data + QStringLiteral("/qorvi/qorvi/user_data.db/in_the_way"));
}

// One start of the real `qorvi` over `home` (its data folder `data`): what the
// window showed, as the probe's JSON line tells it, and how the process ended.
struct Started {
  bool ended = false;
  Json state;
  QProcess::ExitStatus status = QProcess::NormalExit;
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

Started startQorvi(const test::TempDir& home, const QString& data, const QString& settings, int quitAfterMs) {
  QProcess child;
  QProcessEnvironment env =
      test::realQorviEnvironment(home, data, settings, test::builtFile(QStringLiteral(QORVI_FATAL_PROBE_LIBRARY)));
  env.insert(QStringLiteral("QORVI_PROBE_QUIT_AFTER_MS"), QString::number(quitAfterMs));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::SeparateChannels);
  child.start(test::builtFile(QStringLiteral(QORVI_BINARY)), {});
  Started started;
  if (!child.waitForStarted(10000)) return started;
  started.ended = child.waitForFinished(90000);
  if (!started.ended) child.kill(), child.waitForFinished(5000);
  QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  started.out = child.readAllStandardOutput();
  started.err = child.readAllStandardError();
  started.status = child.exitStatus();
  started.exitCode = child.exitCode();
  for (const QByteArray& line : started.out.split('\n')) {
    if (line.startsWith('{')) started.state = json::parse(line).value_or(Json());
  }
  return started;
}

QString readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class StartupFatalPage : public testing::TestWithParam<Spoiled> {};

TEST_P(StartupFatalPage, TheWindowStillShowsWithTheFatalPageAndItsButtonQuits) {
  test::RealQorviHome setup;
  ASSERT_EQ(setup.start(), QString());
  const QString& data = setup.data;
  ASSERT_TRUE(GetParam().prepare(data));

  const Started run = startQorvi(setup.home, data, setup.settings, GetParam().quitAfterMs);
  ASSERT_TRUE(run.ended) << "the window never showed a page; stderr:\n" << run.err.toStdString();
  const Json& state = run.state;
  ASSERT_TRUE(state.is_object()) << "stdout:\n" << run.out.toStdString();
  if (GetParam().failedStep == 0) {
    // A sound start: the probe quits (with 3) as soon as the root shows.
    EXPECT_EQ(state.value("fatal", true), false) << "stdout:\n" << run.out.toStdString();
    EXPECT_EQ(run.status, QProcess::NormalExit) << "crashed at exit; stderr:\n" << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 3) << "stderr:\n" << run.err.toStdString();
    return;
  }
  ASSERT_EQ(state.value("fatal", false), true) << "the window showed its normal root";
  EXPECT_EQ(state["failedStep"], GetParam().failedStep);
  EXPECT_EQ(state["width"], 704);
  EXPECT_EQ(state["height"], 428);
  EXPECT_EQ(state["title"], "宏川证券国际");
  EXPECT_EQ(state["message"], "系统异常，请重试。");
  EXPECT_EQ(state["quit"], "退出");
  EXPECT_EQ(state["pageVisible"], true);
  EXPECT_EQ(state["initAppRuns"], 1);
  EXPECT_EQ(run.status, QProcess::NormalExit) << "crashed at exit; stderr:\n" << run.err.toStdString();
  EXPECT_EQ(run.exitCode, 0) << "the quit button did not end the application";
  // Where the data folder takes it, the stopped step and its cause are left behind.
  if (GetParam().failedStep == 11) {
    const QString log = readAll(data + QStringLiteral("/qorvi/qorvi/startup.log"));
    EXPECT_TRUE(log.contains(QStringLiteral("start-up stopped at step 11 (global cache): "))) << log.toStdString();
  }
}

// A preferences or user-data file of random bytes: kept aside, made afresh,
// and the terminal starts as usual, now and the next time.
TEST(StartupDamagedStore, ADamagedFileIsKeptAsideAndTheWindowStartsAsUsual) {
  sim::Simulator simulator;
  ASSERT_TRUE(simulator.start()) << simulator.errorString().toStdString();
  for (const char* file : {"preferences.db", "user_data.db"}) {
    SCOPED_TRACE(file);
    test::TempDir home;
    const QString settings = home.file(QStringLiteral("qorvi-settings.json"));
    ASSERT_TRUE(simulator.writeLocalSettings(settings));
    const QString data = home.file(QStringLiteral("data"));
    const QString folder = data + QStringLiteral("/qorvi/qorvi");
    ASSERT_TRUE(QDir().mkpath(folder));
    QByteArray noise(64 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919 + 13) % 251);
    QFile damaged(folder + u'/' + QLatin1String(file));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(noise);
    damaged.close();

    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE(start);
      const Started run = startQorvi(home, data, settings, 0);
      ASSERT_TRUE(run.ended) << "stderr:\n" << run.err.toStdString();
      EXPECT_EQ(run.state.value("fatal", true), false) << "stdout:\n" << run.out.toStdString();
      EXPECT_EQ(run.exitCode, 3) << "stderr:\n" << run.err.toStdString();
    }
    // The damaged bytes are kept once, beside the fresh file.
    const QStringList kept =
        QDir(folder).entryList({QLatin1String(file) + QStringLiteral(".damaged-*")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1) << QDir(folder).entryList().join(u' ').toStdString();
    QFile aside(folder + u'/' + kept.first());
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), noise);
    const QString log = readAll(folder + QStringLiteral("/startup.log"));
    EXPECT_TRUE(log.contains(QLatin1String(file) + QStringLiteral(" did not open as a database"))) << log.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Spoiled, StartupFatalPage,
    testing::Values(
        // The key-value store cannot be made: where its folder goes is a
        // plain file (root writes through read-only modes; others also meet
        // a read-only parent).
        Spoiled{"UnwritableDataFolder", 10, 0,
                [](const QString& data) {
                  QFile blocker(data + QStringLiteral("/qorvi"));
                  if (!blocker.open(QIODevice::WriteOnly)) return false;
                  blocker.close();
                  return QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner);
                }},
        Spoiled{"GlobalCacheUnopenable", 11, 0, globalCacheInTheWay},
        Spoiled{"GlobalCacheUnopenableQuitAfter100ms", 11, 100, globalCacheInTheWay},
        Spoiled{"GlobalCacheUnopenableQuitAfter200ms", 11, 200, globalCacheInTheWay},
        // Nothing spoiled: quitting at the normal root's first frame is clean too.
        Spoiled{"NothingSpoiledQuitAtFirstFrame", 0, 0, [](const QString&) { return true; }}),
    [](const testing::TestParamInfo<Spoiled>& info) { return std::string(info.param.name); });

}  // namespace
