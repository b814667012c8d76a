#include "statistic/user_info.h"

namespace qorvi::statistic {

namespace {

Json textOrNull(const std::optional<QString>& text) { return text ? json::str(*text) : Json(nullptr); }

Json maskedOrNull(const std::optional<QString>& text) {
  return text ? json::str(UserInfo::maskString(*text)) : Json(nullptr);
}

}  // namespace

QString UserInfo::maskString(const QString& text) {
  const qsizetype n = text.size();
  if (n == 0) {
    return text;
  }
  const QString stars = QStringLiteral("****");
  if (n >= 26) {
    return text.left(8) + stars + text.right(8);
  }
  if (n >= 11) {
    return text.left(3) + stars + text.right(4);
  }
  if (n >= 5) {
    return stars + text.right(4);
  }
  return stars;
}

Json UserInfo::toMap() const {
  Json map = Json::object();
  map["uid"] = textOrNull(uid);
  map["userSession"] = maskedOrNull(userSession);
  map["tradeAccount"] = maskedOrNull(tradeAccount);
  map["tradeSession"] = maskedOrNull(tradeSession);
  map["phoneNumber"] = maskedOrNull(phoneNumber);
  map["isPrivateMode"] = isPrivateMode.value_or(false) ? "true" : "false";
  map["currencyType"] = textOrNull(currencyType);
  return map;
}

Json RuntimeInfo::toMap() const {
  Json map = Json::object();
  map["themeType"] = textOrNull(themeType);
  map["langType"] = textOrNull(langType);
  map["operationId"] = textOrNull(operationId);
  map["location"] = textOrNull(location);
  return map;
}

}  // namespace qorvi::statistic
