#include "launcher/qorvi_application.h"

#include "launcher/plugins/window_system_flush.h"
#include "launcher/wake_census.h"
#include "plugin_host/uncaught_hook.h"

#include <QDebug>

namespace qorvi::launcher {

QorviApplication::QorviApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("qorvi"));
  setOrganizationName(QStringLiteral("qorvi"));
  setOrganizationDomain(QStringLiteral("qorvi.app"));
  setApplicationVersion(QStringLiteral(QORVI_VERSION));
  flushWindowSystemBeforeEachWait();
  WakeCensus::startFromEnvironment();
}

bool QorviApplication::notify(QObject* receiver, QEvent* event) {
  if (WakeCensus::on()) WakeCensus::count(receiver, event);
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    if (!host::deliverUncaught(std::current_exception())) {
      qCritical("Uncaught exception in an event handler (no error guard installed yet)");
    }
  }
  return false;
}

}  // namespace qorvi::launcher
