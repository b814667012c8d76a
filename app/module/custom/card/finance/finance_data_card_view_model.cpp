#include "app/module/custom/card/finance/finance_data_card_view_model.h"

namespace qorvi::module::custom {

FinanceDataCardViewModel::FinanceDataCardViewModel(ccview::CCCardConfig config)
    : AssetCardViewModel(std::move(config)) {
  (void)data();
  start();
}

void FinanceDataCardViewModel::updateConfigSymbol(const QString& symbol) {
  setAssetId(symbol);
  pushConfig(false);
}

}  // namespace qorvi::module::custom
