// Order of the stock position table's rows by a column: a stable merge sort
// in which missing values and "--" stand last whichever the direction, texts
// compare by their lower-cased short pinyin (made once per row) and numbers
// by value.
#pragma once

#include "app/module/utils/tables/trade_position_list/trade_position_model.h"

#include <QString>
#include <variant>
#include <vector>

namespace qorvi::module::tables {

class PositionSortHelper final {
public:
  PositionSortHelper() = delete;

  enum class Direction { none, descending, ascending };

  // What a row sorts by for a column key: nothing, a text key or a number.
  using Attribute = std::variant<std::monostate, const QString*, double>;
  [[nodiscard]] static Attribute attribute(const TradePositionModel& row, const QString& field);

  // <0: a before b; >0: a after b; 0: equal (the stable sort keeps their order).
  [[nodiscard]] static int compare(const TradePositionModel& a, const TradePositionModel& b, const QString& field,
                                   Direction direction);

  // In place; with `none` the order is kept.
  static void sort(std::vector<TradePositionModel>& rows, const QString& field, Direction direction);
};

}  // namespace qorvi::module::tables
