#include "app/providers/function_white_list_models.h"

#include "app/core/utils/safe_convert.h"

namespace qorvi::providers {

namespace {

std::optional<QString> whiteListText(const Json& json, const char* key) {
  if (!json.is_object()) {
    return std::nullopt;
  }
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string()) {
    return std::nullopt;
  }
  return QString::fromStdString(it->get<std::string>());
}

Json whiteListTextOrNull(const std::optional<QString>& text) { return text ? Json(text->toStdString()) : Json(); }

}  // namespace

FunctionWhiteModel FunctionWhiteModel::fromJson(const Json& json) {
  return FunctionWhiteModel{whiteListText(json, "code").value_or(QString()), whiteListText(json, "desc"),
                            whiteListText(json, "name"), whiteListText(json, "type")};
}

Json FunctionWhiteModel::toJson() const {
  Json out = Json::object();
  out["code"] = code.toStdString();
  out["desc"] = whiteListTextOrNull(desc);
  out["name"] = whiteListTextOrNull(name);
  out["type"] = whiteListTextOrNull(type);
  return out;
}

bool MatchBaseModel::readMatched(const Json& json) { return core::asBool(json, "isMatched"); }

}  // namespace qorvi::providers
