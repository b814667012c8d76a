// The short titles of the US trading sessions, as order lists and order
// details show them.
#pragma once

#include "app/core/enums/us_trading_session.h"

#include <QString>

class QWidget;

namespace qorvi::module::UsTradingSessionExtensions {

// "盘中", "盘前+盘中", "盘前+盘中+盘后".
[[nodiscard]] QString title(core::UsTradingSession session, const QWidget* context = nullptr);

}  // namespace qorvi::module::UsTradingSessionExtensions
