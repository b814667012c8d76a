#include "launcher/plugins/plugin_args.h"

#include <cmath>
#include <limits>

namespace qorvi::launcher::args {

const json* find(const json& arguments, const char* key) {
  if (!arguments.is_object()) {
    return nullptr;
  }
  auto it = arguments.find(key);
  if (it == arguments.end() || it->is_null()) {
    return nullptr;
  }
  return &*it;
}

std::optional<QString> string(const json& arguments, const char* key) {
  const json* v = find(arguments, key);
  if (v == nullptr || !v->is_string()) {
    return std::nullopt;
  }
  return QString::fromStdString(v->get_ref<const std::string&>());
}

std::optional<bool> boolean(const json& arguments, const char* key) {
  const json* v = find(arguments, key);
  if (v == nullptr || !v->is_boolean()) {
    return std::nullopt;
  }
  return v->get<bool>();
}

std::optional<double> number(const json& arguments, const char* key) {
  const json* v = find(arguments, key);
  if (v == nullptr || !v->is_number()) {
    return std::nullopt;
  }
  const double d = v->get<double>();
  if (!std::isfinite(d)) {
    return std::nullopt;
  }
  return d;
}

std::optional<int> integer(const json& arguments, const char* key) {
  const json* v = find(arguments, key);
  if (v == nullptr) {
    return std::nullopt;
  }
  if (v->is_number_unsigned()) {
    const auto u = v->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      return std::nullopt;
    }
    return static_cast<int>(u);
  }
  if (v->is_number_integer()) {
    const auto i = v->get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
      return std::nullopt;
    }
    return static_cast<int>(i);
  }
  if (v->is_number_float()) {
    const double d = v->get<double>();
    if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max()) {
      return std::nullopt;
    }
    return static_cast<int>(d);
  }
  return std::nullopt;
}

QStringList stringList(const json& arguments, const char* key) {
  QStringList out;
  const json* v = find(arguments, key);
  if (v == nullptr || !v->is_array()) {
    return out;
  }
  for (const json& entry : *v) {
    if (entry.is_string()) {
      out << QString::fromStdString(entry.get_ref<const std::string&>());
    }
  }
  return out;
}

QString stringOr(const json& arguments, const char* key, const QString& fallback) {
  return string(arguments, key).value_or(fallback);
}

bool boolOr(const json& arguments, const char* key, bool fallback) {
  return boolean(arguments, key).value_or(fallback);
}

double doubleOr(const json& arguments, const char* key, double fallback) {
  return number(arguments, key).value_or(fallback);
}

int intOr(const json& arguments, const char* key, int fallback) {
  return integer(arguments, key).value_or(fallback);
}

json textList(const QStringList& texts) {
  json list = json::array();
  for (const QString& t : texts) {
    list.push_back(t.toStdString());
  }
  return list;
}

}  // namespace qorvi::launcher::args
