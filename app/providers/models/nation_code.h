// Telephone regions: one region and the list the region picker shows (the
// common regions, then the regions by initial).
#pragma once

#include "json/json.h"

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
  // The initial the region is listed under, "*" for the common regions.
  std::optional<QString> indexKey;
  bool selected = false;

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
