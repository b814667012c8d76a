// Reading and writing the values of the application's configuration instances.
// A value is one item (depth 0), a list of items (depth 1) or a list of pages
// of items (depth 2). What the server sends and what the preferences keep go
// through the same reader: a text is decoded as JSON and read again, so the
// stored form (lists of JSON texts) reads back as the value it was made from.
//
// Readers are strict: a field of the wrong type, a missing required field or
// a scalar where an item is due throws ConfigFormatError. Lists nested where
// an item is due are dropped after they were read.
#pragma once

#include "json/json.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace qorvi::providers {

class ConfigFormatError final : public std::runtime_error {
public:
  explicit ConfigFormatError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

template <class T>
using ItemReader = std::function<T(const Json& object)>;
template <class T>
using ItemWriter = std::function<Json(const T& item)>;

template <class T, int Depth>
struct ConfigShapeOf;
template <class T>
struct ConfigShapeOf<T, 0> {
  using type = T;
};
template <class T>
struct ConfigShapeOf<T, 1> {
  using type = QList<T>;
};
template <class T>
struct ConfigShapeOf<T, 2> {
  using type = QList<QList<T>>;
};
// The value a configuration instance of that item type and depth holds.
template <class T, int Depth>
using ConfigShape = typename ConfigShapeOf<T, Depth>::type;

namespace JsonUtils {

// Fields of an item: absent or null gives none; any other type throws.
[[nodiscard]] std::optional<QString> optionalText(const Json& object, const char* key);
[[nodiscard]] std::optional<qint64> optionalInt(const Json& object, const char* key);
[[nodiscard]] std::optional<Json> optionalObject(const Json& object, const char* key);
// A text must be there.
[[nodiscard]] QString requiredText(const Json& object, const char* key);

[[nodiscard]] inline Json textOrNull(const std::optional<QString>& text) {
  return text ? json::str(*text) : Json(nullptr);
}
template <class N>
[[nodiscard]] Json valueOrNull(const std::optional<N>& value) {
  return value ? Json(*value) : Json(nullptr);
}

namespace detail {

// A text is decoded (again, while it stays a text) into `storage`; any other
// value is answered as it is, not copied. A text that is not JSON throws.
[[nodiscard]] const Json& decoded(const Json& value, Json& storage);
[[noreturn]] void fail(const QString& message);
// Reads a nested list only to raise its errors; its items are then dropped.
void checkNested(const Json& list, const std::function<void(const Json& object)>& readItem);
[[nodiscard]] QString kindOf(const Json& value);

template <class T>
QList<T> readList(const Json& value, const ItemReader<T>& reader) {
  Json listStorage;
  const Json& list = decoded(value, listStorage);
  if (!list.is_array()) fail(QStringLiteral("a list is due, found ") + kindOf(list));
  QList<T> out;
  out.reserve(static_cast<qsizetype>(list.size()));
  Json itemStorage;
  for (const Json& element : list) {
    const Json& item = decoded(element, itemStorage);
    if (item.is_object()) {
      out.push_back(reader(item));
    } else if (item.is_array()) {
      checkNested(item, [&reader](const Json& object) { (void)reader(object); });
    } else {
      fail(QStringLiteral("an item is due, found ") + kindOf(item));
    }
  }
  return out;
}

}  // namespace detail

// The value of that depth read from `value` (server answer or stored form).
template <class T, int Depth>
ConfigShape<T, Depth> createFromJson(const Json& value, const ItemReader<T>& reader) {
  if constexpr (Depth == 0) {
    Json storage;
    const Json& item = detail::decoded(value, storage);
    if (!item.is_object()) detail::fail(QStringLiteral("an item is due, found ") + detail::kindOf(item));
    return reader(item);
  } else if constexpr (Depth == 1) {
    return detail::readList<T>(value, reader);
  } else {
    Json storage;
    const Json& pages = detail::decoded(value, storage);
    if (!pages.is_array()) detail::fail(QStringLiteral("a list of pages is due, found ") + detail::kindOf(pages));
    QList<QList<T>> out;
    out.reserve(static_cast<qsizetype>(pages.size()));
    for (const Json& page : pages) out.push_back(detail::readList<T>(page, reader));
    return out;
  }
}

// The stored form: depth 0 the item's object, a list an array of the JSON
// texts of its elements (a page being itself such an array, as text).
template <class T, int Depth>
Json encodeToJson(const ConfigShape<T, Depth>& value, const ItemWriter<T>& writer) {
  if constexpr (Depth == 0) {
    return writer(value);
  } else if constexpr (Depth == 1) {
    Json out = Json::array();
    for (const T& item : value) out.push_back(json::dump(writer(item)));
    return out;
  } else {
    Json out = Json::array();
    for (const QList<T>& page : value) out.push_back(json::dump(encodeToJson<T, 1>(page, writer)));
    return out;
  }
}

}  // namespace JsonUtils

}  // namespace qorvi::providers
