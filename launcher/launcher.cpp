#include "launcher/launcher.h"

#include "launcher/app_delegate.h"
#include "launcher/main_window.h"
#include "launcher/engine_view.h"
#include "launcher/generated_plugin_registrant.h"
#include "launcher/plugins/multi_window_plugin.h"
#include "launcher/single_instance.h"
#include "launcher/sub_window.h"
#include "launcher/unix_signals.h"
#include "window_channel/window_endpoint.h"

#include <QApplication>
#include <QThreadPool>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace qorvi::launcher {

ProcessArguments::ProcessArguments(int argc, const char* const* argv) {
  _values.reserve(static_cast<size_t>(argc));
  for (int i = 0; i < argc; ++i) {
    _values.emplace_back(argv[i]);
  }
  _pointers.reserve(_values.size() + 1);
  for (std::string& value : _values) {
    _pointers.push_back(value.data());
  }
  _pointers.push_back(nullptr);
}

namespace {

// The application object is never deleted, so Qt never waits for its global
// thread pool: work still running there at exit (a CA read, an image encoded)
// races the libraries' static clean-up, and its idle threads end while the
// pool itself is destroyed. They end here, once the loop is over, for a
// bounded time: a job stuck in a system call never holds quit.
constexpr int kPooledWorkWaitMs = 3000;

int endPooledWork(int code) {
  if (!QThreadPool::globalInstance()->waitForDone(kPooledWorkWaitMs)) {
    std::fprintf(stderr, "qorvi: pooled work still running at quit, not waited for\n");
  }
  return code;
}

}  // namespace

bool isSubWindowInvocation(int argc, char** argv) {
  return argc >= 2 && std::strcmp(argv[1], "multi_window") == 0;
}

int runMainWindowProcess(AppDelegate& delegate) {
  SingleInstance instance;
  if (!instance.listen()) {
    // Another start won the race to become the running instance.
    return SingleInstance::forward(QStringLiteral("reopen")) ? 0 : 1;
  }
  UnixSignals termination;
  QObject::connect(&termination, &UnixSignals::terminationRequested, qApp, &QCoreApplication::quit);

  // The "interface file": one main window, created hidden.
  MainWindow window;
  delegate.setMainWindow(&window);
  window.awakeFromNib();
  // Without App nothing would ever show the window: rather than run on
  // unseen, holding the instance socket, the process says why and ends.
  QObject::connect(window.viewController(), &EngineView::engineFailed, qApp, [](const QString& message) {
    std::fprintf(stderr, "qorvi: %s\n", qPrintable(message));
    QCoreApplication::exit(kExitAppNotStarted);
  });

  QObject::connect(&instance, &SingleInstance::reopenRequested, &delegate,
                   [&delegate] { delegate.applicationShouldHandleReopen(false); });
  QObject::connect(&instance, &SingleInstance::quitRequested, qApp, &QCoreApplication::quit);
  return endPooledWork(QApplication::exec());
}

int runSubWindowProcess(int /*argc*/, char** /*argv*/) {
  // The window's id and description come over the inherited channel only.
  std::unique_ptr<wc::WindowEndpoint> endpoint = wc::WindowEndpoint::fromEnvironment();
  if (!endpoint) {
    std::fputs("qorvi: multi_window is started by the terminal itself\n", stderr);
    return 2;
  }
  if (endpoint->isSpare()) {
    // Started ahead of need: what every window pays before it knows what
    // it is, it pays while nobody waits.
    EngineView::preloadApp();
  }
  if (!endpoint->waitForDescription(15000)) {
    if (endpoint->isSpare() && !endpoint->isConnected()) {
      // The main window ended before it needed this one.
      return 0;
    }
    std::fputs("qorvi: the main window sent no window description\n", stderr);
    return 3;
  }
  const qint64 id = endpoint->windowId();
  UnixSignals termination;
  QObject::connect(&termination, &UnixSignals::terminationRequested, qApp, &QCoreApplication::quit);
  QObject::connect(endpoint.get(), &wc::WindowEndpoint::hubGone, qApp, &QCoreApplication::quit);

  SubWindow window;
  EngineView* view = window.viewController();
  std::shared_ptr<void> channel = MultiWindowPlugin::registerForSubWindow(view->messenger().pluginSide(), *endpoint,
                                                                          &window);
  // The window-created hook: this engine's plug-ins, the browser bound to the id.
  if (MultiWindowPlugin::WindowCreatedHook created = MultiWindowPlugin::windowCreatedHook()) {
    created(view->registry(), id);
  } else {
    RegisterSubWindowPlugins(view->registry(), id);
  }
  QObject::connect(endpoint.get(), &wc::WindowEndpoint::controlRequested, &window,
                   [&window](const Json& op) { MultiWindowPlugin::applyWindowOperation(&window, op); });
  QObject::connect(&window, &SubWindow::visibilityChanged, endpoint.get(),
                   [&endpoint](bool visible) { endpoint->reportVisibility(visible); });
  QObject::connect(&window, &SubWindow::closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  // Operations queued by the hub reach the window once App has set it up.
  QObject::connect(view, &EngineView::engineStarted, endpoint.get(), [&endpoint] { endpoint->markReady(); });
  // Without App the window would never be shown nor answer: end, so that the
  // hub reports the window gone and its callers get an answer.
  QObject::connect(view, &EngineView::engineFailed, qApp, [](const QString& message) {
    std::fprintf(stderr, "qorvi: %s\n", qPrintable(message));
    QCoreApplication::exit(kExitAppNotStarted);
  });

  view->startEngine({QStringLiteral("multi_window"), QString::number(id), json::toQString(endpoint->description())});
  const int code = endPooledWork(QApplication::exec());
  // The window-destroyed hook, on a window that ends in order; the main
  // process runs it too when it sees the window go, crash included.
  if (MultiWindowPlugin::WindowDestroyedHook destroyed = MultiWindowPlugin::windowDestroyedHook()) {
    destroyed(id);
  } else {
    UnregisterSubWindowPlugins(id);
  }
  endpoint->flush(1000);
  channel.reset();
  return code;
}

}  // namespace qorvi::launcher
