#include "app/module/main/pages/quote/hk/index_plate_list_container.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/main/pages/quote/hk/market_index_list_view_model.h"

namespace qorvi::module::main {

IndexPlateListContainer::IndexPlateListContainer(QString symbol, QWidget* parent)
    : HKRankListFrame({.market = core::SymbolUtils::market(symbol)}, parent) {
  setObjectName(QStringLiteral("indexPlateList"));
  _list = &build<MarketIndexListViewModel>([symbol = std::move(symbol)] {
    return std::make_shared<MarketIndexListViewModel>(symbol, MarketIndexListOptions{.pageSizeWithoutPermission = 0});
  });
}

}  // namespace qorvi::module::main
