#include "webview/bridge_answer.h"

namespace qorvi::webview {

Json bridgeAnswerOf(const Json& result) {
  if (result.is_string() || result.is_number() || result.is_boolean()) return result;
  return Json(result.dump());
}

Json bridgeRefusal(const QString& message) {
  // Built by hand: the key order is part of what pages read.
  Json text = Json(message.toStdString());
  return Json(std::string(R"({"status":1,"message":)") + text.dump() + "}");
}

}  // namespace qorvi::webview
