#include "app/module/main/pages/quote/hk/all_hk_stock_container.h"

#include "app/module/main/pages/quote/hk/hk_rank_stock_view_model.h"

namespace qorvi::module::main {

AllHKStockContainer::AllHKStockContainer(QWidget* parent)
    : HKRankListFrame({.refreshGroup = QStringLiteral("quote/hk"),
                       .bmpTip = true,
                       .tipFollowsPermission = true,
                       .reportBmpUse = true},
                      parent) {
  setObjectName(QStringLiteral("allHKStock"));
  const bool bmp = isBMP(core::MarketType::hk);
  _list = &build<HKRankStockViewModel>([bmp] { return std::make_shared<HKRankStockViewModel>(true, bmp ? 20 : 50, !bmp); });
}

}  // namespace qorvi::module::main
