// Where the device description comes from: the platform's package
// information, its description of the computer and its locale. One instance
// per engine; tests put their own in place.
#pragma once

#include "native_bridge/platform_error.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

namespace qorvi::host {
class BinaryMessenger;
class MethodChannel;
}  // namespace qorvi::host

namespace qorvi::native_bridge {

struct PackageInfo final {
  QString version;
  QString buildNumber;
  QString packageName;
};

struct ComputerInfo final {
  QString model;
  QString computerName;
  int majorVersion = 0;
  int minorVersion = 0;
  QString osVersion;  // the system's own release text
  // This machine's identifier for this application (already a keyed hash:
  // the raw machine id never leaves the launcher); empty when there is none.
  QString machineId;
};

class DevicePlatform {
public:
  virtual ~DevicePlatform() = default;

  [[nodiscard]] virtual QCoro::Task<PlatformResult<PackageInfo>> packageInfo() = 0;
  [[nodiscard]] virtual QCoro::Task<PlatformResult<ComputerInfo>> computerInfo() = 0;
  [[nodiscard]] virtual QCoro::Task<PlatformResult<QString>> localeName() = 0;

  // A MethodChannelDevicePlatform on the engine's default messenger, made at
  // first use (throws when App's entry has not set the messenger yet).
  [[nodiscard]] static std::shared_ptr<DevicePlatform> instance();
  // Replaces the instance; null goes back to the default at next use.
  static void setInstance(std::shared_ptr<DevicePlatform> platform);
};

// The launcher's "package_info" (getAll) and "device_info" (getDeviceInfo)
// plug-ins; the locale is the system locale's name ("zh_CN").
class MethodChannelDevicePlatform final : public DevicePlatform {
public:
  explicit MethodChannelDevicePlatform(host::BinaryMessenger& messenger);
  ~MethodChannelDevicePlatform() override;

  // The package never changes while the process runs: asked once.
  [[nodiscard]] QCoro::Task<PlatformResult<PackageInfo>> packageInfo() override;
  // A computer whose firmware names no model reads as "<kernel> <arch>".
  [[nodiscard]] QCoro::Task<PlatformResult<ComputerInfo>> computerInfo() override;
  [[nodiscard]] QCoro::Task<PlatformResult<QString>> localeName() override;

private:
  std::unique_ptr<host::MethodChannel> _packageChannel;
  std::unique_ptr<host::MethodChannel> _deviceChannel;
  std::optional<PackageInfo> _package;
};

}  // namespace qorvi::native_bridge
