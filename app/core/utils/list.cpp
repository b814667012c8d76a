#include "app/core/utils/list.h"

#include <algorithm>
#include <unordered_map>

namespace qorvi::core {

int commonCompare(const Json& a, const Json& b) {
  if (a.is_string() && b.is_string()) {
    // Code units, as the servers' own ordering of texts.
    const QString x = QString::fromStdString(a.get_ref<const std::string&>());
    const QString y = QString::fromStdString(b.get_ref<const std::string&>());
    const int c = QString::compare(x, y, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  if (a.is_number() && b.is_number()) {
    if (a.is_number_float() || b.is_number_float()) {
      const double x = a.get<double>();
      const double y = b.get<double>();
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.is_number_unsigned() || b.is_number_unsigned()) {
      // Mixed signed and unsigned: a negative signed value is below every unsigned one.
      if (a.is_number_unsigned() && b.is_number_unsigned()) {
        const auto x = a.get<std::uint64_t>();
        const auto y = b.get<std::uint64_t>();
        return x < y ? -1 : (x > y ? 1 : 0);
      }
      if (a.is_number_unsigned()) return b.get<std::int64_t>() < 0 ? 1 : commonCompare(a, Json(b.get<std::uint64_t>()));
      return a.get<std::int64_t>() < 0 ? -1 : commonCompare(Json(a.get<std::uint64_t>()), b);
    }
    const auto x = a.get<std::int64_t>();
    const auto y = b.get<std::int64_t>();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  return 0;
}

namespace {

// Rows by the sort field: numbers, then texts, then rows without either.
template <typename It>
void sortRowsBy(It begin, It end, bool descending, const QString& sortField) {
  const std::string field = sortField.toStdString();
  static const Json missing;
  auto valueOf = [&field](const Json& item) -> const Json& {
    if (!item.is_object()) return missing;
    const auto it = item.find(field);
    return it == item.end() ? missing : *it;
  };
  // A column can hold numbers for some rows and texts for others; comparing
  // only like with like would not be an ordering and could break the sort.
  auto kindRank = [](const Json& v) { return v.is_number() ? 0 : (v.is_string() ? 1 : 2); };
  std::stable_sort(begin, end, [&](const Json& a, const Json& b) {
    const Json& x = valueOf(a);
    const Json& y = valueOf(b);
    const int rx = kindRank(x);
    const int ry = kindRank(y);
    if (rx != ry) return rx < ry;
    const int c = commonCompare(x, y);
    return descending ? c > 0 : c < 0;
  });
}

const std::string* symbolOf(const Json& item) {
  if (!item.is_object()) return nullptr;
  const auto it = item.find("symbol");
  return it != item.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

}  // namespace

QList<Json> mergeToUniqueSortedList(const QList<Json>& first, const QList<Json>& second, bool descending,
                                    const QString& sortField) {
  qsizetype anonymous = 0;
  QList<Json> merged = addUnique(first, second, [&anonymous](const Json& item) {
    if (const std::string* symbol = symbolOf(item)) return QStringLiteral("s:") + QString::fromStdString(*symbol);
    // A row without a symbol has no identity to merge on: keep every one of them.
    return QStringLiteral("#") + QString::number(anonymous++);
  });
  sortRowsBy(merged.begin(), merged.end(), descending, sortField);
  return merged;
}

Json mergeToUniqueSortedRows(Json first, const Json& second, bool descending, const QString& sortField) {
  Json out = Json::array();
  auto& rows = out.get_ref<Json::array_t&>();
  rows.reserve((first.is_array() ? first.size() : 0) + (second.is_array() ? second.size() : 0));
  std::unordered_map<std::string, std::size_t> position;
  position.reserve(rows.capacity());
  auto add = [&](Json&& item) {
    if (const std::string* symbol = symbolOf(item)) {
      const auto [it, fresh] = position.try_emplace(*symbol, rows.size());
      if (!fresh) {
        rows[it->second] = std::move(item);
        return;
      }
    }
    rows.push_back(std::move(item));
  };
  if (first.is_array()) {
    for (Json& item : first.get_ref<Json::array_t&>()) add(std::move(item));
  }
  if (second.is_array()) {
    for (const Json& item : second) add(Json(item));
  }
  sortRowsBy(rows.begin(), rows.end(), descending, sortField);
  return out;
}

}  // namespace qorvi::core
