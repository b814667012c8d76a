#include "app/module/utils/base/trade_helper.h"

#include "app/quote/cache/cache_manager.h"
#include "app_theme/app_theme.h"

#include <cmath>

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

bool canFastTrade(const QString& symbol) {
  const quote::AssetTargetType type = getAssetTargetType(symbol);
  return type != quote::AssetTargetType::INDEX && type != quote::AssetTargetType::plate;
}

QColor calcRaiseFallColor(const theme::AppTheme& theme, double value) {
  const theme::CustomColor& c = theme.color();
  if (std::isnan(value) || value == 0 || value >= 99999) return c.primaryText;
  const bool up = value > 0;
  return up != c.reverse ? c.raise : c.fall;
}

}  // namespace qorvi::module::trade_helper
