// The one JSON value type of the system: key order kept (request bodies,
// envelopes and cache keys depend on it), integers kept apart from reals.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace qorvi {

using Json = nlohmann::ordered_json;

namespace json {

// Compact UTF-8 text. Non-finite reals are written as null; invalid UTF-8 in a
// string is replaced rather than thrown on.
[[nodiscard]] std::string dump(const Json& value);
[[nodiscard]] QByteArray toBytes(const Json& value);
[[nodiscard]] QString toQString(const Json& value);

// Arrays and objects nested deeper than this are refused when read: copies,
// comparisons and dumps of a value walk it recursively, and text from a peer
// must not be able to exhaust the stack through them.
inline constexpr int kMaxDepth = 512;

// nullopt when the text is not one complete JSON value or nests deeper than
// kMaxDepth.
[[nodiscard]] std::optional<Json> parse(QByteArrayView text);
[[nodiscard]] std::optional<Json> parse(const std::string& text);

// String conversions for the edges where Qt strings meet JSON.
[[nodiscard]] inline Json str(const QString& s) { return Json(s.toStdString()); }
[[nodiscard]] inline QString qstr(const Json& j) {
  return j.is_string() ? QString::fromStdString(j.get_ref<const std::string&>()) : QString();
}

}  // namespace json
}  // namespace qorvi
