#include "native_bridge/device_platform.h"

#include "native_bridge/platform_slot_p.h"
#include "plugin_host/method_channel.h"
#include "safe_convert/map_extensions.h"

#include <QLocale>

namespace qorvi::native_bridge {

namespace {

std::shared_ptr<DevicePlatform>& deviceSlot() {
  // Lives as long as the engine: a channel platform must not be destroyed at
  // exit, after the engine's messenger has gone.
  static auto* platform = new std::shared_ptr<DevicePlatform>();
  return *platform;
}

PlatformError wrongShape(const QString& channel, const QString& method) {
  return {QStringLiteral("bad_answer"), QStringLiteral("%1.%2 answered no map").arg(channel, method)};
}

}  // namespace

std::shared_ptr<DevicePlatform> DevicePlatform::instance() {
  return detail::platformIn<DevicePlatform, MethodChannelDevicePlatform>(deviceSlot(), "device information");
}

void DevicePlatform::setInstance(std::shared_ptr<DevicePlatform> platform) { deviceSlot() = std::move(platform); }

MethodChannelDevicePlatform::MethodChannelDevicePlatform(host::BinaryMessenger& messenger)
    : _packageChannel(std::make_unique<host::MethodChannel>(messenger, QStringLiteral("package_info"))),
      _deviceChannel(std::make_unique<host::MethodChannel>(messenger, QStringLiteral("device_info"))) {}

MethodChannelDevicePlatform::~MethodChannelDevicePlatform() = default;

QCoro::Task<PlatformResult<PackageInfo>> MethodChannelDevicePlatform::packageInfo() {
  if (_package) {
    co_return *_package;
  }
  const QString method = QStringLiteral("getAll");
  const host::MethodReply reply = co_await _packageChannel->invoke(method);
  if (auto error = host::channelErrorOf(reply, _packageChannel->name(), method)) {
    co_return *error;
  }
  if (!reply.value.is_object()) {
    co_return wrongShape(_packageChannel->name(), method);
  }
  PackageInfo info{safe_convert::getString(reply.value, "version"),
                   safe_convert::getString(reply.value, "buildNumber"),
                   safe_convert::getString(reply.value, "packageName")};
  _package = info;
  co_return info;
}

QCoro::Task<PlatformResult<ComputerInfo>> MethodChannelDevicePlatform::computerInfo() {
  const QString method = QStringLiteral("getDeviceInfo");
  const host::MethodReply reply = co_await _deviceChannel->invoke(method);
  if (auto error = host::channelErrorOf(reply, _deviceChannel->name(), method)) {
    co_return *error;
  }
  const Json& v = reply.value;
  if (!v.is_object()) {
    co_return wrongShape(_deviceChannel->name(), method);
  }
  ComputerInfo info;
  info.model = safe_convert::getString(v, "model");
  if (info.model.isEmpty()) {
    info.model = QStringLiteral("%1 %2").arg(safe_convert::getString(v, "kernelName"),
                                              safe_convert::getString(v, "arch")).trimmed();
  }
  info.computerName = safe_convert::getString(v, "computerName");
  info.majorVersion = static_cast<int>(safe_convert::getInt(v, "majorVersion"));
  info.minorVersion = static_cast<int>(safe_convert::getInt(v, "minorVersion"));
  info.osVersion = safe_convert::getString(v, "osVersion");
  info.machineId = safe_convert::getString(v, "machineId");
  co_return info;
}

QCoro::Task<PlatformResult<QString>> MethodChannelDevicePlatform::localeName() {
  co_return QLocale::system().name();
}

}  // namespace qorvi::native_bridge
