// Small pieces every fetcher family shares: symbol lists as JSON, array
// formatters that fail on a wrong shape, and the payload members read the
// way the market-data APIs answer.
#pragma once

#include "json/json.h"

#include <QCoro/QCoroTask>

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

namespace qorvi::quote::fetch {

[[nodiscard]] inline Json jsonList(const QStringList& texts) {
  Json out = Json::array();
  for (const auto& t : texts) out.push_back(t.toStdString());
  return out;
}

[[nodiscard]] inline Json optionalInt(const std::optional<int>& value) { return value ? Json(*value) : Json(nullptr); }

// A member written only when it has a value: a body sends its nulls, so an
// absent one is left out here.
template <class T>
inline void putIfSet(Json& body, const char* key, const std::optional<T>& value) {
  if (value) body[key] = *value;
}

[[nodiscard]] inline const Json& requireArray(const Json& payload) {
  if (!payload.is_array()) throw std::invalid_argument("payload is not a list");
  return payload;
}
[[nodiscard]] inline const Json& requireObject(const Json& payload) {
  if (!payload.is_object()) throw std::invalid_argument("payload is not a map");
  return payload;
}

// Each element of an array payload, mapped; the payload must be an array of objects.
template <class T>
[[nodiscard]] std::vector<T> mapArray(const Json& payload, const std::function<T(const Json&)>& parse) {
  std::vector<T> out;
  for (const auto& element : requireArray(payload)) {
    if (!element.is_object()) throw std::invalid_argument("element is not a map");
    out.push_back(parse(element));
  }
  return out;
}

// The member `key` of a map payload as an array ([] when absent or null).
[[nodiscard]] inline Json listMember(const Json& payload, const char* key) {
  const Json& map = requireObject(payload);
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return Json::array();
  return requireArray(*it);
}

// An integer member, 0 when absent or null.
[[nodiscard]] inline qint64 intMember(const Json& map, const char* key) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return 0;
  if (it->is_number()) return it->get<qint64>();
  if (it->is_string()) return json::qstr(*it).toLongLong();
  throw std::invalid_argument("not a number");
}

// A task whose value nobody needs, for awaiting together with others.
template <class T>
QCoro::Task<void> discard(QCoro::Task<T> task) {
  (void)co_await std::move(task);
}

// The value of a strict read; its error fails the formatter.
template <class R>
[[nodiscard]] auto strict(R result) {
  if (!result.isSuccess()) throw std::invalid_argument("strict read");
  return std::move(result).success();
}

}  // namespace qorvi::quote::fetch
