// The page state of a ranking list that keeps its own rows outside a table
// view model (the warrant statistics lists of the quote centre).
#pragma once

#include "app/widgets/table/table_elements.h"

#include <QString>
#include <optional>
#include <vector>

namespace qorvi::module::tables {

template <class T>
struct ColumnInfo {
  std::vector<T> rows;
  table::ColumnSortType sortType = table::ColumnSortType::NONE;
  QString sortField;
  bool hasMore = false;
  // The page last loaded, from 1; kept by copy.
  int pageNum = 1;

  // New rows; each other value from the arguments where given, else kept.
  [[nodiscard]] ColumnInfo copy(std::vector<T> newRows, std::optional<table::ColumnSortType> newSortType = std::nullopt,
                                std::optional<QString> newSortField = std::nullopt,
                                std::optional<bool> newHasMore = std::nullopt) const {
    ColumnInfo out;
    out.rows = std::move(newRows);
    out.sortType = newSortType.value_or(sortType);
    out.sortField = newSortField.value_or(sortField);
    out.hasMore = newHasMore.value_or(hasMore);
    out.pageNum = pageNum;
    return out;
  }
};

}  // namespace qorvi::module::tables
