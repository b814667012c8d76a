// Device information on the channel "device_info": "getDeviceInfo" answers
//   {computerName, hostName, model, osName, osVersion, majorVersion,
//    minorVersion, patchVersion, prettyName, kernelName, kernelVersion, arch,
//    memorySizeMB, activeCPUs, machineId}
// `machineId` identifies this machine for this application only: the
// system's machine id, which must not leave the machine, keyed-hashed with
// SHA-256 (null when the system has none).
#pragma once

#include "plugin_host/method_codec.h"

#include <QString>

namespace qorvi::host {
class PluginRegistrar;
class MethodResult;
}  // namespace qorvi::host

namespace qorvi::launcher {

class DeviceInfoPlugin final {
public:
  static void registerWithRegistrar(host::PluginRegistrar* registrar);

  // `root` is prefixed to the system files read ("/" on a real system).
  explicit DeviceInfoPlugin(QString root = QStringLiteral("/"));

  void handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) const;
  [[nodiscard]] host::json deviceInfo() const;

private:
  [[nodiscard]] QString readFirstLine(const QString& path) const;
  [[nodiscard]] QString computerName() const;
  [[nodiscard]] QString model() const;
  [[nodiscard]] host::json machineId() const;

  QString _root;
};

}  // namespace qorvi::launcher
