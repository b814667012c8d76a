#include "app/module/quotes/pages/widgets/list_answer.h"

#include "app/core/utils/list.h"

#include <QVariantList>
#include <cmath>
#include <stdexcept>

namespace qorvi::module::quotes {

ListPage readListPage(const Json& payload, bool listMayBeAbsent) {
  if (!payload.is_object()) throw std::invalid_argument("list answer is not a map");
  ListPage page;
  const auto list = payload.find("list");
  if (list == payload.end() || list->is_null()) {
    if (!listMayBeAbsent) throw std::invalid_argument("\"list\" is missing");
  } else if (!list->is_array()) {
    throw std::invalid_argument("\"list\" is not a list");
  } else {
    page.rows = *list;
  }
  const auto more = payload.find("hasNextPage");
  if (more == payload.end() || !more->is_boolean()) throw std::invalid_argument("\"hasNextPage\" is not a boolean");
  page.hasNextPage = more->get<bool>();
  return page;
}

Json mergeRows(Json shown, const Json& page, bool descending, const QString& sortField) {
  return core::mergeToUniqueSortedRows(std::move(shown), page, descending, sortField);
}

Json takeListPage(Json shown, const Json& page, bool loadMore, bool descending, const QString& sortField,
                  big_table::TableController& table) {
  if (loadMore) return mergeRows(std::move(shown), page, descending, sortField);
  table.animateTo();
  table.setLoadable();
  return page;
}

namespace {

QVariant toVariant(const Json& value) {
  switch (value.type()) {
    case Json::value_t::boolean:
      return value.get<bool>();
    case Json::value_t::number_integer:
      return QVariant::fromValue(value.get<qint64>());
    case Json::value_t::number_unsigned:
      return QVariant::fromValue(static_cast<qint64>(value.get<quint64>()));
    case Json::value_t::number_float:
      return value.get<double>();
    case Json::value_t::string:
      return json::qstr(value);
    case Json::value_t::array: {
      QVariantList out;
      out.reserve(static_cast<qsizetype>(value.size()));
      for (const Json& item : value) out.append(toVariant(item));
      return out;
    }
    case Json::value_t::object:
      return rowToVariantMap(value);
    default:
      return {};
  }
}

}  // namespace

QVariantMap rowToVariantMap(const Json& row) {
  QVariantMap out;
  if (!row.is_object()) return out;
  for (auto it = row.begin(); it != row.end(); ++it) out.insert(QString::fromStdString(it.key()), toVariant(it.value()));
  return out;
}

std::vector<QVariantMap> rowsToVariantMaps(const Json& rows, bool objectsOnly) {
  std::vector<QVariantMap> out;
  if (!rows.is_array()) return out;
  out.reserve(rows.size());
  // The rows of a list name the same few members: each name is decoded once
  // and its text shared by every row.
  std::vector<std::pair<const std::string*, QString>> names;
  const auto nameOf = [&names](const std::string& key) -> const QString& {
    for (const auto& [raw, text] : names) {
      if (*raw == key) return text;
    }
    return names.emplace_back(&key, QString::fromStdString(key)).second;
  };
  for (const Json& row : rows) {
    if (!row.is_object()) {
      if (!objectsOnly) out.emplace_back();
      continue;
    }
    QVariantMap& map = out.emplace_back();
    for (auto it = row.begin(); it != row.end(); ++it) map.insert(nameOf(it.key()), toVariant(it.value()));
  }
  return out;
}

std::optional<double> numberOf(const QVariant& value) {
  const QMetaType type = value.metaType();
  if (type != QMetaType::fromType<double>() && type != QMetaType::fromType<qint64>() &&
      type != QMetaType::fromType<int>() && type != QMetaType::fromType<float>()) {
    return std::nullopt;
  }
  const double v = value.toDouble();
  if (std::isnan(v)) return std::nullopt;
  return v;
}

}  // namespace qorvi::module::quotes
