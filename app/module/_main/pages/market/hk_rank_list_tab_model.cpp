#include "app/module/_main/pages/market/hk_rank_list_tab_model.h"

#include <QString>

namespace qorvi::module::main2::market {

HKRankListTabModel HKRankListTabModelExtend::fromValue(QStringView tabId) {
  return utils::enumByName<HKRankListTabModel>(tabId.toString()).value_or(HKRankListTabModel::changeRate);
}

}  // namespace qorvi::module::main2::market
