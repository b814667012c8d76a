#include "app/module/main/pages/quote/hk/hk_rank_ipo_container.h"

#include "app/module/main/pages/quote/hk/hk_rank_ipo_view_model.h"

namespace qorvi::module::main {

HKRankIpoContainer::HKRankIpoContainer(QWidget* parent)
    : HKRankListFrame({.refreshGroup = QStringLiteral("quote/hk/rank")}, parent) {
  setObjectName(QStringLiteral("rankIpo"));
  _list = &build<HKRankIpoViewModel>([] { return std::make_shared<HKRankIpoViewModel>(hkListPageSize(), false, false); });
}

}  // namespace qorvi::module::main
