// A stand-in App for the launcher's start-up tests: asks the browser plug-in
// what its runtime was started with, prints the arguments on stdout as one
// JSON line and ends the process.
#include "plugin_host/engine_abi.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/method_channel.h"

#include <QCoreApplication>
#include <cstdio>

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int /*argc*/,
                                                                     const char* const* /*argv*/) {
  using namespace qorvi::host;
  // Both live as long as the engine.
  auto* messenger = new EngineMessenger(host);
  auto* channel = new MethodChannel(*messenger, QStringLiteral("webview_cef"));
  channel->invokeMethod(QStringLiteral("getBinding"), nullptr, [](const MethodReply& reply) {
    const json arguments = reply.isSuccess() ? reply.value.value("arguments", json()) : json();
    std::printf("%s\n", arguments.dump().c_str());
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
  return 0;
}
