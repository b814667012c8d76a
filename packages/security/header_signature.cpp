#include "security/header_signature.h"

namespace qorvi::security {

QString HeaderSignature::toUrlString() const {
  const QString timestamp = QString::number(xTimestamp);
  const std::pair<QLatin1StringView, const QString*> pairs[] = {
      {QLatin1StringView("body="), &body},
      {QLatin1StringView("&method="), &method},
      {QLatin1StringView("&path="), &path},
      {QLatin1StringView("&x-device-code="), &xDeviceCode},
      {QLatin1StringView("&x-device-type="), &xDeviceType},
      {QLatin1StringView("&x-request-id="), &xRequestId},
      {QLatin1StringView("&x-secure-version="), nullptr},
      {QLatin1StringView("&x-timestamp="), &timestamp},
      {QLatin1StringView("&x-trade-session="), &xTradeSession},
      {QLatin1StringView("&x-user-session="), &xUserSession},
  };
  qsizetype size = 0;
  for (const auto& [name, value] : pairs) {
    size += name.size() + (value ? value->size() : kSecureVersion.size());
  }
  QString out;
  out.reserve(size);
  for (const auto& [name, value] : pairs) {
    out += name;
    if (value) {
      out += *value;
    } else {
      out += kSecureVersion;
    }
  }
  return out;
}

}  // namespace qorvi::security
