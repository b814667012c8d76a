// Builds the device description afresh on every fetch and keeps the last one
// for callers that need it at once. The device identifier is a random UUID
// made on first need and kept in the preferences for good; it is read from
// them once (every request carries it) and read again when the preference
// changes, here or in another process.
#pragma once

#include "native_bridge/device_info.h"
#include "native_bridge/platform_error.h"
#include "streams/subscription.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::storage {
class Preferences;
}  // namespace qorvi::storage

namespace qorvi::native_bridge {

class DevicePlatform;

class DeviceInfoAPI final {
public:
  static constexpr char kUuidKey[] = "com.nativeBridge.deviceCode.uuid";

  // A null platform means DevicePlatform::instance() at each use.
  explicit DeviceInfoAPI(std::shared_ptr<storage::Preferences> preferences = {},
                         std::shared_ptr<DevicePlatform> platform = {});
  ~DeviceInfoAPI();
  DeviceInfoAPI(const DeviceInfoAPI&) = delete;
  DeviceInfoAPI& operator=(const DeviceInfoAPI&) = delete;

  // The engine's instance, made on first use; start-up hands it the
  // application's preferences.
  [[nodiscard]] static DeviceInfoAPI& shared();

  void setPreferences(std::shared_ptr<storage::Preferences> preferences);
  void setPlatform(std::shared_ptr<DevicePlatform> platform);

  // Asks the platform each time and replaces deviceInfo(); a failing query
  // fails the fetch and leaves deviceInfo() as it was.
  [[nodiscard]] QCoro::Task<PlatformResult<DeviceInfo>> fetch();
  // The stored identifier, made and stored when there is none. Fails only
  // without a preference store.
  [[nodiscard]] QCoro::Task<PlatformResult<QString>> getUUID();

  // The last description fetch built; none before the first fetch.
  [[nodiscard]] const std::optional<DeviceInfo>& deviceInfo() const { return _deviceInfo; }

private:
  [[nodiscard]] std::shared_ptr<DevicePlatform> platform() const;
  [[nodiscard]] PlatformResult<QString> identifier();

  std::shared_ptr<storage::Preferences> _preferences;
  std::shared_ptr<DevicePlatform> _platform;
  std::optional<DeviceInfo> _deviceInfo;
  // An identifier whose write failed: kept so it stays the same in this engine.
  QString _unsaved;
  // The stored identifier as last read or told; empty until then, and again
  // once the preference changes to no identifier.
  QString _known;
  streams::Subscription _watch;
};

}  // namespace qorvi::native_bridge
