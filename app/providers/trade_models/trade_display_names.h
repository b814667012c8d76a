// Display names of the trade records by locale: the broker's per-language name
// of the stock code, else the record's own name; none without a stock code.
#pragma once

#include "app/providers/trade_models/stock_select_model.h"
#include "app/providers/trade_models/trade_items.h"

#include <QString>
#include <optional>

class QWidget;

namespace qorvi::providers {

namespace TradeOrderExt {
// Read once, without following name or locale changes (rows rebuild on their own).
[[nodiscard]] std::optional<QString> getDisplayName(const TradeOrder& order, QWidget* context);
// A grey-market order ("G").
[[nodiscard]] inline bool isGreyTradeOrder(const TradeOrder& order) { return providers::isGreyTradeOrder(order); }
}  // namespace TradeOrderExt

namespace StockSelectModelExt {
// `context` repaints when the names or the locale change.
[[nodiscard]] std::optional<QString> getDisplayName(const StockSelectModel& model, QWidget* context);
}  // namespace StockSelectModelExt

}  // namespace qorvi::providers
