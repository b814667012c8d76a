// Signing in with the keyboard in a real `qorvi` process on an X server (this
// test runs under Xvfb): the broker is the simulator in this process, the
// secure store a private keyring on a private session bus. Keys are real
// presses through xdotool; the window's size and limits are asked of the X
// server, what was sent of the simulator.
#include "simulator/captcha_book.h"
#include "simulator/simulator.h"
#include "simulator/sms_book.h"
#include "simulator/user_book.h"
#include "support/private_keyring.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace qorvi;
using test::haveXdotool;
using test::haveXwininfo;
using test::waitUntil;
using test::xdotool;

constexpr int kStartTimeoutMs = 60000;
const QString kMobile = QStringLiteral("86-13800000042");

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(10000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QSize xSize(const QString& window) {
  const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
  const auto w = QRegularExpression(QStringLiteral("Width: (\\d+)")).match(info);
  const auto h = QRegularExpression(QStringLiteral("Height: (\\d+)")).match(info);
  return (w.hasMatch() && h.hasMatch()) ? QSize(w.captured(1).toInt(), h.captured(1).toInt()) : QSize();
}

// The window's size limits as the X server holds them: {minimum, maximum}.
std::pair<QSize, QSize> xLimits(const QString& window) {
  const QString hints = run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("WM_NORMAL_HINTS")});
  const auto size = [&](const char* what) {
    const auto m = QRegularExpression(QString::fromLatin1(what) + QStringLiteral(" size: (\\d+) by (\\d+)")).match(hints);
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
  };
  return {size("minimum"), size("maximum")};
}

class LoginX11Test : public testing::Test {
protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!haveXdotool() || !haveXwininfo() || !test::haveTool("xprop")) {
      GTEST_SKIP() << "needs xdotool, xwininfo and xprop";
    }
    if (!test::haveTool("dbus-daemon") || !test::haveTool("gnome-keyring-daemon")) {
      GTEST_SKIP() << "needs dbus-daemon and gnome-keyring-daemon for the secure store";
    }
    ASSERT_TRUE(_keyring.start()) << "the private keyring did not start";
    ASSERT_TRUE(_sim.start()) << _sim.errorString().toStdString();
    _users = std::make_unique<sim::UserBook>(_sim);
    _users->addUser(kMobile, QStringLiteral("u42"), 42, {});
    const QString settings = _sim.stateDir() + QStringLiteral("/qorvi-settings.json");
    QString error;
    ASSERT_TRUE(_sim.writeLocalSettings(settings, &error)) << error.toStdString();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), _home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), _home.file(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), _home.file(QStringLiteral("config")));
    // A runtime folder of its own: the one-terminal-per-user socket lives
    // there, and a terminal running elsewhere on this machine (another
    // test's, or the user's) would take this start as its second one.
    const QString runtime = _home.file(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("QORVI_SETTINGS"), settings);
    env.remove(QStringLiteral("QORVI_SECURE_NO_SERVICE"));
    env.remove(QStringLiteral("QORVI_APP_LIBRARY"));
    _app.setProcessEnvironment(env);
    _app.setProcessChannelMode(QProcess::ForwardedChannels);
    _app.start(test::builtFile(QStringLiteral(QORVI_BINARY)), {});
    ASSERT_TRUE(_app.waitForStarted(10000)) << _app.errorString().toStdString();

    // The main window: the one of this process that is shown.
    const QString pid = QString::number(_app.processId());
    QStringList seen;
    ASSERT_TRUE(waitUntil(
        [&] {
          const QStringList found = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                                     QStringLiteral("--pid"), pid})
                                        .split(u'\n', Qt::SkipEmptyParts);
          seen.clear();
          for (const QString& w : found) {
            const QSize size = xSize(w);
            seen << QStringLiteral("%1 %2x%3").arg(w).arg(size.width()).arg(size.height());
            if (size == QSize(704, 428)) _window = w;
          }
          return !_window.isEmpty() || _app.state() == QProcess::NotRunning;
        },
        kStartTimeoutMs))
        << "no 704 x 428 window of the app was shown; shown: " << seen.join(u", ").toStdString();
    ASSERT_FALSE(_window.isEmpty()) << "the app ended with " << _app.exitCode();
  }

  void TearDown() override {
    if (_app.state() != QProcess::NotRunning) {
      _app.terminate();
      if (!_app.waitForFinished(10000)) {
        _app.kill();
        _app.waitForFinished(5000);
      }
    }
    _keyring.stop();
  }

  bool key(const QString& keys) {
    return xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), _window}) &&
           xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} +
                   keys.split(u' ', Qt::SkipEmptyParts));
  }
  bool type(const QString& text) {
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
  }
  qsizetype sent(const char* path) { return _sim.requests(QString::fromLatin1(path)).size(); }
  std::string lastBody(const char* path) {
    const QList<sim::RecordedRequest> asked = _sim.requests(QString::fromLatin1(path));
    return asked.isEmpty() ? std::string() : asked.last().body.toStdString();
  }
  std::string paths() {
    QStringList all;
    for (const sim::RecordedRequest& r : _sim.requests()) all << r.path;
    return all.join(u' ').toStdString();
  }

  test::PrivateKeyring _keyring;
  test::TempDir _home;
  sim::Simulator _sim;
  std::unique_ptr<sim::UserBook> _users;
  QProcess _app;
  QString _window;
};

TEST_F(LoginX11Test, KeyboardSignInOpensTheResizableShellAndASignOutComesBackToAFreshCode) {
  // The QR panel asks for its first code.
  ASSERT_TRUE(waitUntil([&] { return sent("/user/login/qr/content") >= 1; }, kStartTimeoutMs));
  const auto [loggedOutMin, loggedOutMax] = xLimits(_window);
  EXPECT_EQ(loggedOutMin, QSize(704, 428));
  EXPECT_EQ(loggedOutMax, QSize(704, 428));

  // The folded corner switches to the SMS form.
  ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), _window}));
  ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), _window, QStringLiteral("684"),
                       QStringLiteral("20"), QStringLiteral("click"), QStringLiteral("1")}));
  QThread::msleep(500);

  // 1 the number, 2 the send button.
  ASSERT_TRUE(key(QStringLiteral("Tab")));
  ASSERT_TRUE(type(QStringLiteral("13800000042")));
  ASSERT_TRUE(key(QStringLiteral("Tab")));
  ASSERT_TRUE(key(QStringLiteral("Return")));
  ASSERT_TRUE(waitUntil([&] { return !_sim.captchas().lastCode().isEmpty(); }, 15000))
      << "no picture captcha was asked for";
  // Keys typed before the picture's field has the focus are lost, and
  // nothing outside the process tells when it has: a code the server
  // refused brings a new picture, which is answered again as a user would.
  for (int attempt = 0; attempt < 3 && _sim.sms().lastCode(kMobile).isEmpty(); ++attempt) {
    const QString code = _sim.captchas().lastCode();
    QThread::msleep(1500);
    ASSERT_TRUE(type(code));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil([&] { return !_sim.sms().lastCode(kMobile).isEmpty() || _sim.captchas().lastCode() != code; },
                          15000))
        << "neither an SMS code nor a new picture: " << paths();
  }
  ASSERT_FALSE(_sim.sms().lastCode(kMobile).isEmpty())
      << "no SMS code was sent: " << paths() << " asked " << lastBody("/message/sendSmsCaptcha/v1");

  // 3 the code field takes the focus; 4 auto-login, 5 the agreement, 6 the
  // button, held down. The focus moves once the send's answer is shown: a
  // loaded machine takes its time.
  QThread::msleep(1500);
  ASSERT_TRUE(type(_sim.sms().lastCode(kMobile)));
  ASSERT_TRUE(key(QStringLiteral("Tab Tab Return Tab")));
  ASSERT_TRUE(xdotool({QStringLiteral("keydown"), QStringLiteral("Return")}));
  QThread::msleep(1500);
  ASSERT_TRUE(xdotool({QStringLiteral("keyup"), QStringLiteral("Return")}));

  ASSERT_TRUE(waitUntil([&] { return xSize(_window) == QSize(1440, 860); }, 20000))
      << "the signed-in layout never came: " << xSize(_window).width() << "x" << xSize(_window).height();
  EXPECT_EQ(sent("/user/signUpIn/v1"), 1);
  const auto [loggedInMin, loggedInMax] = xLimits(_window);
  EXPECT_EQ(loggedInMin, QSize(1350, 832));
  EXPECT_GT(loggedInMax.width(), 1440) << "the signed-in window is not resizable";

  // The session ends at the server: the next request signs out, back to the
  // fixed login window with a new code.
  const qsizetype codes = sent("/user/login/qr/content");
  _users->expireSession(kMobile);
  ASSERT_TRUE(waitUntil([&] { return xSize(_window) == QSize(704, 428); }, 60000))
      << "the window never went back to the login size";
  EXPECT_EQ(xLimits(_window).second, QSize(704, 428));
  EXPECT_TRUE(waitUntil([&] { return sent("/user/login/qr/content") > codes; }, 15000)) << "no new QR code";
}

}  // namespace
