// Opening the watchlist group manager (kind "watchlist_group_manager"):
// 760 × 480, fixed, centred, never full screen; an open one is brought to the
// front. Names only the kind and its frame, so any screen can open it without
// including the window's pages.
#pragma once

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>

namespace qorvi::window {
struct WindowOptions;
}

namespace qorvi::module::watchlist {

class WatchlistGroupManagerWindow final {
public:
  inline static const QString kType = QStringLiteral("watchlist_group_manager");
  static constexpr QSize kSize{760, 480};

  WatchlistGroupManagerWindow() = delete;

  static QCoro::Task<void> show();
  [[nodiscard]] static window::WindowOptions windowOptions();
};

}  // namespace qorvi::module::watchlist
