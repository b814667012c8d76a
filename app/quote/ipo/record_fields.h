// One table of (key, member) per IPO record drives both its tolerant reader
// and its writer, so a key is named once and the written order is the
// table's. Kinds: texts, reals, integers and booleans (absent values read as
// "", 0, false), their optional forms (absent stays none, written as null),
// nested records (read from an object, an empty one when missing), lists of
// records (only from a list; elements that are no object are skipped) and
// the closing time's unit.
#pragma once

#include "app/core/utils/safe_convert.h"
#include "app/quote/ipo/time_unit.h"
#include "app/quote/models/model_json.h"
#include "json/json.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace qorvi::quote::ipo::fields {

inline void read(const Json& j, std::string_view k, QString& v) { v = core::asString(j, k); }
inline void read(const Json& j, std::string_view k, double& v) { v = core::asDouble(j, k); }
inline void read(const Json& j, std::string_view k, std::int64_t& v) { v = core::asInt(j, k); }
inline void read(const Json& j, std::string_view k, bool& v) { v = core::asBool(j, k); }
template <class T>
  requires(std::is_same_v<T, QString> || std::is_same_v<T, double> || std::is_same_v<T, std::int64_t>)
void read(const Json& j, std::string_view k, std::optional<T>& v) {
  v = core::asTOrNull<T>(j, k);
}
inline void read(const Json& j, std::string_view k, std::optional<TimeUnit>& v) {
  const std::optional<QString> name = core::asTOrNull<QString>(j, k);
  v = name ? getTimeUnitByName(*name) : std::nullopt;
}
template <class R>
  requires requires(const Json& j) { R::fromJson(j); }
void read(const Json& j, std::string_view k, R& v) {
  v = R::fromJson(core::asMap(j, k));
}
template <class R>
void read(const Json& j, std::string_view k, std::vector<R>& v) {
  v.clear();
  if (const Json* list = model_json::list(j, k)) {
    for (const Json& element : *list) {
      if (element.is_object()) v.push_back(R::fromJson(element));
    }
  }
}

inline Json write(const QString& v) { return json::str(v); }
inline Json write(double v) { return v; }
inline Json write(std::int64_t v) { return v; }
inline Json write(bool v) { return v; }
inline Json write(TimeUnit v) { return json::str(timeUnitWireName(v)); }
template <class T>
Json write(const std::optional<T>& v) {
  return v ? write(*v) : Json();
}
template <class R>
  requires requires(const R& r) { r.toJson(); }
Json write(const R& v) {
  return v.toJson();
}
template <class R>
Json write(const std::vector<R>& v) {
  Json list = Json::array();
  for (const R& item : v) list.push_back(item.toJson());
  return list;
}

template <class R>
struct Field {
  const char* key;
  void (*read)(const Json& json, const char* key, R& record);
  Json (*write)(const R& record);
};

template <class R, auto M>
constexpr Field<R> field(const char* key) {
  return Field<R>{key, [](const Json& json, const char* k, R& record) { fields::read(json, k, record.*M); },
                  [](const R& record) { return fields::write(record.*M); }};
}

template <class R, std::size_t N>
R readAll(const Json& json, const std::array<Field<R>, N>& table) {
  R record;
  for (const Field<R>& f : table) f.read(json, f.key, record);
  return record;
}

template <class R, std::size_t N>
Json writeAll(const R& record, const std::array<Field<R>, N>& table) {
  Json out = Json::object();
  for (const Field<R>& f : table) out[f.key] = f.write(record);
  return out;
}

}  // namespace qorvi::quote::ipo::fields

// A field whose JSON key is its member's name.
#define QORVI_IPO_FIELD(Record, name) ::qorvi::quote::ipo::fields::field<Record, &Record::name>(#name)
