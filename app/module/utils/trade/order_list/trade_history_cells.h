// The cells of the order history table: two lines per cell, painted from the
// texts of one row (HistoryRowTexts), which are worked out once per order
// when the rows are built, not at paint time.
#pragma once

#include "app/widgets/table/grid_cell.h"

#include <QColor>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <utility>

class QWidget;

namespace qorvi::providers {
struct TradeOrder;
}
namespace qorvi::theme {
class AppTheme;
class CustomColor;
}

namespace qorvi::module::trade::order_list {

// The order time "yyyyMMddHHmmss" as the time column shows it: "MM/dd" over
// "HH:mm:ss". A shorter text is cut at the same places without the signs;
// none or an empty one gives two empty lines.
[[nodiscard]] std::pair<QString, QString> splitDateTime(const std::optional<QString>& dateTime);

// What one row shows, keyed for the table's row map.
struct HistoryRowTexts {
  QString side;
  QColor sideColor;
  char32_t statusIcon = 0;
  QString statusText;
  QColor statusColor;
  QString name;
  // The market-data symbol (market tag and code).
  QString symbol;
  QString quantity;
  QString price;
  QString date;
  QString time;

  [[nodiscard]] static HistoryRowTexts of(const providers::TradeOrder& order, const theme::AppTheme& theme,
                                          const QWidget* context);
  [[nodiscard]] QVariantMap toRow(int index) const;
};

// The four columns' cells.
enum class HistoryColumn { status, name, quantityPrice, time };
[[nodiscard]] table::GridCell historyCell(HistoryColumn column, const QVariantMap& row,
                                          const theme::CustomColor& palette);

}  // namespace qorvi::module::trade::order_list
