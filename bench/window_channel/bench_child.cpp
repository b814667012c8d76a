// Sub-window stand-in for the window channel benchmark: answers {"data": x,
// "echo": true} with x, and any other call with null.
#include "window_channel/window_endpoint.h"

#include <QCoreApplication>

using namespace qorvi;
using namespace qorvi::wc;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::unique_ptr<WindowEndpoint> endpoint = WindowEndpoint::fromEnvironment();
  if (!endpoint || !endpoint->waitForDescription(10000)) {
    return 2;
  }
  QObject::connect(endpoint.get(), &WindowEndpoint::hubGone, &app, [] { QCoreApplication::exit(0); });
  endpoint->setCallHandler([](qint64, const Json& payload, Responder responder) {
    const bool echo = payload.is_object() && payload.value("echo", false);
    responder.reply(echo ? payload.value("data", Json()) : Json());
  });
  endpoint->markReady();
  return app.exec();
}
