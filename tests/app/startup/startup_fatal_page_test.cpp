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

class StartupFatalPage : public testing::TestWithParam<Spoiled> {};

TEST_P(StartupFatalPage, TheWindowStillShowsWithTheFatalPageAndItsButtonQuits) {
  sim::Simulator simulator;
  ASSERT_TRUE(simulator.start()) << simulator.errorString().toStdString();
  test::TempDir home;
  const QString settings = home.file(QStringLiteral("qorvi-settings.json"));
  QString error;
  ASSERT_TRUE(simulator.writeLocalSettings(settings, &error)) << error.toStdString();
  const QString data = home.file(QStringLiteral("data"));
  ASSERT_TRUE(QDir().mkpath(data));
  ASSERT_TRUE(GetParam().prepare(data));
  const QString runtime = home.file(QStringLiteral("runtime"));
  ASSERT_TRUE(QDir().mkpath(runtime));
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home.path());
  env.insert(QStringLiteral("XDG_DATA_HOME"), data);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.file(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home.file(QStringLiteral("cache")));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  env.insert(QStringLiteral("QORVI_SETTINGS"), settings);
  env.insert(QStringLiteral("QORVI_APP_LIBRARY"), test::builtFile(QStringLiteral(QORVI_FATAL_PROBE_LIBRARY)));
  env.insert(QStringLiteral("QORVI_PROBE_QUIT_AFTER_MS"), QString::number(GetParam().quitAfterMs));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/qorvi-test-bus"));
  env.insert(QStringLiteral("QORVI_SECURE_NO_SERVICE"), QStringLiteral("1"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::SeparateChannels);
  child.start(test::builtFile(QStringLiteral(QORVI_BINARY)), {});
  ASSERT_TRUE(child.waitForStarted(10000));
  const bool ended = child.waitForFinished(90000);
  if (!ended) child.kill(), child.waitForFinished(5000);
  QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray out = child.readAllStandardOutput();
  const QByteArray err = child.readAllStandardError();
  ASSERT_TRUE(ended) << "the window never showed a page; stderr:\n" << err.toStdString();

  Json state;
  for (const QByteArray& line : out.split('\n')) {
    if (line.startsWith('{')) state = json::parse(line).value_or(Json());
  }
  ASSERT_TRUE(state.is_object()) << "stdout:\n" << out.toStdString();
  if (GetParam().failedStep == 0) {
    // A sound start: the probe quits (with 3) as soon as the root shows.
    EXPECT_EQ(state.value("fatal", true), false) << "stdout:\n" << out.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << "crashed at exit; stderr:\n" << err.toStdString();
    EXPECT_EQ(child.exitCode(), 3) << "stderr:\n" << err.toStdString();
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
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << "crashed at exit; stderr:\n" << err.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << "the quit button did not end the application";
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
