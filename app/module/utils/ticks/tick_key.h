// Which held tick a trade is. Hong Kong and US trades carry the feed's serial
// number ("tickerId"); Shanghai and Shenzhen trades carry none, and several
// of them share one second, so a mainland trade is the same trade as a held
// one only when its time, price, volume and direction are all equal.
#pragma once

#include "app/quote/models/trade_model.h"

#include <QString>
#include <optional>

namespace qorvi::module::ticks {

// True for Shanghai and Shenzhen symbols.
[[nodiscard]] bool isAStock(const QString& symbol);

// The key of `tick` in a list of `symbol`; none: the tick is never held.
[[nodiscard]] std::optional<QString> tickKey(const quote::TradeModel& tick, bool aStock);

// -1, 0, 1 as `a` is earlier than, the same second as, or later than `b`
// ("yyyy-MM-dd HH:mm:ss"; other forms are parsed).
[[nodiscard]] int compareTickTime(const QString& a, const QString& b);

}  // namespace qorvi::module::ticks
