// The cells of the compact tables: the data cell a builder makes
// (`TradeListItem`), the painted cell a `SmallTable` lays out (`STableItem`)
// and a button of the order action bar (`TradeListAction`).
#pragma once

#include "app/providers/trade_models/trade_items.h"

#include <QColor>
#include <QMarginsF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QWidget;

namespace qorvi::module::trade {

// The record behind a row: an order, a position, or nothing (header rows).
// Shared by the row's cells, so a row costs one copy of its record.
using TradeRowData = std::variant<std::monostate, std::shared_ptr<const providers::TradeOrder>,
                                  std::shared_ptr<const providers::TradePosition>>;

// One data cell of a `TradeList` row.
struct TradeListItem {
  // Handed to an action: the symbol, or the order id.
  QString keyId;
  QString text;
  // None: medium (500).
  std::optional<int> fontWeight;
  // None: the theme's primary text colour.
  std::optional<QColor> color;
  // None: the theme's remarks text colour.
  std::optional<QColor> statusColor;
  double width = 0;
  // IconFont code point drawn before the text.
  std::optional<char32_t> statusIcon;
  bool alignLeft = false;
  // Read on a row's first cell: whether the middle actions are enabled.
  bool actionable = false;
  TradeRowData data;

  // The order of the row; null for positions and headers.
  [[nodiscard]] const providers::TradeOrder* order() const {
    const auto* p = std::get_if<std::shared_ptr<const providers::TradeOrder>>(&data);
    return p ? p->get() : nullptr;
  }
  [[nodiscard]] const providers::TradePosition* position() const {
    const auto* p = std::get_if<std::shared_ptr<const providers::TradePosition>>(&data);
    return p ? p->get() : nullptr;
  }
};

// What a laid-out cell paints, top to bottom of its box.
struct STableCell {
  QString text;
  QColor textColor;
  qreal fontSize = 13;
  // The text shrinks down to this size before it is cut with an ellipsis.
  qreal minFontSize = 13;
  int fontWeight = 500;
  std::optional<char32_t> icon;
  QColor iconColor;
  qreal iconSize = 12;
  bool alignLeft = false;
  QMarginsF padding;
  qreal height = 28;
  // A sort arrow (direction none) after the text.
  bool sortArrow = false;
  bool lineTop = false;
  bool lineBottom = false;
  bool lineRight = false;
  QColor lineColor;

  friend bool operator==(const STableCell&, const STableCell&) = default;
};

// One laid-out cell of a `SmallTable` row.
struct STableItem {
  std::optional<QString> keyId;
  int rowIndex = 0;
  double width = 0;
  STableCell cell;
  // The data cell it was built from (what it paints); none for header cells.
  std::optional<TradeListItem> rowItem;
};

// One button of the action bar. `onTap` receives the list's context, the key
// of the selected row's cell at the button's index and that cell.
struct TradeListAction {
  QString title;
  char32_t icon = 0;
  QColor color;
  std::function<void(QWidget* context, const QString& keyId, const TradeListItem& rowItem)> onTap;
};

}  // namespace qorvi::module::trade
