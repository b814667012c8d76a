#include "app/providers/models/account.h"


namespace qorvi::providers {

bool Account::isLogin() {
  const bool signedIn = tradeSession && !tradeSession->isEmpty() && lastLoginTime.has_value();
  if (!signedIn) {
    logout();
  }
  return signedIn;
}

void Account::logout() {
  tradeSession.reset();
  secretKey.reset();
}

void Account::updateSession(QDateTime loginTime, std::optional<QString> session,
                            std::optional<QString> tradePrivateKey) {
  lastLoginTime = std::move(loginTime);
  tradeSession = std::move(session);
  secretKey = std::move(tradePrivateKey);
}

QString accountToJson(const Account& account) { return QString::fromStdString(json::dump(account.toJson())); }

}  // namespace qorvi::providers

namespace qorvi::providers {

namespace {

std::optional<QString> optText(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw std::runtime_error(std::string("account: ") + key + " is not a text");
  return json::qstr(*it);
}

Json textOrNull(const std::optional<QString>& value) { return value ? json::str(*value) : Json(nullptr); }

template <class T>
T valueOr(const Json& json, const char* key, T fallback) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return fallback;
  return it->get<T>();  // a wrong kind throws
}

std::optional<QString> codeOf(const std::optional<QString>& value) {
  return value && (*value == u"1" || *value == u"2") ? value : std::nullopt;
}

}  // namespace

Json Account::toJson() const {
  Json out = Json::object();
  out["accountNo"] = json::str(accountNo);
  out["isPrivateMode"] = isPrivateMode;
  out["tradeSession"] = textOrNull(tradeSession);
  out["token"] = token.isEmpty() ? Json(nullptr) : json::str(token);
  out["secretKey"] = textOrNull(secretKey);
  out["accountAlias"] = json::str(accountAlias);
  out["accountType"] = textOrNull(accountType);
  out["accountProp"] = textOrNull(accountProp);
  out["lastLoginTs"] = lastLoginTime ? Json(lastLoginTime->toMSecsSinceEpoch()) : Json(nullptr);
  out["currencyType"] = json::str(currencyType);
  out["expireConfig"] = expireConfig;
  out["biology2FA"] = biology2FA;
  return out;
}

Account Account::fromJson(const Json& json) {
  if (!json.is_object()) throw std::runtime_error("account: not a map");
  Account a;
  a.accountNo = optText(json, "accountNo").value_or(QString());
  a.accountAlias = optText(json, "accountAlias").value_or(QString());
  const QString currency = optText(json, "currencyType").value_or(QString());
  a.currencyType = currency == u"CNY" || currency == u"RMB" ? QStringLiteral("CNY")
                   : currency == u"USD"                     ? QStringLiteral("USD")
                                                            : QStringLiteral("HKD");
  a.isPrivateMode = valueOr<bool>(json, "isPrivateMode", false);
  a.accountType = codeOf(optText(json, "accountType"));
  a.accountProp = codeOf(optText(json, "accountProp"));
  a.tradeSession = optText(json, "tradeSession");
  a.token = optText(json, "token").value_or(QString());
  a.secretKey = optText(json, "secretKey");
  if (const auto it = json.find("lastLoginTs"); it != json.end() && !it->is_null()) {
    a.lastLoginTime = QDateTime::fromMSecsSinceEpoch(it->get<qint64>(), Qt::UTC);
  }
  a.expireConfig = valueOr<int>(json, "expireConfig", 180);
  a.biology2FA = valueOr<bool>(json, "biology2FA", false);
  return a;
}

Account Account::withoutCredentials() const {
  Account copy = *this;
  copy.tradeSession = tradeSession && !tradeSession->isEmpty() ? std::optional<QString>(kCredentialPlaceholder)
                                                               : std::nullopt;
  copy.token.clear();
  copy.secretKey.reset();
  return copy;
}

QString Account::toString() const {
  const auto orNull = [](const std::optional<QString>& v) { return v ? *v : QStringLiteral("null"); };
  const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
  const bool holdsKey = secretKey && !secretKey->isEmpty();
  const std::pair<const char*, QString> fields[] = {
      {"accountNo", accountNo},
      {"accountAlias", accountAlias},
      {"isPrivateMode", flag(isPrivateMode)},
      {"currencyType", currencyType},
      {"accountType", orNull(accountType)},
      {"accountProp", orNull(accountProp)},
      {"tradePrivateKey", holdsKey ? kTradeKeyMask : QStringLiteral("null")},
      {"expireTime", QString::number(expireConfig)},
      {"biology2FA", flag(biology2FA)},
  };
  QString out = QStringLiteral("    { \n");
  for (const auto& [key, value] : fields) out += QStringLiteral("      \"%1\": %2,\n").arg(QLatin1String(key), value);
  return out + QStringLiteral("    }\n     ");
}

}  // namespace qorvi::providers
