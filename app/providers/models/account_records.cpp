#include "app/providers/models/account_records.h"

#include "app/providers/models/json_fields.h"

namespace qorvi::providers {

SMSResult SMSResult::fromJson(const Json& json) {
  if (!json.is_object()) throw std::runtime_error("sms result: not a map");
  return SMSResult{fields::text(json, "mobileNo"), fields::integer(json, "smsCaptchaId")};
}

Json SMSResult::toJson() const {
  Json out = Json::object();
  out["mobileNo"] = fields::orNull(mobileNo);
  out["smsCaptchaId"] = fields::orNull(smsCaptchaId);
  return out;
}

UnsusbcribePrecheck UnsusbcribePrecheck::fromJson(const Json& json) {
  if (!json.is_object()) throw std::runtime_error("log-off pre-check: not a map");
  return UnsusbcribePrecheck{fields::integer(json, "accountCount")};
}

Json UnsusbcribePrecheck::toJson() const {
  Json out = Json::object();
  out["accountCount"] = fields::orNull(accountCount);
  return out;
}

}  // namespace qorvi::providers
