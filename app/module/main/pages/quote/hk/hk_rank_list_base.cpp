#include "app/module/main/pages/quote/hk/hk_rank_list_base.h"

#include "app/providers/permission/permission_manager.h"

namespace qorvi::module::main {

int PageSizeRule::hkRequestPageSize(int listPageSize) {
  return providers::PermissionManager::shared().isBMP(core::MarketType::hk) ? 20 : listPageSize;
}

int PageSizeRule::wireSortType(const tables::RankSortInfo& sort) {
  return sort.sortType == tables::RankSortType::DESC ? 1 : 0;
}

}  // namespace qorvi::module::main
