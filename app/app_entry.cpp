// The one symbol App exports: the engine's entry point.
#include "app/core/engine_host.h"
#include "app/root/startup/main.h"
#include "plugin_host/engine_abi.h"

#include <QStringList>

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  try {
    qorvi::core::EngineHost::attach(host);
  } catch (const std::exception& e) {
    qCritical("qorvi: %s", e.what());
    return 1;
  }
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    arguments << QString::fromUtf8(argv[i]);
  }
  qorvi::main(arguments);
  return 0;
}
