// Enumerations of home, search and settings.
#pragma once

#include "utils/enum_support.h"

namespace qorvi::core {

// Tabs of the home feed; the position picks the usage-statistics event.
QORVI_ENUM(HomepageTab, twentyFourSeven, watchList, hkMarket, usMarket, hsMarket, ipo, RND);

// Categories of the news feed.
QORVI_ENUM(cacheKey, recommend, allDays, hkStocks, usStocks, ipoStocks, hsStocks, favorite, zhuanLan);

QORVI_ENUM(FirstItemAlign, start);

// Tabs of the search result list, selected by the tab controller's index. The
// text form keeps the name the rest of the system logs ("_TabType.funds").
QORVI_ENUM_NAMED(TabType, "_TabType", composite, stocks, funds);

// Rise and fall colour convention; the order is relied upon.
QORVI_ENUM(UpDownType, RED_UP_GREEN_DOWN, RED_DOWN_GREEN_UP);

QORVI_ENUM(BackgroundType, system, content);
QORVI_ENUM(TextLevel, primary, secondary, teritary, remarks);

// Preference key under which the feed list of a category is cached; the
// categories without one are not cached.
[[nodiscard]] std::optional<QString> preferenceKey(cacheKey key);

}  // namespace qorvi::core
