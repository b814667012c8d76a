// The multi-window plug-in's native side for tests that open sub-windows
// without a window host: every window asked for is recorded with its
// description and gets the next id.
#pragma once

#include "json/json.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/method_channel.h"

#include <QWidget>
#include <vector>

namespace qorvi::module::quotes::test {

struct WindowChannelRecorder {
  QWidget root;
  host::HostMessenger host{&root};
  host::EngineMessenger app{host.abi()};
  host::MethodChannel native{host.pluginSide(), QStringLiteral("multi_window")};
  std::vector<Json> created;
  qint64 lastId = 0;

  // One per process: the window manager keeps the messenger it first saw.
  static WindowChannelRecorder& instance() {
    static WindowChannelRecorder* r = new WindowChannelRecorder();
    return *r;
  }

private:
  WindowChannelRecorder() {
    host::setDefaultMessenger(&app);
    native.setMethodCallHandler([this](const host::MethodCall& call, const host::MethodResult& r) {
      if (call.method == QLatin1String("createWindow")) {
        created.push_back(call.arguments);
        r.success(++lastId);
      } else if (call.method == QLatin1String("getAllSubWindowIds")) {
        r.success(Json::array());
      } else {
        r.success();
      }
    });
  }
};

}  // namespace qorvi::module::quotes::test
