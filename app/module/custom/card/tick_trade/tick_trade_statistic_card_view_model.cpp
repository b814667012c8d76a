#include "app/module/custom/card/tick_trade/tick_trade_statistic_card_view_model.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/custom/base/refresh_after_rights.h"
#include "app/providers/permission/permission_manager.h"

namespace qorvi::module::custom {

TickTradeStatisticCardViewModel::TickTradeStatisticCardViewModel(ccview::CCCardConfig config,
                                                                 providers::PermissionManager* permissions)
    : AssetCardViewModel(std::move(config)), _permissions(permissions) {
  (void)data();
  start();
}

providers::PermissionManager& TickTradeStatisticCardViewModel::permissions() const {
  return _permissions ? *_permissions : providers::PermissionManager::shared();
}

bool TickTradeStatisticCardViewModel::isRealtime() const {
  return permissions().isDynamicQuoteEnable(core::SymbolUtils::market(assetId()));
}

QCoro::Task<void> TickTradeStatisticCardViewModel::refresh() { return refreshAfterRights(this, permissions()); }

}  // namespace qorvi::module::custom
