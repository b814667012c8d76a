// The arguments a route is opened with: nothing, a map of named values, or
// any single value. Values travel unchanged and are read back by their exact
// kind: a text "1" is never an integer. A read that does not fit (missing,
// another kind, not a map) throws RouteArgumentError while the page is being
// built; the navigator reports it to the error guard and shows its error page.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <stdexcept>

namespace qorvi::navigator {

class RouteArgumentError final : public std::runtime_error {
public:
  explicit RouteArgumentError(const QString& message);
  [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }
};

namespace detail {

// Whether `value` holds exactly T. Integers widen (an int is a qint64), nothing
// else converts.
template <class T>
[[nodiscard]] bool holds(const QVariant& value) {
  const QMetaType type = value.metaType();
  if constexpr (std::is_same_v<T, qint64>) {
    return type == QMetaType::fromType<qint64>() || type == QMetaType::fromType<int>();
  } else if constexpr (std::is_same_v<T, QVariant>) {
    return true;
  } else {
    return type == QMetaType::fromType<T>();
  }
}

template <class T>
[[nodiscard]] T take(const QVariant& value) {
  if constexpr (std::is_same_v<T, QVariant>) {
    return value;
  } else if constexpr (std::is_same_v<T, qint64>) {
    return value.metaType() == QMetaType::fromType<int>() ? qint64(value.value<int>()) : value.value<qint64>();
  } else {
    return value.value<T>();  // the kind was checked: no conversion happens
  }
}

// Null and an invalid variant both mean "no value".
[[nodiscard]] bool isAbsent(const QVariant& value);
[[nodiscard]] QString kindName(const QVariant& value);
[[nodiscard]] QString kindName(QMetaType type);

}  // namespace detail

class RouteArguments final {
public:
  // No arguments at all.
  RouteArguments() = default;
  RouteArguments(QVariantMap map) : _value(std::move(map)) {}  // NOLINT: a map is the usual case
  // Any value; an invalid or null variant is no arguments.
  [[nodiscard]] static RouteArguments of(QVariant value);

  [[nodiscard]] bool isNone() const { return detail::isAbsent(_value); }
  [[nodiscard]] bool isMap() const { return _value.metaType() == QMetaType::fromType<QVariantMap>(); }
  [[nodiscard]] const QVariant& value() const { return _value; }

  // The map; throws unless the arguments are a map.
  [[nodiscard]] QVariantMap map() const;
  // A map, or an empty map for no arguments; throws for anything else.
  [[nodiscard]] QVariantMap mapOrEmpty() const;
  [[nodiscard]] bool contains(const QString& key) const;

  // A required parameter: present and of kind T.
  template <class T>
  [[nodiscard]] T get(const QString& key) const {
    const QVariant v = lookup(key);
    if (detail::isAbsent(v)) {
      throw RouteArgumentError(QStringLiteral("route argument \"%1\" is missing").arg(key));
    }
    return checked<T>(key, v);
  }

  // A parameter that may be absent; present, it must be of kind T.
  template <class T>
  [[nodiscard]] std::optional<T> getOrNull(const QString& key) const {
    const QVariant v = lookup(key);
    if (detail::isAbsent(v)) {
      return std::nullopt;
    }
    return checked<T>(key, v);
  }

  // A parameter with a default for when it is absent.
  template <class T>
  [[nodiscard]] T getOr(const QString& key, T fallback) const {
    std::optional<T> v = getOrNull<T>(key);
    return v ? std::move(*v) : std::move(fallback);
  }

  // A number: an integer or a real, as a real.
  [[nodiscard]] std::optional<double> getNumberOrNull(const QString& key) const;

  // A list whose every element is of kind T.
  template <class T>
  [[nodiscard]] std::optional<QList<T>> getListOrNull(const QString& key) const {
    std::optional<QVariantList> list = getOrNull<QVariantList>(key);
    if (!list) {
      return std::nullopt;
    }
    QList<T> out;
    out.reserve(list->size());
    for (qsizetype i = 0; i < list->size(); ++i) {
      out.append(checked<T>(QStringLiteral("%1[%2]").arg(key).arg(i), list->at(i)));
    }
    return out;
  }

  // The arguments themselves as one value of kind T (a route that takes, say, a text).
  template <class T>
  [[nodiscard]] T as() const {
    if (!detail::holds<T>(_value) || detail::isAbsent(_value)) {
      throw RouteArgumentError(QStringLiteral("route arguments are %1, expected %2")
                                   .arg(detail::kindName(_value), detail::kindName(QMetaType::fromType<T>())));
    }
    return detail::take<T>(_value);
  }

private:
  // The value under `key`, or an invalid variant; throws when the arguments
  // are neither a map nor none.
  [[nodiscard]] QVariant lookup(const QString& key) const;

  template <class T>
  [[nodiscard]] static T checked(const QString& key, const QVariant& v) {
    if (!detail::holds<T>(v)) {
      throw RouteArgumentError(QStringLiteral("route argument \"%1\" is %2, expected %3")
                                   .arg(key, detail::kindName(v), detail::kindName(QMetaType::fromType<T>())));
    }
    return detail::take<T>(v);
  }

  QVariant _value;
};

}  // namespace qorvi::navigator
