// What a part of a screen knows from above it: whether its quote
// subscriptions may run (a hidden tab or card stops them) and which market
// the enclosing page shows.
#pragma once

#include "app/core/enums/market_enums.h"

#include <QPointer>
#include <functional>
#include <optional>

class QWidget;
class QObject;

namespace qorvi::ui {
class BatchAssetSubscribe;
}

namespace qorvi::module::quotes::BuildContextExtension {

// The flag of the nearest published visibility at or above `context`; true
// when there is none.
[[nodiscard]] bool isSubscribeEnable(const QWidget* context);
// Calls `onChange` with the new flag each time the nearest published
// visibility changes, for as long as `context` lives; nothing when there is
// none.
void watchSubscribeEnable(QWidget* context, std::function<void(bool)> onChange);

// Runs `subscribe` only while `widget` is visible and the nearest published
// visibility allows it; `watched` keeps which visibility the widget follows.
// Called on the widget's ParentChange, Show and Hide (it follows the
// visibility's changes itself).
void applySubscribeFlag(QWidget* widget, ui::BatchAssetSubscribe* subscribe, QPointer<QObject>& watched);

// The market the nearest environment of a market hands down; none without one.
[[nodiscard]] std::optional<core::MarketType> marketType(const QWidget* context);

}  // namespace qorvi::module::quotes::BuildContextExtension
