#include "app/providers/models/trade_login_resp.h"

#include "app/providers/models/json_fields.h"

namespace qorvi::providers {

TradeLoginResp TradeLoginResp::fromJson(const Json& json) {
  if (!json.is_object()) throw std::runtime_error("trade login: not a map");
  TradeLoginResp r;
  r.required2FA = fields::boolean(json, "required2FA");
  r.smsMobileNo = fields::text(json, "smsMobileNo");
  r.requiredModifyPwd = fields::boolean(json, "requiredModifyPwd");
  r.signInCacheId = fields::text(json, "signInCacheId");
  r.accountNo = fields::text(json, "accountNo");
  r.tradeSession = fields::text(json, "tradeSession");
  r.biology2FA = fields::boolean(json, "biology2FA");
  r.tradePrivateKey = fields::text(json, "secretKey");
  r.token = fields::text(json, "token");
  return r;
}

Json TradeLoginResp::toJson() const {
  Json out = Json::object();
  out["required2FA"] = fields::orNull(required2FA);
  out["smsMobileNo"] = fields::orNull(smsMobileNo);
  out["requiredModifyPwd"] = fields::orNull(requiredModifyPwd);
  out["signInCacheId"] = fields::orNull(signInCacheId);
  out["accountNo"] = fields::orNull(accountNo);
  out["tradeSession"] = fields::orNull(tradeSession);
  out["biology2FA"] = fields::orNull(biology2FA);
  out["tradePrivateKey"] = fields::orNull(tradePrivateKey);
  out["token"] = fields::orNull(token);
  return out;
}

}  // namespace qorvi::providers
