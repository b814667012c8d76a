#include "native_bridge/device_info_api.h"

#include "native_bridge/device_platform.h"
#include "storage/preferences.h"

#include <QLoggingCategory>
#include <QUuid>

Q_LOGGING_CATEGORY(lcDeviceInfo, "qorvi.native_bridge.device_info")

namespace qorvi::native_bridge {

DeviceInfoAPI::DeviceInfoAPI(std::shared_ptr<storage::Preferences> preferences,
                             std::shared_ptr<DevicePlatform> platform)
    : _platform(std::move(platform)) {
  setPreferences(std::move(preferences));
}

DeviceInfoAPI::~DeviceInfoAPI() = default;

DeviceInfoAPI& DeviceInfoAPI::shared() {
  static DeviceInfoAPI api;
  return api;
}

void DeviceInfoAPI::setPreferences(std::shared_ptr<storage::Preferences> preferences) {
  _watch = {};
  _known.clear();
  _preferences = std::move(preferences);
  if (!_preferences) return;
  _watch = _preferences->watch(QString::fromLatin1(kUuidKey)).listen([this](const Json& stored) {
    _known = stored.is_string() ? QString::fromStdString(stored.get<std::string>()) : QString();
  });
}

void DeviceInfoAPI::setPlatform(std::shared_ptr<DevicePlatform> platform) { _platform = std::move(platform); }

std::shared_ptr<DevicePlatform> DeviceInfoAPI::platform() const {
  return _platform ? _platform : DevicePlatform::instance();
}

PlatformResult<QString> DeviceInfoAPI::identifier() {
  if (!_preferences) {
    return PlatformError{QStringLiteral("no_preferences"),
                         QStringLiteral("the device identifier needs the preference store")};
  }
  if (!_known.isEmpty()) return _known;
  const QString key = QString::fromLatin1(kUuidKey);
  // An empty text is no identifier: the server would see every such device as one.
  if (auto stored = _preferences->getString(key); stored && !stored->isEmpty()) {
    _known = *stored;
    return _known;
  }
  if (_unsaved.isEmpty()) {
    _unsaved = QUuid::createUuid().toString(QUuid::WithoutBraces);
  }
  const storage::Status written = _preferences->setString(key, _unsaved);
  if (!written.ok()) {
    qCWarning(lcDeviceInfo).noquote() << "storing the device identifier failed:" << written.error().toString();
    return _unsaved;
  }
  // Another window's engine may have stored its own at the same moment; the
  // stored one is what every later read sees.
  QString id = _preferences->getString(key).value_or(_unsaved);
  _unsaved.clear();
  _known = id;
  return id;
}

QCoro::Task<PlatformResult<QString>> DeviceInfoAPI::getUUID() { co_return identifier(); }

QCoro::Task<PlatformResult<DeviceInfo>> DeviceInfoAPI::fetch() {
  const std::shared_ptr<DevicePlatform> source = platform();
  const PlatformResult<PackageInfo> package = co_await source->packageInfo();
  if (!package) {
    co_return package.error();
  }
  const PlatformResult<QString> id = co_await getUUID();
  if (!id) {
    co_return id.error();
  }
  const PlatformResult<ComputerInfo> computer = co_await source->computerInfo();
  if (!computer) {
    co_return computer.error();
  }
  const PlatformResult<QString> locale = co_await source->localeName();
  if (!locale) {
    co_return locale.error();
  }
  DeviceInfo info;
  info.deviceModel = computer->model;
  info.osVersion = QStringLiteral("%1.%2").arg(computer->majorVersion).arg(computer->minorVersion);
  info.deviceName = computer->computerName;
  info.deviceCode = *id;
  info.uniqueIdentifier = *id;
  info.appVersion = package->version;
  info.appVersionCode = package->buildNumber;
  info.language = *locale;
  _deviceInfo = info;
  co_return info;
}

}  // namespace qorvi::native_bridge
