// The real terminal under an X server: the signed-out main window appears at
// its size, closing hides it while the process runs on, a second start brings
// it back and exits, and SIGTERM quits. A window process that has shown no
// web page maps no GL driver.
#include "support/test_support.h"

#include <QDir>
#include <QFile>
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

// The GL driver and its shader compiler among a process's mappings.
QStringList glDriverMappings(qint64 pid) {
  QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
  if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(maps unreadable)")};
  QStringList found;
  static const QRegularExpression driver(QStringLiteral("(/dri/[^/\\s]+_dri\\.so|libLLVM[^/\\s]*\\.so)"));
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const QRegularExpressionMatch m = driver.match(QString::fromUtf8(line));
    if (m.hasMatch() && !found.contains(m.captured(1))) found << m.captured(1);
  }
  return found;
}

// The `qorvi multi_window` children of `pid`.
QList<qint64> subWindowProcesses(qint64 pid) {
  QList<qint64> out;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool number = false;
    const qint64 child = entry.toLongLong(&number);
    if (!number) continue;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(child));
    if (!stat.open(QIODevice::ReadOnly) || !cmdline.open(QIODevice::ReadOnly)) continue;
    const QByteArray fields = stat.readAll();
    const QList<QByteArray> rest = fields.mid(fields.lastIndexOf(')') + 2).split(' ');
    if (rest.size() < 2 || rest[1].toLongLong() != pid) continue;
    const QList<QByteArray> args = cmdline.readAll().split('\0');
    if (args.size() > 1 && args[1] == "multi_window") out << child;
  }
  return out;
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

// The signed-out window shows no page, nor does the spare sub-window process:
// neither has a GL context, so neither maps the driver (tens of MB each).
TEST_F(QorviProcessTest, WindowsWithoutAPageMapNoGlDriver) {
  _env.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
  _env.remove(QStringLiteral("QORVI_NO_SPARE_WINDOW"));
  start(_first);
  ASSERT_TRUE(waitUntil([] { return visibleWindows().size() == 1; }, 30000)) << "the main window never showed";
  EXPECT_EQ(glDriverMappings(_first.processId()).join(QLatin1Char(' ')).toStdString(), "");
  QList<qint64> spare;
  ASSERT_TRUE(waitUntil([&] { return !(spare = subWindowProcesses(_first.processId())).isEmpty(); }, 30000))
      << "no spare sub-window process started";
  // Until the spare has loaded what it preloads, its mappings are not final.
  ASSERT_TRUE(waitUntil([&] {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(spare.first()));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libApp.so");
  }, 30000)) << "the spare never loaded App";
  EXPECT_EQ(glDriverMappings(spare.first()).join(QLatin1Char(' ')).toStdString(), "");
  EXPECT_EQ(glDriverMappings(_first.processId()).join(QLatin1Char(' ')).toStdString(), "");
}

}  // namespace
