// The compact order table: four columns, the header row, one row per order and
// the four row actions (market data, modify, cancel, detail). The cancel
// action holds the whole cancellation dialogue.
#pragma once

#include "app/module/utils/trade/table/table_header.h"
#include "app/module/utils/trade/table/table_items.h"
#include "app/core/enums/trade_enums.h"

#include <QCoro/QCoroTask>
#include <vector>

class QWidget;

namespace qorvi::theme {
class AppTheme;
}

namespace qorvi::module::trade {

class OrderDataBuilder final {
public:
  OrderDataBuilder() = delete;

  [[nodiscard]] static std::vector<TableHeader> createHeader(const QWidget* context = nullptr);
  // One row of four header cells.
  [[nodiscard]] static std::vector<std::vector<STableItem>> buildHeader(const theme::AppTheme& theme);
  // One row of four cells per order, in the list's order.
  [[nodiscard]] static std::vector<std::vector<TradeListItem>> buildTableData(
      QWidget* context, const theme::AppTheme& theme, const std::vector<providers::TradeOrder>& orders);
  // Market data, modify, cancel, detail; action i receives cell i of the row.
  [[nodiscard]] static std::vector<TradeListAction> buildActionList(const theme::AppTheme& theme);

  // The market-data page of `symbol` (the grey-market page for a "G"
  // order), and today's order detail of `orderId`.
  static void openQuote(const QString& symbol, const providers::TradeOrder* order);
  static void openDetail(const QString& orderId);
  // What the user sees of a sent cancellation: submitted, unknown (never
  // sent again), the not-online notice, or the broker's message.
  static QCoro::Task<void> showCancelOutcome(QWidget* context, core::OrderResultInfo result);

  // The cancellation dialogue on `order`: confirmation, second factor, one
  // request, the outcome, the reload. At most one runs per order: a second
  // call while one runs returns at once.
  static QCoro::Task<void> cancelOrder(QWidget* context, providers::TradeOrder order);
  [[nodiscard]] static bool isCancelling(const QString& orderId);
  // The confirmation's rows, label and value, in order (the amount row last
  // but one, carrying the fee tip).
  [[nodiscard]] static std::vector<std::pair<QString, QString>> cancelRows(const providers::TradeOrder& order,
                                                                           const QWidget* context = nullptr);
};

}  // namespace qorvi::module::trade
