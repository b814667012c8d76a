// The device permissions the account pages ask for before they open the
// camera or the photo library, and the order in which they ask: the status
// of each permission first, a request of all of them at the first one not
// granted, then exactly one of the caller's actions by the combined answer.
// The device side is a service the tests may replace; on this desktop it is
// DevicePermissions (the camera granted when a video device exists, and
// permanently refused when none does; the photo library always granted).
#pragma once

#include <QCoro/QCoroTask>
#include <functional>
#include <vector>

namespace qorvi::module {

enum class Permission { camera, photos };
enum class PermissionStatus { granted, denied, permanentlyDenied, restricted, limited, provisional };

struct PermissionService {
  std::function<QCoro::Task<PermissionStatus>(Permission)> status;
  // One answer per permission, in the order asked.
  std::function<QCoro::Task<std::vector<PermissionStatus>>(std::vector<Permission>)> request;
  // This application's page of the system settings.
  std::function<void()> openAppSettings;
};

class PermissionHelper final {
public:
  PermissionHelper() = delete;

  // Runs onGranted when every permission is granted, or, after the request,
  // onGranted (granted, limited), onDenied (denied) or onPermanentlyDenied
  // (permanently denied, restricted); nothing for any other answer.
  static QCoro::Task<void> check(std::vector<Permission> permissions, std::function<void()> onDenied,
                                 std::function<void()> onPermanentlyDenied, std::function<void()> onGranted);
  // Granted when every answer is; else the last answer that is not.
  static QCoro::Task<PermissionStatus> requestPermission(std::vector<Permission> permissions);
  static void openAppSettings();

  // Tests: another device side; an empty service restores the device's.
  static void setService(PermissionService service);
};

}  // namespace qorvi::module
