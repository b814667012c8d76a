// The tick card's state: one security whose tick-by-tick trades and trade
// statistics the card shows while the user has real-time quotes for its
// market. A refresh asks for the quote rights again first, so rights gained
// since show at once.
#pragma once

#include "app/module/custom/base/asset_card_view_model.h"
#include "app/module/custom/card/tick_trade/tick_trade_card_data.h"

namespace qorvi::providers {
class PermissionManager;
}

namespace qorvi::module::custom {

class TickTradeStatisticCardViewModel final : public AssetCardViewModel {
  Q_OBJECT

public:
  // `permissions`: the quote rights to follow (the engine's when null).
  explicit TickTradeStatisticCardViewModel(ccview::CCCardConfig config,
                                           providers::PermissionManager* permissions = nullptr);

  [[nodiscard]] TickTradeCardData& data() { return dataOf<TickTradeCardData>(); }
  [[nodiscard]] bool isRealtime() const;
  [[nodiscard]] providers::PermissionManager& permissions() const;

  // Fetches the quote rights again, then refreshes the card's views.
  [[nodiscard]] QCoro::Task<void> refresh() override;

protected:
  [[nodiscard]] QString& assetIdField() override { return data().assetId; }

private:
  providers::PermissionManager* _permissions;
};

}  // namespace qorvi::module::custom
