#include "app/core/utils/request/c_error.h"

namespace qorvi::core {

namespace {

Json textOrNull(const std::optional<QString>& text) { return text ? json::str(*text) : Json(nullptr); }

QString textOrNullWord(const std::optional<QString>& text) { return text ? *text : QStringLiteral("null"); }

}  // namespace

Json CError::toJson() const {
  Json out = Json::object();
  out["type"] = utils::enumText(type).toStdString();
  out["code"] = textOrNull(code);
  out["msg"] = textOrNull(msg);
  out["errType"] = json::str(textOrNullWord(errType));
  return out;
}

QString CError::toString() const {
  return QStringLiteral("CError(type: %1, code: %2, msg: %3, errType: %4)")
      .arg(utils::enumText(type), textOrNullWord(code), textOrNullWord(msg), textOrNullWord(errType));
}

}  // namespace qorvi::core
