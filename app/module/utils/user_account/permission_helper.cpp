#include "app/module/utils/user_account/permission_helper.h"

#include "app/module/utils/webview/bridge/handlers/device_permissions.h"

namespace qorvi::module {

namespace {

PermissionStatus deviceStatus(Permission permission) {
  if (permission == Permission::photos) {
    return webview::DevicePermissions::requestPhotos() ? PermissionStatus::granted : PermissionStatus::denied;
  }
  // No video device cannot be helped by asking again: refused for good.
  return webview::DevicePermissions::requestCamera() ? PermissionStatus::granted
                                                     : PermissionStatus::permanentlyDenied;
}

PermissionService deviceService() {
  PermissionService s;
  s.status = [](Permission permission) -> QCoro::Task<PermissionStatus> { co_return deviceStatus(permission); };
  s.request = [](std::vector<Permission> permissions) -> QCoro::Task<std::vector<PermissionStatus>> {
    std::vector<PermissionStatus> answers;
    for (const Permission permission : permissions) answers.push_back(deviceStatus(permission));
    co_return answers;
  };
  s.openAppSettings = [] { webview::DevicePermissions::openAppSettings(); };
  return s;
}

PermissionService& service() {
  static PermissionService s = deviceService();
  return s;
}

}  // namespace

void PermissionHelper::setService(PermissionService s) {
  service() = s.status && s.request ? std::move(s) : deviceService();
  if (!service().openAppSettings) service().openAppSettings = [] {};
}

void PermissionHelper::openAppSettings() {
  if (service().openAppSettings) service().openAppSettings();
}

QCoro::Task<PermissionStatus> PermissionHelper::requestPermission(std::vector<Permission> permissions) {
  const auto request = service().request;
  QCoro::Task<std::vector<PermissionStatus>> asking = request(std::move(permissions));
  const std::vector<PermissionStatus> answers = co_await std::move(asking);
  PermissionStatus combined = PermissionStatus::granted;
  for (const PermissionStatus answer : answers) {
    if (answer != PermissionStatus::granted) combined = answer;
  }
  co_return combined;
}

QCoro::Task<void> PermissionHelper::check(std::vector<Permission> permissions, std::function<void()> onDenied,
                                          std::function<void()> onPermanentlyDenied,
                                          std::function<void()> onGranted) {
  const auto status = service().status;
  bool allGranted = true;
  for (const Permission permission : permissions) {
    QCoro::Task<PermissionStatus> asking = status(permission);
    if (co_await std::move(asking) != PermissionStatus::granted) {
      allGranted = false;
      break;
    }
  }
  if (allGranted) {
    if (onGranted) onGranted();
    co_return;
  }
  QCoro::Task<PermissionStatus> requesting = requestPermission(std::move(permissions));
  switch (co_await std::move(requesting)) {
    case PermissionStatus::granted:
    case PermissionStatus::limited:
      if (onGranted) onGranted();
      break;
    case PermissionStatus::denied:
      if (onDenied) onDenied();
      break;
    case PermissionStatus::permanentlyDenied:
    case PermissionStatus::restricted:
      if (onPermanentlyDenied) onPermanentlyDenied();
      break;
    default: break;
  }
}

}  // namespace qorvi::module
