#include "app/quote/http/quote_request.h"

#include <stdexcept>

namespace qorvi::quote {

namespace {

// The text form of any JSON value: a string as it is, anything else as JSON.
QString textForm(const Json& value) {
  if (value.is_string()) return json::qstr(value);
  return QString::fromStdString(json::dump(value));
}

}  // namespace

Json QuoteRequestData::toMap() const {
  Json map = Json::object();
  map["path"] = json::str(path);
  map["method"] = json::str(method);
  map["data"] = data ? *data : Json(nullptr);
  map["customHeader"] = customHeader ? *customHeader : Json(nullptr);
  return map;
}

QuoteRequestData QuoteRequestData::fromMap(const Json& map) {
  if (!map.is_object()) throw std::invalid_argument("request is not a map");
  const auto path = map.find("path");
  if (path == map.end() || !path->is_string()) throw std::invalid_argument("request without path");
  QuoteRequestData out;
  out.path = json::qstr(*path);
  if (const auto method = map.find("method"); method != map.end() && !method->is_null()) {
    if (!method->is_string()) throw std::invalid_argument("method is not a text");
    out.method = json::qstr(*method);
  }
  if (const auto data = map.find("data"); data != map.end() && !data->is_null()) {
    out.data = *data;
  }
  if (const auto headers = map.find("customHeader"); headers != map.end() && !headers->is_null()) {
    if (!headers->is_object()) throw std::invalid_argument("customHeader is not a map");
    out.customHeader = *headers;
  }
  return out;
}

QuoteResponse QuoteResponse::fromJson(const Json& map) {
  if (!map.is_object()) throw std::invalid_argument("envelope is not a map");
  QuoteResponse out;
  const auto code = map.find("code");
  out.code = code == map.end() ? QStringLiteral("null") : textForm(*code);
  if (const auto msg = map.find("msg"); msg != map.end() && !msg->is_null()) {
    if (!msg->is_string()) throw std::invalid_argument("msg is not a text");
    out.msg = json::qstr(*msg);
  }
  if (const auto body = map.find("body"); body != map.end() && !body->is_null()) {
    out.body = *body;
  } else if (const auto data = map.find("data"); data != map.end() && !data->is_null()) {
    out.body = *data;
  }
  return out;
}

Json QuoteResponse::toJson() const {
  Json map = Json::object();
  map["code"] = json::str(code);
  map["msg"] = msg ? json::str(*msg) : Json(nullptr);
  map["body"] = body ? *body : Json(nullptr);
  return map;
}

}  // namespace qorvi::quote
