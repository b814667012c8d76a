// What a request signature covers, and its canonical text.
#pragma once

#include <QString>

namespace qorvi::security {

struct HeaderSignature {
  QString body;           // createSha256 of the body bytes as sent; "" without a body
  QString method;         // upper case
  QString path;           // as the caller gave it, without host and query
  QString xDeviceType;
  QString xDeviceCode;
  QString xRequestId;     // "" when the request has none
  QString xUserSession;   // "" when there is none
  QString xTradeSession;  // "" when there is none
  qint64 xTimestamp = 0;  // ms since the epoch

  static constexpr QLatin1StringView kSecureVersion{"1A"};

  // body=…&method=…&path=…&x-device-code=…&x-device-type=…&x-request-id=…
  // &x-secure-version=1A&x-timestamp=…&x-trade-session=…&x-user-session=…,
  // values unescaped.
  [[nodiscard]] QString toUrlString() const;
};

}  // namespace qorvi::security
