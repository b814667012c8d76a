// What the centre's rows open: a stock as the linked windows' current
// security on the main window's home tab, and the IPO module's pages.
#pragma once

#include <QString>
#include <QVariantMap>

namespace qorvi::module::ipo {

inline constexpr char kIpoApplyPath[] = "/ipo/ipo_apply";
inline constexpr char kIpoRecordDetailRoute[] = "/ipo/ipo_record_detail";
inline constexpr char kIpoRecordPath[] = "/ipo/ipo_record";
inline constexpr char kIpoBannerPath[] = "/ipo/ipoBanner";

// The code with ".hk" as the current security (positioned), then the main
// window's home tab.
void showStockAtHome(const QString& code);
// Pushes `path` on the engine's controller, not awaited; a failure is logged.
void pushIpoRoute(const QString& path, QVariantMap arguments);

}  // namespace qorvi::module::ipo
