#include "app/module/utils/webview/bridge/handlers/device_permissions.h"

#include <QDir>

namespace qorvi::webview {

namespace {

std::function<bool()>& probe() {
  static std::function<bool()> p;
  return p;
}

// Video capture devices appear as /dev/video<N>.
bool videoDeviceExists() {
  return !QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System | QDir::Files).isEmpty();
}

}  // namespace

bool DevicePermissions::requestCamera() { return probe() ? probe()() : videoDeviceExists(); }

bool DevicePermissions::requestPhotos() { return true; }

void DevicePermissions::openAppSettings() {}

void DevicePermissions::setVideoDeviceProbe(std::function<bool()> p) { probe() = std::move(p); }

}  // namespace qorvi::webview
