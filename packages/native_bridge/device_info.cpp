#include "native_bridge/device_info.h"

namespace qorvi::native_bridge {

Json DeviceInfo::toJson() const {
  Json out = Json::object();
  out["appType"] = json::str(appType);
  out["deviceModel"] = json::str(deviceModel);
  out["osType"] = json::str(osType);
  out["deviceType"] = json::str(deviceType);
  out["osVersion"] = json::str(osVersion);
  out["deviceName"] = json::str(deviceName);
  out["deviceCode"] = json::str(deviceCode);
  out["uniqueIdentifier"] = json::str(uniqueIdentifier);
  out["appVersion"] = json::str(appVersion);
  out["appVersionCode"] = json::str(appVersionCode);
  out["language"] = json::str(language);
  return out;
}

}  // namespace qorvi::native_bridge
