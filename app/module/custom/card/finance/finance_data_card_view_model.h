// The finance card's state: one security whose finance tab the card shows.
// The card's body scrolls; the card view owns the scrolling.
#pragma once

#include "app/module/custom/base/asset_card_view_model.h"
#include "app/module/custom/card/finance/finance_card_data.h"

namespace qorvi::module::custom {

class FinanceDataCardViewModel final : public AssetCardViewModel {
  Q_OBJECT

public:
  explicit FinanceDataCardViewModel(ccview::CCCardConfig config);

  [[nodiscard]] FinanceCardData& data() { return dataOf<FinanceCardData>(); }
  // Writes the symbol again and stores the record without a rebuild.
  void updateConfigSymbol(const QString& symbol);

protected:
  [[nodiscard]] QString& assetIdField() override { return data().assetId; }
  void storeSymbol(const QString& symbol) override { updateConfigSymbol(symbol); }
};

}  // namespace qorvi::module::custom
