#include "plugin_host/engine_abi.h"

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  (void)host;
  (void)argc;
  (void)argv;
  return 0;
}
