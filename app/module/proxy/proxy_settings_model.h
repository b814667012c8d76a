// One proxy configuration and its forms: the JSON that travels between
// windows (password included), the stored form (without it), the browser's
// map, the directive text and the QNetworkProxy a connection uses. The
// QNetworkProxy is built from the fields, never from the directive text, so
// credentials holding ':' or '@' reach the proxy intact.
#pragma once

#include "json/json.h"

#include <QNetworkProxy>
#include <QString>

namespace qorvi::proxy {

enum class ProxyType { none, http };

inline constexpr int kProxyTypeCount = 2;

// "none" / "http": the member's name, as the browser reads it.
[[nodiscard]] QString proxyTypeName(ProxyType type);
// What the user sees: "Http/Https"; nothing for none.
[[nodiscard]] QString proxyTypeDisplayName(ProxyType type);

struct ProxySettingsModel {
  bool autoConnect = false;
  ProxyType type = ProxyType::none;
  QString address;
  QString port;
  QString username;
  QString password;

  // {"autoConnect", "type", "address", "port", "username", "password"}.
  [[nodiscard]] Json toJson() const;
  // toJson without "password": what the preferences keep.
  [[nodiscard]] Json toStoredJson() const;
  // Tolerant: wrong kinds read as their defaults; a type index out of range
  // is http with autoConnect, none without.
  [[nodiscard]] static ProxySettingsModel fromJson(const Json& json);
  // The browser's map: "type" by name, the four texts, no autoConnect.
  [[nodiscard]] Json toConfig() const;
  // "DIRECT", or "PROXY [user:pass@]host:port". Carries the password: never log it.
  [[nodiscard]] QString proxyUrl() const;
  // Whether proxyUrl() is "DIRECT".
  [[nodiscard]] bool isDirect() const;
  // NoProxy when direct; otherwise an HTTP proxy (CONNECT for TLS and
  // sockets) at the record's address and port, with the user and password
  // only when both are given. A port that is not 0-65535 gives port 0, so
  // the connection fails instead of leaving the proxy out.
  [[nodiscard]] QNetworkProxy networkProxy() const;

  friend bool operator==(const ProxySettingsModel&, const ProxySettingsModel&) = default;
};

}  // namespace qorvi::proxy
