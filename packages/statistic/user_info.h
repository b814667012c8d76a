// Who and in what state a record was made, as far as statistics may see it:
// sessions, account and phone number are masked before they are stored.
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::statistic {

struct UserInfo {
  std::optional<QString> uid;
  std::optional<QString> phoneNumber;
  std::optional<QString> userSession;
  std::optional<QString> tradeAccount;
  std::optional<QString> tradeSession;
  std::optional<bool> isPrivateMode;
  std::optional<QString> currencyType;

  // "uid", "userSession", "tradeAccount", "tradeSession", "phoneNumber",
  // "isPrivateMode" ("true"/"false"), "currencyType"; absent values are null.
  [[nodiscard]] Json toMap() const;

  // Keeps the ends of a sensitive text: 26+ characters → first 8 + "****" +
  // last 8; 11–25 → first 3 + "****" + last 4; 5–10 → "****" + last 4;
  // 1–4 → "****" (a short value is never stored whole); empty stays empty.
  [[nodiscard]] static QString maskString(const QString& text);
};

struct RuntimeInfo {
  std::optional<QString> themeType;
  std::optional<QString> langType;
  std::optional<QString> operationId;
  std::optional<QString> location;

  [[nodiscard]] Json toMap() const;
};

}  // namespace qorvi::statistic
