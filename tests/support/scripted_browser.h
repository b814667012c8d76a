// The browser plug-in's native side for tests that make web views or web
// windows without a browser: the "webview_cef" channel on a host messenger of
// its own (one for the whole run), and a device platform that answers at once.
#pragma once

#include "native_bridge/device_platform.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/method_channel.h"

#include <QWidget>

namespace qorvi::test {

class FakeDevice final : public native_bridge::DevicePlatform {
public:
  QCoro::Task<native_bridge::PlatformResult<native_bridge::PackageInfo>> packageInfo() override {
    co_return native_bridge::PackageInfo{};
  }
  QCoro::Task<native_bridge::PlatformResult<native_bridge::ComputerInfo>> computerInfo() override {
    co_return native_bridge::ComputerInfo{};
  }
  QCoro::Task<native_bridge::PlatformResult<QString>> localeName() override { co_return QStringLiteral("zh_CN"); }
};

struct ScriptedBrowser {
  QWidget root;
  host::HostMessenger host{&root};
  host::EngineMessenger app{host.abi()};
  host::MethodChannel native{host.pluginSide(), QStringLiteral("webview_cef")};

  // Made on first use and kept: the messenger outlives every engine object.
  static ScriptedBrowser& instance() {
    static ScriptedBrowser* b = new ScriptedBrowser();
    return *b;
  }
};

}  // namespace qorvi::test
