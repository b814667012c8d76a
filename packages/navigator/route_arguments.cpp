#include "navigator/route_arguments.h"

namespace qorvi::navigator {

RouteArgumentError::RouteArgumentError(const QString& message) : std::runtime_error(message.toStdString()) {}

namespace detail {

bool isAbsent(const QVariant& value) {
  return !value.isValid() || value.metaType() == QMetaType::fromType<std::nullptr_t>();
}

QString kindName(QMetaType type) {
  if (!type.isValid()) {
    return QStringLiteral("nothing");
  }
  return QString::fromLatin1(type.name());
}

QString kindName(const QVariant& value) { return isAbsent(value) ? QStringLiteral("nothing") : kindName(value.metaType()); }

}  // namespace detail

RouteArguments RouteArguments::of(QVariant value) {
  RouteArguments args;
  if (!detail::isAbsent(value)) {
    args._value = std::move(value);
  }
  return args;
}

QVariantMap RouteArguments::map() const {
  if (!isMap()) {
    throw RouteArgumentError(
        QStringLiteral("route arguments are %1, expected a map").arg(detail::kindName(_value)));
  }
  return _value.value<QVariantMap>();
}

QVariantMap RouteArguments::mapOrEmpty() const { return isNone() ? QVariantMap() : map(); }

bool RouteArguments::contains(const QString& key) const {
  return isMap() && !detail::isAbsent(_value.value<QVariantMap>().value(key));
}

QVariant RouteArguments::lookup(const QString& key) const {
  if (isNone()) {
    return {};
  }
  if (!isMap()) {
    throw RouteArgumentError(QStringLiteral("route arguments are %1, expected a map to read \"%2\" from")
                                 .arg(detail::kindName(_value), key));
  }
  // Reads the stored map in place: no copy of the whole map per parameter.
  const auto* map = static_cast<const QVariantMap*>(_value.constData());
  return map->value(key);
}

std::optional<double> RouteArguments::getNumberOrNull(const QString& key) const {
  const QVariant v = lookup(key);
  if (detail::isAbsent(v)) {
    return std::nullopt;
  }
  if (v.metaType() == QMetaType::fromType<double>()) {
    return v.value<double>();
  }
  if (detail::holds<qint64>(v)) {
    return double(detail::take<qint64>(v));
  }
  throw RouteArgumentError(
      QStringLiteral("route argument \"%1\" is %2, expected a number").arg(key, detail::kindName(v)));
}

}  // namespace qorvi::navigator
