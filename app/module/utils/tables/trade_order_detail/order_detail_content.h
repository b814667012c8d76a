// What the order-detail screens show of one order: the detail rows (label,
// content, colour, status glyph, remark), the market name, the deal rows and
// the fee block, and the painted body that lays them out. The today and
// history windows and their routed pages all draw through here.
#pragma once

#include "app/module/utils/tables/trade_order_detail/deal_item.h"
#include "app/providers/trade_models/trade_items.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

namespace qorvi::quote {
class QuoteModel;
}

namespace qorvi::module::tables {

// Sizes and colours of the detail screens, by role, from the theme in force.
struct OrderDetailStyle {
  int padding = 16;
  int rowHeight = 30;
  int labelWidth = 110;
  int contentWidth = 210;
  int tipLineHeight = 18;
  int iconSize = 14;
  int iconGap = 4;
  int textPixelSize = 14;
  int smallPixelSize = 12;
  int sectionTitleHeight = 40;
  int sectionTitlePixelSize = 15;
  int totalPixelSize = 15;
  int dealTimeWidth = 110;
  int dealQtyWidth = 80;
  int dealPriceWidth = 80;
  int dealRowHeight = 28;
  QColor background;
  QColor primaryText;
  QColor secondaryText;
  QColor tip;
  QColor divider;

  [[nodiscard]] static OrderDetailStyle of(const QWidget* widget);
};

// One detail row.
struct DetailRow {
  QString label;
  QString content;
  std::optional<QColor> contentColor;
  char32_t contentIcon = 0;
  QString contentTips;
};

// The market of the order: "HKD", "USD", "CNY" or "OTHER" when the record
// says so, else by its symbol's suffix; "" when neither tells.
[[nodiscard]] QString marketCodeOf(const providers::TradeOrder& order);
// "香港", "美国", "沪深", "其他", else "--".
[[nodiscard]] QString getMarket(const QString& marketCode, const QWidget* context = nullptr);

// Today's rows (history: the history window's rules, no session row).
[[nodiscard]] std::vector<DetailRow> orderDetailRows(const providers::TradeOrder& order, const quote::QuoteModel& quote,
                                                     QWidget* context, bool history);

// The fee figures of an order.
struct SummaryPrice {
  double commission = 0;
  double charges = 0;
  QString currency = QStringLiteral("-");

  [[nodiscard]] static SummaryPrice of(const providers::TradeOrder& order);
  [[nodiscard]] double total() const { return commission + charges; }
  // "合计费用(" + the currency in capitals + ")".
  [[nodiscard]] QString totalLabel() const;
};

// Texts of one deal row: time, quantity, price, counterparty broker.
[[nodiscard]] QStringList dealCells(const DealItem& deal);
// An amount of the fee block: two decimals, grouped.
[[nodiscard]] QString feeText(double value);

// The painted body of a detail screen: the rows, then (today's detail only)
// the deal table and, for a filled order, the fee block with its note.
class OrderDetailBody final : public QWidget {
  Q_OBJECT

public:
  explicit OrderDetailBody(QWidget* parent = nullptr);

  void setRows(std::vector<DetailRow> rows);
  void setDeals(std::vector<DealItem> deals);
  // None: no fee block.
  void setFees(std::optional<SummaryPrice> fees);

  [[nodiscard]] const std::vector<DetailRow>& rows() const { return _rows; }
  [[nodiscard]] const std::vector<DealItem>& deals() const { return _deals; }
  [[nodiscard]] const std::optional<SummaryPrice>& fees() const { return _fees; }

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::vector<DetailRow> _rows;
  std::vector<DealItem> _deals;
  std::optional<SummaryPrice> _fees;
};

}  // namespace qorvi::module::tables
