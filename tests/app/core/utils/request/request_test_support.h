// The broker clients' header step on a scripted device, for tests that send
// through BrokerRequest: no machine queries, the same answers every time.
#pragma once

#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/request/header_interceptor.h"
#include "native_bridge/device_info_api.h"
#include "native_bridge/device_platform.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <memory>
#include <utility>

namespace qorvi::core::rtest {

class ScriptedDevicePlatform final : public native_bridge::DevicePlatform {
public:
  QCoro::Task<native_bridge::PlatformResult<native_bridge::PackageInfo>> packageInfo() override {
    co_return native_bridge::PackageInfo{QStringLiteral("2.3.1"), QStringLiteral("231")};
  }
  QCoro::Task<native_bridge::PlatformResult<native_bridge::ComputerInfo>> computerInfo() override {
    co_return native_bridge::ComputerInfo{QStringLiteral("Desk 9"), QStringLiteral("trader"), 14, 2};
  }
  QCoro::Task<native_bridge::PlatformResult<QString>> localeName() override { co_return QStringLiteral("zh_CN"); }
};

// Owns the scripted device; while alive, the clients' header step uses it.
// Each step made from it shares the device: a request still waiting for its
// turn when the test ends asks the device after this object is gone.
class ScriptedHeaderStep {
public:
  ScriptedHeaderStep() : _device(std::make_shared<Device>()) {}

  // Puts the step into hooks (the caller installs them).
  void into(BrokerRequestHooks& hooks) const {
    auto device = _device;
    hooks.headerInterceptor = [device](bool trade) -> std::shared_ptr<app_core::request::Interceptor> {
      std::shared_ptr<app_core::request::Interceptor> step = getHeaderInterceptor(trade, {nullptr, &device->api, {}});
      auto owner = std::make_shared<std::pair<std::shared_ptr<app_core::request::Interceptor>, std::shared_ptr<Device>>>(
          step, device);
      return {owner, step.get()};
    };
  }

private:
  struct Device {
    Device()
        : api(storage::Preferences::open(dir.file(QStringLiteral("prefs.db"))).value(),
              std::make_shared<ScriptedDevicePlatform>()) {}
    test::TempDir dir;
    native_bridge::DeviceInfoAPI api;
  };
  std::shared_ptr<Device> _device;
};

}  // namespace qorvi::core::rtest
