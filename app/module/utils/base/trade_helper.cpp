#include "app/module/utils/base/trade_helper.h"

#include "app/quote/cache/cache_manager.h"

namespace qorvi::module::trade_helper {

quote::AssetTargetType getAssetTargetType(const QString& symbol, const quote::QuoteModel* quoteModel) {
  using quote::AssetTargetType;
  namespace C = quote::QuoteModelCValue;
  quote::QuoteModelPtr cached;
  if (quoteModel == nullptr) {
    cached = quote::CacheManager::shared().getQuoteModel(symbol);
    quoteModel = cached.get();
  }
  const quote::QuoteModel& m = *quoteModel;
  if (C::isBond(m)) return AssetTargetType::bond;
  if (C::isEtf(m)) return AssetTargetType::etf;
  if (C::isWarrant(m)) return AssetTargetType::warrant;
  if (C::isIndex(m)) return AssetTargetType::INDEX;
  if (C::isPlate(m)) return AssetTargetType::plate;
  if (C::isBStock(m)) return AssetTargetType::bStock;
  if (C::isTrust(m)) return AssetTargetType::trust;
  return AssetTargetType::stock;
}

}  // namespace qorvi::module::trade_helper
