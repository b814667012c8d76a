#include "app/module/utils/market/market_model.h"

namespace qorvi::module::market {

void MarketModel::setMarketVisible(bool visible) {
  _previousMarketVisible = _marketVisible;
  _marketVisible = visible;
  notifyListeners();
}

}  // namespace qorvi::module::market
