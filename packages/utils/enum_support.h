// Closed sets of named values with a position, a member name and a text form
// "<Enumeration>.<member>" (what log lines and joined texts show).
//
//   QORVI_ENUM(TradePageMode, normal, modify, greyMarket, greyMarketModify);
//
// declares `enum class TradePageMode` and the table that enumName, enumText,
// enumValues and enumByName read. QORVI_ENUM_NAMED gives the text form a type
// name that is not a usable C++ identifier.
#pragma once

#include <QDebug>
#include <QString>
#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string_view>
#include <type_traits>

namespace qorvi::utils {

namespace detail {

constexpr bool isNameSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr std::size_t countNames(std::string_view list) {
  std::size_t n = 1;
  for (char c : list) {
    if (c == ',') ++n;
  }
  return n;
}

template <std::size_t N>
constexpr std::array<std::string_view, N> splitNames(std::string_view list) {
  std::array<std::string_view, N> out{};
  std::size_t i = 0;
  std::size_t start = 0;
  for (std::size_t pos = 0; pos <= list.size(); ++pos) {
    if (pos == list.size() || list[pos] == ',') {
      std::size_t b = start;
      std::size_t e = pos;
      while (b < e && isNameSpace(list[b])) ++b;
      while (e > b && isNameSpace(list[e - 1])) --e;
      // A member spelled with a trailing "_" because its name is a C++ keyword
      // (`auto_`, `concept_`) keeps its plain name in texts and look-ups.
      if (e - b > 1 && list[e - 1] == '_') --e;
      out[i++] = list.substr(b, e - b);
      start = pos + 1;
    }
  }
  return out;
}

}  // namespace detail

template <std::size_t N>
struct EnumTable {
  std::string_view typeName;
  std::array<std::string_view, N> names;
};

template <std::size_t N>
constexpr EnumTable<N> makeEnumTable(std::string_view typeName, std::string_view list) {
  return EnumTable<N>{typeName, detail::splitNames<N>(list)};
}

// An enumeration declared with QORVI_ENUM (its table is found by argument-dependent lookup).
template <typename E>
concept QorviEnum = std::is_enum_v<E> && requires(E e) { qorviEnumTable(e); };

template <QorviEnum E>
constexpr const auto& enumTable() {
  return qorviEnumTable(E{});
}

template <QorviEnum E>
constexpr std::size_t enumCount() {
  return enumTable<E>().names.size();
}

// Position in declaration order, from 0.
template <QorviEnum E>
[[nodiscard]] constexpr int enumIndex(E value) {
  return static_cast<int>(value);
}

// The member's own name ("greyMarketModify").
template <QorviEnum E>
[[nodiscard]] constexpr std::string_view enumName(E value) {
  const auto& t = enumTable<E>();
  const auto i = static_cast<std::size_t>(value);
  return i < t.names.size() ? t.names[i] : std::string_view();
}

// The enumeration's name ("TradePageMode").
template <QorviEnum E>
[[nodiscard]] constexpr std::string_view enumTypeName() {
  return enumTable<E>().typeName;
}

// "TradePageMode.greyMarketModify".
template <QorviEnum E>
[[nodiscard]] QString enumText(E value) {
  const std::string_view type = enumTypeName<E>();
  const std::string_view name = enumName(value);
  QString out;
  out.reserve(static_cast<qsizetype>(type.size() + name.size() + 1));
  out += QLatin1String(type.data(), static_cast<qsizetype>(type.size()));
  out += QLatin1Char('.');
  out += QLatin1String(name.data(), static_cast<qsizetype>(name.size()));
  return out;
}

template <QorviEnum E>
[[nodiscard]] constexpr std::array<E, enumCount<E>()> enumValues() {
  std::array<E, enumCount<E>()> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<E>(i);
  return out;
}

// The member at a position; nothing outside 0..count-1.
template <QorviEnum E>
[[nodiscard]] constexpr std::optional<E> enumFromIndex(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= enumCount<E>()) return std::nullopt;
  return static_cast<E>(index);
}

// The member whose name is exactly `name`; nothing otherwise.
template <QorviEnum E>
[[nodiscard]] constexpr std::optional<E> enumByName(std::string_view name) {
  const auto& t = enumTable<E>();
  for (std::size_t i = 0; i < t.names.size(); ++i) {
    if (t.names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

template <QorviEnum E>
[[nodiscard]] constexpr std::optional<E> enumByName(const char* name) {
  return enumByName<E>(std::string_view(name));
}

template <QorviEnum E>
[[nodiscard]] std::optional<E> enumByName(const QString& name) {
  const QByteArray latin = name.toUtf8();
  return enumByName<E>(std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())));
}

template <QorviEnum E>
QDebug operator<<(QDebug debug, E value) {
  QDebugStateSaver saver(debug);
  debug.noquote().nospace() << enumText(value);
  return debug;
}

template <QorviEnum E>
std::ostream& operator<<(std::ostream& out, E value) {
  return out << enumTypeName<E>() << '.' << enumName(value);
}

}  // namespace qorvi::utils

// The stream operators are brought into the enumeration's own namespace, where
// argument-dependent lookup finds them.
#define QORVI_ENUM_NAMED(Name, TextName, ...)                                                              \
  enum class Name { __VA_ARGS__ };                                                                         \
  inline constexpr auto Name##_qorviEnumTable =                                                            \
      ::qorvi::utils::makeEnumTable<::qorvi::utils::detail::countNames(#__VA_ARGS__)>(TextName, #__VA_ARGS__); \
  [[maybe_unused]] constexpr const auto& qorviEnumTable(Name) { return Name##_qorviEnumTable; }            \
  using ::qorvi::utils::operator<<

#define QORVI_ENUM(Name, ...) QORVI_ENUM_NAMED(Name, #Name, __VA_ARGS__)
