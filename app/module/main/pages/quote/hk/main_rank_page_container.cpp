#include "app/module/main/pages/quote/hk/main_rank_page_container.h"

#include "app/module/main/pages/quote/hk/hk_rank_stock_view_model.h"

namespace qorvi::module::main {

MainRankPageContainer::MainRankPageContainer(QWidget* parent)
    : HKRankListFrame({.refreshGroup = QStringLiteral("quote/hk"), .bmpTip = true, .reportBmpUse = true}, parent) {
  setObjectName(QStringLiteral("mainRank"));
  const bool bmp = isBMP(core::MarketType::hk);
  _list = &build<HKRankStockViewModel>(
      [bmp] { return std::make_shared<HKRankStockViewModel>(true, bmp ? 20 : 50, !bmp, QStringLiteral("MAIN")); });
}

}  // namespace qorvi::module::main
