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
class ScriptedHeaderStep {
public:
  ScriptedHeaderStep()
      : _devices(std::make_shared<native_bridge::DeviceInfoAPI>(
            storage::Preferences::open(_dir.file(QStringLiteral("prefs.db"))).value(),
            std::make_shared<ScriptedDevicePlatform>())) {}

  // Puts the step into hooks (the caller installs them).
  void into(BrokerRequestHooks& hooks) const {
    auto devices = _devices;
    hooks.headerInterceptor = [devices](bool trade) { return getHeaderInterceptor(trade, {nullptr, devices.get(), {}}); };
  }

private:
  test::TempDir _dir;
  std::shared_ptr<native_bridge::DeviceInfoAPI> _devices;
};

}  // namespace qorvi::core::rtest
