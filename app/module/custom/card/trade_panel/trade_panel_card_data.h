// The trade panel card's data: the security of its order panel and the
// currency text it trades in, both kept as stored ({"assetId",
// "currencyType"}); currency() reads the text by the currency rule.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "ccview/cc_card_data.h"

#include <QString>
#include <memory>

namespace qorvi::module::custom {

class TradePanelCardData final : public ccview::CCCardData {
public:
  TradePanelCardData() = default;
  TradePanelCardData(QString assetId, QString currencyType)
      : assetId(std::move(assetId)), currencyType(std::move(currencyType)) {}

  [[nodiscard]] static std::unique_ptr<TradePanelCardData> fromJson(const Json& json);

  // "CNY" and "RMB" are CNY, "USD" USD, everything else HKD.
  [[nodiscard]] core::CurrencyType currency() const;

  [[nodiscard]] std::unique_ptr<ccview::CCCardData> copy() const override;
  [[nodiscard]] Json toJson() const override;
  [[nodiscard]] bool equals(const ccview::CCCardData& other) const override;
  [[nodiscard]] std::size_t hash() const override;

  QString assetId;
  QString currencyType;
};

}  // namespace qorvi::module::custom
