// App's entry for the start-up benchmark, loaded by a real `qorvi`: the main
// window starts as usual while every step's time is taken; at the first frame
// painted after the window shows, one JSON line on stdout gives the time from
// the entry to that frame and each step's time, then the process quits.
// With QORVI_BENCH_OPEN_WINDOW set the main window instead opens the
// settings window that many milliseconds after its first frame, as its
// side-bar entry does, and says when on the monotonic clock; the sub-window
// (this library again) says when it painted its first frame shown.
// With QORVI_BENCH_SIGN_IN set to a mobile number the main window signs that
// user in with the simulator's code, remembers the login and quits once the
// credentials are stored. With QORVI_BENCH_SHELL set a start that restores a
// remembered login runs on past its first frame (the signing-in page) until
// the signed-in shell has painted its first frame, and says when.
#include "app/root/window/app_main.h"
#include "app/core/engine_host.h"
#include "app/root/startup/main.h"
#include "app/root/startup/init_app.h"
#include "json/json.h"
#include "plugin_host/engine_abi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QEvent>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <map>

#include "app/module/main/pages/desktop_main_layout/window_kinds/settings_window.h"
#include "app/providers/credential_store.h"
#include "app/providers/user_manager.h"
#include "async/spawn.h"
#include "storage/preferences.h"
#include "process_figures.h"

namespace {

using namespace qorvi;
using bench_startup::monotonicMs;
using bench_startup::pssKb;

QElapsedTimer& sinceEntry() {
  static QElapsedTimer timer;
  return timer;
}

struct StepTimes {
  std::map<int, qint64> begun;  // ns since entry
  std::map<int, qint64> took;   // ns
};

StepTimes& times() {
  static StepTimes t;
  return t;
}

int openWindowAfterMs() { return qEnvironmentVariableIntValue("QORVI_BENCH_OPEN_WINDOW"); }
QString signInMobile() { return qEnvironmentVariable("QORVI_BENCH_SIGN_IN"); }
bool waitForShell() { return qEnvironmentVariableIsSet("QORVI_BENCH_SHELL"); }

// The simulator's users all take this code.
constexpr char kSimulatorSmsCode[] = "246810";

void printLine(const Json& out) {
  std::puts(json::dump(out).c_str());
  std::fflush(stdout);
}

// The sub-window's first paint with its window shown.
class SubWindowFrame final : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !_done && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window()->isVisible()) {
      _done = true;
      printLine(Json{{"subWindowFrameAtMs", monotonicMs()}});
      // Once the window has settled.
      QTimer::singleShot(1500, qApp, [] { printLine(Json{{"subWindowPssKb", pssKb(QStringLiteral("self"))}}); });
    }
    return false;
  }

private:
  bool _done = false;
};

// The first paint of the shown root ends the run.
class FirstFrame final : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !_done) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->window()->isVisible()) {
        _done = true;
        const double frameMs = static_cast<double>(sinceEntry().nsecsElapsed()) / 1e6;
        // After this paint's own handling.
        QTimer::singleShot(0, qApp, [frameMs] { finish(frameMs); });
      }
    }
    return false;
  }

private:
  static void finish(double frameMs) {
    Json steps = Json::object();
    for (const auto& [number, ns] : times().took) steps[std::to_string(number)] = static_cast<double>(ns) / 1e6;
    printLine(Json{{"firstFrameMs", frameMs}, {"firstFrameAtMs", monotonicMs()}, {"steps", steps}});
    if (!signInMobile().isEmpty()) {
      async::spawn(signIn());
      return;
    }
    if (waitForShell()) {
      watchShell();
      return;
    }
    if (openWindowAfterMs() <= 0) {
      QCoreApplication::exit(0);
      return;
    }
    QTimer::singleShot(openWindowAfterMs(), qApp, [] {
      // The bench reads the main window's children while nothing else moves.
      printLine(Json{{"mainPssKb", pssKb(QStringLiteral("self"))}});
      QTimer::singleShot(500, qApp, [] {
        printLine(Json{{"openedAtMs", monotonicMs()}});
        async::spawn(module::main::SettingsWindow::show(1));
      });
    });
  }
  static QCoro::Task<void> signIn() {
    providers::UserManager& users = providers::UserManager::shared();
    const auto answer = co_await users.login(signInMobile(), QString::fromLatin1(kSimulatorSmsCode), 1);
    bool remembered = false;
    if (answer.isSuccess()) {
      if (const auto prefs = providers::CredentialStore::shared().preferences()) {
        remembered = prefs->setBool(QString::fromLatin1(providers::CredentialStore::kAutoLoginKey), true).ok();
      }
      co_await providers::CredentialStore::shared().settled();
    }
    printLine(Json{{"signedIn", answer.isSuccess() && remembered},
                   {"signInError", answer.isFailure() ? answer.failure().toString().toStdString() : std::string()}});
    QCoreApplication::exit(0);
  }

  static void watchShell();
  bool _done = false;
};

// The signed-in root's first paint with its window shown.
class ShellFrame final : public QObject {
public:
  ShellFrame(QWidget* shell, double signedInMs) : _shell(shell), _signedInMs(signedInMs) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || _done || !watched->isWidgetType() || _shell.isNull()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window()->isVisible() && (widget == _shell || _shell->isAncestorOf(widget))) {
      _done = true;
      const double signedInMs = _signedInMs;
      // Once the whole frame this paint belongs to is done.
      QTimer::singleShot(0, qApp, [signedInMs] {
        const double shellMs = static_cast<double>(sinceEntry().nsecsElapsed()) / 1e6;
        printLine(Json{{"shellFrameMs", shellMs}, {"signedInMs", signedInMs}});
        QCoreApplication::exit(0);
      });
    }
    return false;
  }

private:
  QPointer<QWidget> _shell;
  double _signedInMs;
  bool _done = false;
};

void FirstFrame::watchShell() {
  auto* timer = new QTimer(qApp);
  timer->setInterval(1);
  QObject::connect(timer, &QTimer::timeout, timer, [timer] {
    QWidget* view = core::EngineHost::instance().view();
    auto* root = view ? view->findChild<AppMain*>() : nullptr;
    if (root == nullptr || root->showsSignedOutPage() || root->currentRoot() == nullptr) return;
    timer->stop();
    // The first of the new root's widgets to paint gives the frame.
    auto* frame = new ShellFrame(root->currentRoot(), static_cast<double>(sinceEntry().nsecsElapsed()) / 1e6);
    frame->setParent(qApp);
    qApp->installEventFilter(frame);
  });
  timer->start();
}

void watchFirstFrame() {
  auto* timer = new QTimer(qApp);
  timer->setInterval(1);
  QObject::connect(timer, &QTimer::timeout, timer, [timer] {
    QWidget* view = core::EngineHost::instance().view();
    auto* root = view ? view->findChild<AppMain*>() : nullptr;
    if (root == nullptr) return;
    timer->stop();
    root->installEventFilter(new FirstFrame());
  });
  timer->start();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  sinceEntry().start();
  core::EngineHost::attach(host);
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromUtf8(argv[i]);
  if (!isSubWindowEntry(arguments)) {
    startup::setStartupProbe([](const startup::StartupStep& step, startup::StepEvent event) {
      const qint64 now = sinceEntry().nsecsElapsed();
      if (event == startup::StepEvent::begin) {
        times().begun[step.number] = now;
      } else {
        times().took[step.number] = now - times().begun[step.number];
      }
    });
    watchFirstFrame();
  } else if (openWindowAfterMs() > 0) {
    qApp->installEventFilter(new SubWindowFrame());
  }
  qorvi::main(arguments);
  return 0;
}
