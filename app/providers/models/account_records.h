// Small answers of the account requests: an account SMS request and the
// pre-check of a user log-off.
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::providers {

struct SMSResult {
  std::optional<QString> mobileNo;
  std::optional<qint64> smsCaptchaId;

  [[nodiscard]] static SMSResult fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
};

// (sic) the broker's name of the log-off pre-check.
struct UnsusbcribePrecheck {
  // Trading accounts still bound to the user.
  std::optional<qint64> accountCount;

  [[nodiscard]] static UnsusbcribePrecheck fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
};

}  // namespace qorvi::providers
