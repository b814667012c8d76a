// The device permissions pages may ask for. This desktop has no per-app
// camera or photo-library permission: the camera counts as granted when a
// video device exists, the photo library (the user's own files) always, and
// there is no application page in the system settings to open.
#pragma once

#include <functional>

namespace qorvi::webview {

class DevicePermissions final {
public:
  DevicePermissions() = delete;

  [[nodiscard]] static bool requestCamera();
  [[nodiscard]] static bool requestPhotos();
  // Nothing to open on this desktop.
  static void openAppSettings();

  // Tests: whether a video device exists; null restores the device probe.
  static void setVideoDeviceProbe(std::function<bool()> probe);
};

}  // namespace qorvi::webview
