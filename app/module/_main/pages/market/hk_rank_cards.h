// How each rank card of the Hong Kong tab renders, merges and compares its
// rows, and its column header: the hot card per hot tab, the main board,
// the A/H premium and the new listings.
#pragma once

#include "app/module/_main/pages/market/ah_stock.h"
#include "app/module/_main/pages/market/hot_stock.h"
#include "app/module/_main/pages/market/list_header.h"
#include "app/module/_main/pages/market/new_stock.h"
#include "app/module/_main/pages/market/rank_list_view.h"

#include <memory>
#include <vector>

namespace qorvi::module::main2::market {

// The hot card's rows for one hot tab id (an unknown id ranks like "changeRate").
[[nodiscard]] std::shared_ptr<const RankListSpec<HotStock>> hotRankSpec(const QString& tabId);
[[nodiscard]] std::shared_ptr<const RankListSpec<HotStock>> mainBoardRankSpec();
[[nodiscard]] std::shared_ptr<const RankListSpec<AhStock>> ahRankSpec();
[[nodiscard]] std::shared_ptr<const RankListSpec<NewStock>> newStockRankSpec();

// The hot card's ranked cell of a row for a tab id.
[[nodiscard]] RankCell _getSortField(const QWidget* context, const HotStock& row, const QString& tabId);

[[nodiscard]] std::vector<ListHeaderColumn> mainBoardColumns();
[[nodiscard]] std::vector<ListHeaderColumn> ahColumns();
[[nodiscard]] std::vector<ListHeaderColumn> newStockColumns();

}  // namespace qorvi::module::main2::market
