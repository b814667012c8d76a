// The short titles of the US trading sessions, as order lists and order
// details show them, and the descriptions with their hours the order entry
// shows (the extended session ends at 19:45 while the after-hours switch is
// on, at 20:00 otherwise).
#pragma once

#include "app/core/enums/us_trading_session.h"

#include <QString>

class QWidget;

namespace qorvi::module::UsTradingSessionExtensions {

// "盘中", "盘前+盘中", "盘前+盘中+盘后".
[[nodiscard]] QString title(core::UsTradingSession session, const QWidget* context = nullptr);
// "盘中 (美东9:30-16:00)", ...
[[nodiscard]] QString desc(core::UsTradingSession session, bool afterHoursSwitch, const QWidget* context = nullptr);

}  // namespace qorvi::module::UsTradingSessionExtensions
