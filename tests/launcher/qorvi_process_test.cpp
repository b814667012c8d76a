// The real terminal under an X server: the signed-out main window appears at
// its size, closing hides it while the process runs on, a second start brings
// it back and exits, and SIGTERM quits.
#include "support/test_support.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using qorvi::test::TempDir;
using qorvi::test::waitUntil;

QString run(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  p.waitForFinished(5000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Visible top-level windows of the terminal.
QStringList visibleWindows() {
  return run({"search", "--onlyvisible", "--class", "qorvi"}).split('\n', Qt::SkipEmptyParts);
}

QSize windowSize(const QString& id) {
  const QString out = run({"getwindowgeometry", id});
  QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(out);
  return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

// What a window manager sends when the user clicks a window's close button.
void requestClose(const QString& id) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = static_cast<Window>(id.toULong());
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XFlush(display);
  XCloseDisplay(display);
}

class QorviProcessTest : public testing::Test {
protected:
  void SetUp() override {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), _runtime.path());
    env.insert(QStringLiteral("HOME"), _home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
    _env = env;
  }

  void TearDown() override {
    if (_first.state() != QProcess::NotRunning) {
      _first.kill();
      _first.waitForFinished(5000);
    }
  }

  void start(QProcess& p) {
    p.setProcessEnvironment(_env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(qorvi::test::builtFile(QStringLiteral(QORVI_BINARY)), {});
    ASSERT_TRUE(p.waitForStarted(5000));
  }

  TempDir _runtime;
  TempDir _home;
  QProcessEnvironment _env;
  QProcess _first;
};

TEST_F(QorviProcessTest, MainWindowLifecycle) {
  start(_first);
  ASSERT_TRUE(waitUntil([] { return visibleWindows().size() == 1; }, 30000)) << "the main window never showed";
  const QString id = visibleWindows().first();
  EXPECT_EQ(windowSize(id), QSize(704, 428));

  requestClose(id);
  ASSERT_TRUE(waitUntil([] { return visibleWindows().isEmpty(); }, 10000)) << "closing did not hide";
  EXPECT_EQ(_first.state(), QProcess::Running);

  QProcess second;
  start(second);
  ASSERT_TRUE(second.waitForFinished(15000));
  EXPECT_EQ(second.exitCode(), 0);
  ASSERT_TRUE(waitUntil([] { return visibleWindows().size() == 1; }, 10000)) << "re-open did not bring it back";
  EXPECT_EQ(visibleWindows().first(), id) << "a new window was made instead of the same one";

  _first.terminate();
  ASSERT_TRUE(_first.waitForFinished(15000));
  EXPECT_EQ(_first.exitStatus(), QProcess::NormalExit);
}

}  // namespace
