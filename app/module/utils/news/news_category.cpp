#include "app/module/utils/news/news_category.h"

namespace qorvi::module::news {

std::optional<core::cacheKey> cacheKeyOf(NewsCategory category) {
  switch (category) {
    case NewsCategory::seven24: return core::cacheKey::allDays;
    case NewsCategory::zhuanLan: return core::cacheKey::zhuanLan;
    case NewsCategory::selfSelect: return core::cacheKey::favorite;
    case NewsCategory::hk: return core::cacheKey::hkStocks;
    case NewsCategory::us: return core::cacheKey::usStocks;
    case NewsCategory::hs: return core::cacheKey::hsStocks;
    case NewsCategory::ipo: return core::cacheKey::ipoStocks;
    case NewsCategory::research: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace qorvi::module::news
