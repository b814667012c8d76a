#include "app/module/main/pages/quote/hk/ipo_list_container.h"

#include "app/module/main/pages/quote/hk/hk_rank_ipo_view_model.h"

namespace qorvi::module::main {

IpoListContainer::IpoListContainer(QWidget* parent)
    : HKRankListFrame({.refreshGroup = QStringLiteral("quote/hk"), .bmpTip = true, .reportBmpUse = true}, parent) {
  setObjectName(QStringLiteral("ipoList"));
  const bool bmp = isBMP(core::MarketType::hk);
  _list = &build<HKRankIpoViewModel>([bmp] { return std::make_shared<HKRankIpoViewModel>(bmp ? 20 : 50, !bmp, true); });
}

}  // namespace qorvi::module::main
