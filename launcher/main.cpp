// The terminal's process entry.
#include "launcher/app_delegate.h"
#include "launcher/launcher.h"
#include "launcher/plugins/cef_initial.h"
#include "launcher/single_instance.h"

#include <QApplication>

int main(int argc, char** argv) {
  using namespace qorvi::launcher;
  // 1. The bridge version the browser runtime announces.
  const QString jsBridgeVersion = QString::fromLatin1(kJsBridgeVersion);
  // 2. The application delegate.
  AppDelegate delegate;
  // Taken before the application object strips its own options from argv.
  ProcessArguments original(argc, argv);
  // 3. The application object, from the browser runtime.
  QApplication* app = CefInitial::application(argc, argv);
  if (app == nullptr) {
    return 1;
  }
  // A second start of the terminal only re-opens the first one's window.
  if (!isSubWindowInvocation(argc, argv) && SingleInstance::forward(QStringLiteral("reopen"))) {
    return 0;
  }
  // 4. The browser runtime, with the process's arguments unchanged.
  CefInitial::runCef(original.argc(), original.argv(), jsBridgeVersion);
  // 5-6. The delegate takes over and the run loop starts.
  app->setQuitOnLastWindowClosed(AppDelegate::applicationShouldTerminateAfterLastWindowClosed());
  if (isSubWindowInvocation(argc, argv)) {
    return runSubWindowProcess(argc, argv);
  }
  return runMainWindowProcess(delegate);
}
