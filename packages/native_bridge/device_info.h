// The description of the device and of the application build that request
// headers, the market-data connection headers and the web bridge send.
#pragma once

#include "json/json.h"

#include <QString>

namespace qorvi::native_bridge {

struct DeviceInfo final {
  QString appType = QStringLiteral("50");
  QString deviceType = QStringLiteral("0");
  QString osType = QStringLiteral("4");
  QString deviceModel;
  // Major and minor version joined by ".".
  QString osVersion;
  QString deviceName;
  // deviceCode and uniqueIdentifier both hold the stored device identifier.
  QString deviceCode;
  QString uniqueIdentifier;
  QString appVersion;
  QString appVersionCode;
  QString language;

  // Exactly these keys, in the order the server documents them.
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const DeviceInfo&, const DeviceInfo&) = default;
};

}  // namespace qorvi::native_bridge
