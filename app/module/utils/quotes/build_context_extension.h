// What a part of a screen knows from above it: whether its quote
// subscriptions may run (a hidden tab or card stops them) and which market
// the enclosing page shows.
#pragma once

#include "app/core/enums/market_enums.h"

#include <functional>
#include <optional>

class QWidget;
class QObject;

namespace qorvi::module::quotes::BuildContextExtension {

// The flag of the nearest published visibility at or above `context`; true
// when there is none.
[[nodiscard]] bool isSubscribeEnable(const QWidget* context);
// Calls `onChange` with the new flag each time the nearest published
// visibility changes, for as long as `context` lives; nothing when there is
// none.
void watchSubscribeEnable(QWidget* context, std::function<void(bool)> onChange);

// The market the nearest environment of a market hands down; none without one.
[[nodiscard]] std::optional<core::MarketType> marketType(const QWidget* context);

}  // namespace qorvi::module::quotes::BuildContextExtension
