// The real terminal's start-up, offscreen: the browser runtime gets the
// process's arguments as given, and an App library that cannot be loaded ends
// the process with a message instead of leaving it running without a window.
#include "support/test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using qorvi::test::TempDir;

class QorviStartTest : public testing::Test {
protected:
  void SetUp() override {
    _env = QProcessEnvironment::systemEnvironment();
    _env.insert(QStringLiteral("XDG_RUNTIME_DIR"), _runtime.path());
    _env.insert(QStringLiteral("HOME"), _home.path());
    _env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    _env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    _env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
  }

  // Runs the terminal to its end; false when it is still running after `timeoutMs`.
  bool run(QProcess& p, const QStringList& args, int timeoutMs = 30000) {
    p.setProcessEnvironment(_env);
    p.start(qorvi::test::builtFile(QStringLiteral(QORVI_BINARY)), args);
    if (!p.waitForStarted(5000)) {
      return false;
    }
    if (!p.waitForFinished(timeoutMs)) {
      p.kill();
      p.waitForFinished(5000);
      return false;
    }
    return true;
  }

  [[nodiscard]] QString instanceSocket() const { return _runtime.file(QStringLiteral("qorvi/instance")); }

  TempDir _runtime;
  TempDir _home;
  QProcessEnvironment _env;
};

TEST_F(QorviStartTest, BrowserRuntimeGetsTheArgumentsQtTakesForItself) {
  _env.insert(QStringLiteral("QORVI_APP_LIBRARY"), qorvi::test::builtFile(QStringLiteral(QORVI_PROBE_APP_LIBRARY)));
  const QStringList args = {"-platform", "offscreen", "-style", "fusion", "-reverse", "--extra", "其他"};
  QProcess p;
  ASSERT_TRUE(run(p, args)) << "the terminal did not end";
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const QByteArray line = p.readAllStandardOutput().trimmed().split('\n').last();
  std::vector<std::string> seen;
  for (const QJsonValue& a : QJsonDocument::fromJson(line).array()) {
    seen.push_back(a.toString().toStdString());
  }
  std::vector<std::string> expected{qorvi::test::builtFile(QStringLiteral(QORVI_BINARY)).toStdString()};
  for (const QString& a : args) {
    expected.push_back(a.toStdString());
  }
  EXPECT_EQ(seen, expected);
}

TEST_F(QorviStartTest, MissingAppLibraryEndsTheProcessWithAMessage) {
  _env.insert(QStringLiteral("QORVI_APP_LIBRARY"), _home.file(QStringLiteral("missing/libApp.so")));
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    QProcess p;
    ASSERT_TRUE(run(p, {})) << "the terminal kept running without App";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(p.exitCode(), 0);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("missing/libApp.so"))) << err.toStdString();
    // The next start becomes the terminal itself instead of handing its
    // request to a process that has gone.
    EXPECT_FALSE(QFile::exists(instanceSocket()));
  }
}

}  // namespace
