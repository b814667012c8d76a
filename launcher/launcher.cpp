#include "launcher/launcher.h"

#include "launcher/app_delegate.h"
#include "launcher/main_window.h"
#include "launcher/single_instance.h"
#include "launcher/unix_signals.h"

#include <QApplication>
#include <cstring>

namespace qorvi::launcher {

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

  QObject::connect(&instance, &SingleInstance::reopenRequested, &delegate,
                   [&delegate] { delegate.applicationShouldHandleReopen(false); });
  QObject::connect(&instance, &SingleInstance::quitRequested, qApp, &QCoreApplication::quit);
  return QApplication::exec();
}

}  // namespace qorvi::launcher
