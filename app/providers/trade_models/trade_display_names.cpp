#include "app/providers/trade_models/trade_display_names.h"

#include "app/providers/l10n/stock_name_util.h"

namespace qorvi::providers {

namespace {

std::optional<QString> nameOf(const std::optional<QString>& code, const std::optional<QString>& fallback,
                              QWidget* context, bool listen) {
  if (!code) return std::nullopt;
  if (auto name = l10n::StockNameUtil::displayName(*code, context, listen)) return name;
  return fallback;
}

}  // namespace

std::optional<QString> TradeOrderExt::getDisplayName(const TradeOrder& order, QWidget* context) {
  return nameOf(order.stockCode, order.stockName, context, false);
}

std::optional<QString> StockSelectModelExt::getDisplayName(const StockSelectModel& model, QWidget* context) {
  return nameOf(model.stockCode, model.stockName, context, true);
}

}  // namespace qorvi::providers
