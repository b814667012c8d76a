// Tolerant readers of a method call's argument map. Calls come from App, but
// their arguments are still checked: a missing key, a null, a value of another
// type or a non-finite number reads as absent, never as a throw.
#pragma once

#include "plugin_host/method_codec.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace qorvi::launcher::args {

using host::json;

// The value under `key` when `arguments` is an object holding it, else null.
[[nodiscard]] const json* find(const json& arguments, const char* key);

[[nodiscard]] std::optional<QString> string(const json& arguments, const char* key);
[[nodiscard]] std::optional<bool> boolean(const json& arguments, const char* key);
// Finite numbers only, integers or reals.
[[nodiscard]] std::optional<double> number(const json& arguments, const char* key);
// Integers, and reals with an integral value, within the range of int.
[[nodiscard]] std::optional<int> integer(const json& arguments, const char* key);
// The text entries of a list; other entries are skipped. Empty when absent.
[[nodiscard]] QStringList stringList(const json& arguments, const char* key);

[[nodiscard]] QString stringOr(const json& arguments, const char* key, const QString& fallback = {});
[[nodiscard]] bool boolOr(const json& arguments, const char* key, bool fallback);
[[nodiscard]] double doubleOr(const json& arguments, const char* key, double fallback);
[[nodiscard]] int intOr(const json& arguments, const char* key, int fallback);

// A JSON text value from a Qt string.
[[nodiscard]] inline json text(const QString& s) { return json(s.toStdString()); }
// A JSON list of texts.
[[nodiscard]] json textList(const QStringList& texts);
// The first of the paths a dialog chose, as a JSON text.
[[nodiscard]] inline json firstPath(const QStringList& paths) { return text(paths.first()); }
// {"width", "height"} as reals.
[[nodiscard]] inline json sizeJson(QSize s) { return json{{"width", double(s.width())}, {"height", double(s.height())}}; }

}  // namespace qorvi::launcher::args
