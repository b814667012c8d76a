// The main window's "watchlist" method group: what sub-windows (and the main
// window's own screens through WatchlistWindowMethods) ask of the one
// manager that changes the watchlist. Data is read tolerantly: a missing or
// malformed value gives the conversion's default.
#pragma once

#include "app/core/window/w_method_group.h"

namespace qorvi::module::watchlist {

class WatchlistMethodGroup final : public window::WMethodGroup {
public:
  inline static const QString kGroup = QStringLiteral("watchlist");

  // Registers the group with the main window's method groups.
  static void registerInMainWindow();

  QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;
};

}  // namespace qorvi::module::watchlist
