// Order of the fund position table's rows by a column: the stock position
// table's rules (stable, missing values and "--" last in both directions,
// texts by lower-cased pinyin initials, numbers by value).
#pragma once

#include "app/module/utils/tables/table/rank_sort_info.h"
#include "app/providers/fund_manager/fund_models.h"

#include <vector>

namespace qorvi::module::tables {

class FundPositionSortHelper final {
public:
  FundPositionSortHelper() = delete;
  // In place; with no sort type the order is kept.
  static void sort(std::vector<providers::FundTradePosition>& rows, const RankSortInfo& info);
};

}  // namespace qorvi::module::tables
