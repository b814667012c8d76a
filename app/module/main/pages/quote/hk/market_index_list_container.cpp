#include "app/module/main/pages/quote/hk/market_index_list_container.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/main/pages/quote/hk/market_index_list_view_model.h"

namespace qorvi::module::main {

namespace {

RankListFrameOptions indexListOptions(const QString& symbol, QString refreshGroup) {
  const core::MarketType market = core::SymbolUtils::market(symbol);
  return {.refreshGroup = std::move(refreshGroup),
          .market = market,
          .bmpTip = market == core::MarketType::hk,
          .reportBmpUse = true};
}

}  // namespace

MarketIndexListContainer::MarketIndexListContainer(QString symbol, QString refreshGroup, QWidget* parent)
    : HKRankListFrame(indexListOptions(symbol, std::move(refreshGroup)), parent) {
  setObjectName(symbol);
  const bool bmp = isBMP(options().market);
  _list = &build<MarketIndexListViewModel>([symbol = std::move(symbol), bmp] {
    return std::make_shared<MarketIndexListViewModel>(symbol, MarketIndexListOptions{.supportLoadMore = !bmp});
  });
}

}  // namespace qorvi::module::main
