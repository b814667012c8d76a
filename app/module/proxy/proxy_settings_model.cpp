#include "app/module/proxy/proxy_settings_model.h"

#include "safe_convert/map_extensions.h"

namespace qorvi::proxy {

QString proxyTypeName(ProxyType type) {
  return type == ProxyType::http ? QStringLiteral("http") : QStringLiteral("none");
}

QString proxyTypeDisplayName(ProxyType type) {
  return type == ProxyType::http ? QStringLiteral("Http/Https") : QString();
}

Json ProxySettingsModel::toJson() const {
  Json json = toStoredJson();
  json["password"] = json::str(password);
  return json;
}

Json ProxySettingsModel::toStoredJson() const {
  Json json = Json::object();
  json["autoConnect"] = autoConnect;
  json["type"] = static_cast<int>(type);
  json["address"] = json::str(address);
  json["port"] = json::str(port);
  json["username"] = json::str(username);
  return json;
}

ProxySettingsModel ProxySettingsModel::fromJson(const Json& json) {
  ProxySettingsModel model;
  model.autoConnect = safe_convert::getBoolOrNull(json, "autoConnect").value_or(false);
  const std::int64_t index = safe_convert::getInt(json, "type", 0);
  if (index >= 0 && index < kProxyTypeCount) {
    model.type = static_cast<ProxyType>(index);
  } else {
    model.type = model.autoConnect ? ProxyType::http : ProxyType::none;
  }
  model.address = safe_convert::getStringOrNull(json, "address").value_or(QString());
  model.port = safe_convert::getStringOrNull(json, "port").value_or(QString());
  model.username = safe_convert::getStringOrNull(json, "username").value_or(QString());
  model.password = safe_convert::getStringOrNull(json, "password").value_or(QString());
  return model;
}

Json ProxySettingsModel::toConfig() const {
  Json json = Json::object();
  json["type"] = json::str(proxyTypeName(type));
  json["address"] = json::str(address);
  json["port"] = json::str(port);
  json["username"] = json::str(username);
  json["password"] = json::str(password);
  return json;
}

bool ProxySettingsModel::isDirect() const { return address.isEmpty() || static_cast<int>(type) <= 0; }

QString ProxySettingsModel::proxyUrl() const {
  if (isDirect()) {
    return QStringLiteral("DIRECT");
  }
  QString directive = QStringLiteral("PROXY ");
  if (!username.isEmpty() && !password.isEmpty()) {
    directive += username + QLatin1Char(':') + password + QLatin1Char('@');
  }
  return directive + address + QLatin1Char(':') + port;
}

QNetworkProxy ProxySettingsModel::networkProxy() const {
  if (isDirect()) {
    return QNetworkProxy(QNetworkProxy::NoProxy);
  }
  bool ok = false;
  const uint number = port.toUInt(&ok, 10);
  const quint16 portNumber = ok && number <= 65535 ? static_cast<quint16>(number) : 0;
  QNetworkProxy proxy(QNetworkProxy::HttpProxy, address, portNumber);
  if (!username.isEmpty() && !password.isEmpty()) {
    proxy.setUser(username);
    proxy.setPassword(password);
  }
  return proxy;
}

}  // namespace qorvi::proxy
