#include "app/core/utils/request/resp_data.h"

#include "decimal/decimal.h"

namespace qorvi::core {

namespace {

CError unreadable(const QString& why) {
  return CError{.type = ErrorType::parser, .msg = QStringLiteral("unreadable response envelope: ") + why};
}

// The text form of a code of any JSON kind.
QString codeText(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return QStringLiteral("null");
    case Json::value_t::string:
      return json::qstr(value);
    case Json::value_t::boolean:
      return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
      return QString::number(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return QString::number(value.get<std::uint64_t>());
    case Json::value_t::number_float:
      return QString::fromStdString(shortestRealText(value.get<double>()));
    default:
      return json::toQString(value);
  }
}

// A text-or-null field: nothing when absent or null; false when of another kind.
bool readOptionalText(const Json& object, const char* key, std::optional<QString>& out) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = json::qstr(*it);
  return true;
}

}  // namespace

Result<RespData, CError> RespData::fromJson(const Json& value) {
  if (!value.is_object()) return Failure(unreadable(QStringLiteral("not a JSON object")));
  RespData data;
  if (const auto it = value.find("code"); it != value.end()) data.code = codeText(*it);
  if (!readOptionalText(value, "msg", data.msg)) {
    return Failure(unreadable(QStringLiteral("\"msg\" is neither text nor null")));
  }
  if (!readOptionalText(value, "errType", data.errType)) {
    return Failure(unreadable(QStringLiteral("\"errType\" is neither text nor null")));
  }
  if (const auto it = value.find("result"); it != value.end()) data.result = *it;
  return Success(std::move(data));
}

Json RespData::toJson() const {
  Json out = Json::object();
  out["code"] = json::str(code);
  out["msg"] = msg ? json::str(*msg) : Json(nullptr);
  out["errType"] = errType ? json::str(*errType) : Json(nullptr);
  out["result"] = result ? *result : Json(nullptr);
  return out;
}

QString RespData::toString() const { return json::toQString(toJson()); }

Result<RespData, CError> responseFromJson(QByteArrayView text) {
  const std::optional<Json> value = json::parse(text);
  if (!value) return Failure(unreadable(QStringLiteral("not JSON")));
  return RespData::fromJson(*value);
}

}  // namespace qorvi::core
