#include "app/module/ipo/models/ipo_apply_result.h"

#include "app/core/utils/safe_convert.h"

namespace qorvi::module::ipo {

IpoApplyResult IpoApplyResult::fromJson(const Json& json) {
  IpoApplyResult r;
  r.errorMessageCN = core::asString(json, "errorMessageCN");
  r.errorMessageEN = core::asString(json, "errorMessageEN");
  r.errorMessageTW = core::asString(json, "errorMessageTW");
  r.result = core::asString(json, "result", QStringLiteral("N"));
  return r;
}

Json IpoApplyResult::toJson() const {
  Json j = Json::object();
  j["errorMessageCN"] = errorMessageCN.toStdString();
  j["errorMessageEN"] = errorMessageEN.toStdString();
  j["errorMessageTW"] = errorMessageTW.toStdString();
  j["result"] = result.toStdString();
  return j;
}

}  // namespace qorvi::module::ipo
