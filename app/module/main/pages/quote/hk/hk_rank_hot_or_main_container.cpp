#include "app/module/main/pages/quote/hk/hk_rank_hot_or_main_container.h"

#include "app/module/main/pages/quote/hk/hk_rank_stock_view_model.h"

namespace qorvi::module::main {

HKRankHotOrMainContainer::HKRankHotOrMainContainer(std::optional<QString> market, QWidget* parent)
    : HKRankListFrame({.refreshGroup = QStringLiteral("quote/hk/rank")}, parent) {
  setObjectName(market ? QStringLiteral("rankMain") : QStringLiteral("rankHot"));
  _list = &build<HKRankStockViewModel>([market = std::move(market)] {
    return std::make_shared<HKRankStockViewModel>(false, hkListPageSize(), false, market);
  });
}

}  // namespace qorvi::module::main
