// The order a server-sorted ranking keeps while live quotes move its rows:
// the value a push changes for each sortable column, and the order of the
// loaded rows under a sort mark by those values.
#pragma once

#include "app/module/utils/tables/table/rank_sort_info.h"
#include "app/quote/models/quote_model.h"

#include <QString>
#include <optional>
#include <vector>

namespace qorvi::module::main {

// The live value of column `field` in the quote (the security's current
// session for a US symbol); none for a column pushes do not move or a value
// the quote does not hold.
[[nodiscard]] std::optional<double> liveSortValue(const quote::QuoteModel& quote, const QString& field);

// The positions of `values` in the order `sort` marks, ties in their present
// order; none when the mark sorts nothing, a value is missing, or the order
// already holds.
[[nodiscard]] std::optional<std::vector<std::size_t>> liveOrder(const std::vector<std::optional<double>>& values,
                                                                const tables::RankSortInfo& sort);

}  // namespace qorvi::module::main
