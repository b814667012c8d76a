// The built-in tables the application configuration falls back to when the
// server sent nothing usable. Made once, on first use.
#pragma once

#include "app/providers/dynamic_config/app_config_records.h"

#include <QList>

namespace qorvi::providers::default_app_config {

[[nodiscard]] const QList<TabConfig>& hsStockDetailTabs();
[[nodiscard]] const QList<TabConfig>& hkRankListTabs();
[[nodiscard]] const QList<TabConfig>& hsMarketStockTabs();
[[nodiscard]] const QList<QList<FastEntrance>>& hkStockFastEntrance();
[[nodiscard]] const QList<QList<FastEntrance>>& tradeFastEntrance();
[[nodiscard]] const QList<QList<FastEntrance>>& profileFastEntrance();

}  // namespace qorvi::providers::default_app_config
