// Telephone regions: one region and the list the region picker shows (the
// common regions, then the regions by initial).
#pragma once

#include "json/json.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace qorvi::providers {

struct NationCodeListElement {
  // The dialling prefix with its plus sign, "+86".
  QString code;
  QString nation;
  // Romanisation of the name, for sorting and search.
  QString pinyin;
  // The group the region is listed under: "*" for the common regions, an
  // initial for the others, "" for the built-in list.
  std::optional<QString> tag;
  // Set by the region list on an entry that opens a new group.
  bool isShowSuspension = false;

  friend bool operator==(const NationCodeListElement&, const NationCodeListElement&) = default;
  friend size_t qHash(const NationCodeListElement& e, size_t seed = 0) { return qHashMulti(seed, e.code, e.nation); }

  // Tolerant: absent or null is the empty text, numbers and booleans their text.
  [[nodiscard]] static NationCodeListElement fromJson(const Json& json);
  // "code", "nation" and "pinyin" only.
  [[nodiscard]] Json toJson() const;
  // Mainland China: "+86", "中国内地", "zhong guo nei di".
  [[nodiscard]] static NationCodeListElement defaultRegion();
};

struct Area {
  QList<NationCodeListElement> usualList;
  // Initial → regions, in the order the server gave.
  QList<std::pair<QString, QList<NationCodeListElement>>> nationCodeMap;

  [[nodiscard]] static Area fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
};

}  // namespace qorvi::providers
