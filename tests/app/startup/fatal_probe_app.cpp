// App's entry for the start-up tests run as a real `qorvi`: the main window
// starts as usual; once the window shows, one JSON line on stdout tells what
// it shows, then the fatal page's "退出" is pressed after
// QORVI_PROBE_QUIT_AFTER_MS (default at once; the process should end with 0,
// whatever earlier steps still have on the wire). A window that shows the root instead ends the process with 3.
#include "app/root/window/app_main.h"
#include "app/core/engine_host.h"
#include "app/root/startup/main.h"
#include "app/root/startup/fatal_page.h"
#include "app/root/startup/init_app.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/text/text_common.h"
#include "json/json.h"
#include "plugin_host/engine_abi.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <cstdio>

namespace {

using namespace qorvi;

int quitAfterMs() {
  return qEnvironmentVariableIntValue("QORVI_PROBE_QUIT_AFTER_MS");
}

int& failedStep() {
  static int number = 0;
  return number;
}

void reportWhenShown() {
  startup::setStartupProbe([](const startup::StartupStep& step, startup::StepEvent event) {
    if (event == startup::StepEvent::failed && failedStep() == 0) failedStep() = step.number;
  });
  auto* timer = new QTimer(qApp);
  timer->setInterval(50);
  QObject::connect(timer, &QTimer::timeout, timer, [timer] {
    QWidget* view = core::EngineHost::instance().view();
    if (view == nullptr || !view->window()->isVisible()) return;
    auto* fatal = view->findChild<startup::FatalPage*>();
    if (fatal == nullptr) {
      if (view->findChild<AppMain*>() != nullptr) {
        std::puts(R"({"fatal":false})");
        std::fflush(stdout);
        QCoreApplication::exit(3);
      }
      return;
    }
    QWidget* window = view->window();
    // The fixed signed-out size comes through the window manager: wait for it.
    if (window->size() != QSize(704, 428)) return;
    timer->stop();
    auto* message = fatal->findChild<ui::TextCommon*>(QStringLiteral("startupFatalMessage"));
    const Json state{{"fatal", true},
                     {"width", window->width()},
                     {"height", window->height()},
                     {"title", json::str(window->windowTitle())},
                     {"message", json::str(message ? message->text() : QString())},
                     {"pageVisible", fatal->isVisible()},
                     {"quit", json::str(fatal->quitButton()->options().text)},
                     {"initAppRuns", startup::initAppRuns()},
                     {"failedStep", failedStep()}};
    std::puts(json::dump(state).c_str());
    std::fflush(stdout);
    QPointer<startup::FatalPage> page(fatal);
    QTimer::singleShot(quitAfterMs(), qApp, [page] {
      if (page) page->quitButton()->press();
    });
  });
  timer->start();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  core::EngineHost::attach(host);
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromUtf8(argv[i]);
  if (!isSubWindowEntry(arguments)) reportWhenShown();
  qorvi::main(arguments);
  return 0;
}
