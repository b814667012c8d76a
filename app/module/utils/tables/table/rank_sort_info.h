// The sort of a desktop data table: the sorted column's field key and its
// direction, and how a header click moves the direction on.
#pragma once

#include <QString>

namespace qorvi::module::tables {

// Positions 0, 1, 2; the name of a value is its identifier ("DESC").
enum class RankSortType { ASC, DESC, NONE };

[[nodiscard]] QString rankSortTypeName(RankSortType type);

struct RankSortInfo {
  QString sortField;
  RankSortType sortType = RankSortType::NONE;

  [[nodiscard]] RankSortInfo copy() const { return *this; }
  // Sets the type whose name equals `name` ignoring case; false (and the type
  // unchanged) for any other name.
  [[nodiscard]] bool setType(const QString& name);
  // NONE → DESC → ASC → DESC on the default column, ASC → NONE elsewhere.
  void updateToNextSortType(bool isDefaultType = false);

  friend bool operator==(const RankSortInfo&, const RankSortInfo&) = default;
};

}  // namespace qorvi::module::tables
