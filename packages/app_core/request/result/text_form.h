// The text form of a value as a log line or a result shows it: texts as they
// are, "true"/"false", integers in decimal, reals in their shortest form
// ("12.0"), nothing as "null", JSON compact; other types through their own
// toString() or their QDebug output (enumerations: "ErrorType.biz").
#pragma once

#include "decimal/decimal.h"
#include "json/json.h"

#include <QDebug>
#include <QString>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace qorvi::app_core {

namespace detail {
template <typename T>
concept HasToString = requires(const T& v) {
  { v.toString() } -> std::convertible_to<QString>;
};
template <typename T>
concept DebugStreamable = requires(QDebug& d, const T& v) { d << v; };
template <typename>
inline constexpr bool kAlwaysFalse = false;
}  // namespace detail

template <typename T>
[[nodiscard]] QString textForm(const T& value) {
  if constexpr (std::is_same_v<T, QString>) {
    return value;
  } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
  } else if constexpr (std::is_integral_v<T>) {
    return QString::number(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return QString::fromStdString(shortestRealText(static_cast<double>(value)));
  } else if constexpr (std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, std::monostate>) {
    return QStringLiteral("null");
  } else if constexpr (std::is_same_v<T, Json>) {
    return json::toQString(value);
  } else if constexpr (requires { typename T::value_type; requires std::is_same_v<T, std::optional<typename T::value_type>>; }) {
    return value ? textForm(*value) : QStringLiteral("null");
  } else if constexpr (detail::HasToString<T>) {
    return value.toString();
  } else if constexpr (detail::DebugStreamable<T>) {
    QString out;
    QDebug(&out).noquote().nospace() << value;
    return out;
  } else {
    static_assert(detail::kAlwaysFalse<T>, "give the type a toString() or a QDebug operator<<");
  }
}

inline QString textForm(const char* value) { return QString::fromUtf8(value); }

}  // namespace qorvi::app_core
