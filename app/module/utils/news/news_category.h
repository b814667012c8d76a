// The feeds the news lists and the news page name, and how they map to the
// categories of the first-page cache.
#pragma once

#include "app/core/enums/home_enums.h"
#include "utils/enum_support.h"

#include <optional>

namespace qorvi::module::news {

QORVI_ENUM(NewsCategory, seven24, zhuanLan, selfSelect, hk, us, hs, ipo, research);

// The cache category of a feed; nullopt for the research tiles.
[[nodiscard]] std::optional<core::cacheKey> cacheKeyOf(NewsCategory category);

}  // namespace qorvi::module::news
