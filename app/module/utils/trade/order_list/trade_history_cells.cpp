#include "app/module/utils/trade/order_list/trade_history_cells.h"

#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_order_helper.h"
#include "app/module/utils/tables/trade_order_list/order_cells.h"
#include "app/module/utils/trade/order_list/order_list_cell.h"
#include "app/providers/trade_models/trade_items.h"
#include "app/quote/cache/cache_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/trade_history_style.h"

#include <memory>

namespace qorvi::module::trade::order_list {

namespace {

const theme::TradeHistoryTableStyle kCellStyle;

QString rowText(const QVariantMap& row, const char* key) { return row.value(QString::fromLatin1(key)).toString(); }
QColor rowColor(const QVariantMap& row, const char* key) { return row.value(QString::fromLatin1(key)).value<QColor>(); }

QString nameOf(const providers::TradeOrder& order, const QString& symbol) {
  if (!symbol.isEmpty()) {
    if (quote::QuoteModelPtr quote = quote::CacheManager::shared().getQuoteModel(symbol)) {
      if (quote->nameCn && !quote->nameCn->isEmpty()) return *quote->nameCn;
      if (quote->name && !quote->name->isEmpty()) return *quote->name;
    }
  }
  if (order.stockName && !order.stockName->isEmpty()) return *order.stockName;
  return QStringLiteral("--");
}

}  // namespace

std::pair<QString, QString> splitDateTime(const std::optional<QString>& dateTime) {
  QString text = dateTime.value_or(QString());
  if (text.size() > 13) {
    text.insert(6, u'/');
    text.insert(11, u':');
    text.insert(14, u':');
  }
  return {text.mid(4, 5), text.mid(9)};
}

HistoryRowTexts HistoryRowTexts::of(const providers::TradeOrder& order, const theme::AppTheme& theme,
                                    const QWidget* context) {
  using tables::OrderHelper;
  HistoryRowTexts t;
  t.side = OrderHelper::orderSideDesc(order.orderSide, order.orderType, context);
  t.sideColor = OrderHelper::orderSideTitleColor(order.orderSide, theme);
  const tables::OrderStatusInfo status = OrderHelper::orderStatus(order.clientOrderStatus);
  t.statusIcon = status.statusIcon;
  t.statusText = status.statusText;
  t.statusColor = status.statusColor;
  t.symbol = order.stockCode || order.assetCode ? tables::OrderCells::symbolOf(order) : QString();
  t.name = nameOf(order, t.symbol);
  // An order without a quantity shows "--".
  t.quantity = core::DecimalFormatter({.floatDigits = 0, .keepTailZero = false, .withGroup = false}).format(order.orderQty);
  t.price = tables::OrderCells::priceText(order, order.orderPrice);
  std::tie(t.date, t.time) = splitDateTime(order.dateTime);
  return t;
}

QVariantMap HistoryRowTexts::toRow(int index) const {
  return {{QStringLiteral("index"), index},
          {QStringLiteral("side"), side},
          {QStringLiteral("sideColor"), sideColor},
          {QStringLiteral("statusIcon"), static_cast<uint>(statusIcon)},
          {QStringLiteral("statusText"), statusText},
          {QStringLiteral("statusColor"), statusColor},
          {QStringLiteral("name"), name},
          {QStringLiteral("symbol"), symbol},
          {QStringLiteral("quantity"), quantity},
          {QStringLiteral("price"), price},
          {QStringLiteral("date"), date},
          {QStringLiteral("time"), time}};
}

table::GridCell historyCell(HistoryColumn column, const QVariantMap& row, const theme::CustomColor& palette) {
  const qreal inset = kCellStyle.cellInset;
  const auto first = [&](QString value, QColor tint, int weight) {
    return OrderCellLine{.text = std::move(value), .color = tint, .pixelSize = qreal(kCellStyle.firstLinePx),
                         .minPixelSize = qreal(kCellStyle.minFirstLinePx), .weight = weight};
  };
  const auto second = [&](QString value) {
    return OrderCellLine{.text = std::move(value), .color = palette.secondaryText,
                         .pixelSize = qreal(kCellStyle.secondLinePx), .minPixelSize = qreal(kCellStyle.secondLinePx),
                         .weight = kCellStyle.secondLineWeight};
  };
  std::shared_ptr<OrderListCell> cell;
  switch (column) {
    case HistoryColumn::status: {
      OrderCellLine status{.text = rowText(row, "statusText"), .color = rowColor(row, "statusColor"),
                           .pixelSize = qreal(kCellStyle.statusPx), .minPixelSize = qreal(kCellStyle.statusPx)};
      if (const uint glyph = row.value(QStringLiteral("statusIcon")).toUInt()) status.glyph = char32_t(glyph);
      cell = std::make_shared<OrderListCell>(first(rowText(row, "side"), rowColor(row, "sideColor"), 400), status,
                                             Qt::AlignLeft, QMarginsF(inset, 0, 0, 0));
      break;
    }
    case HistoryColumn::name: {
      const QString symbol = rowText(row, "symbol");
      OrderCellLine code = second(symbol.isEmpty() ? QStringLiteral("--") : core::SymbolUtils::code(symbol).toUpper());
      code.badgeSymbol = symbol;
      cell = std::make_shared<OrderListCell>(first(rowText(row, "name"), palette.primaryText, 400), code, Qt::AlignLeft,
                                             QMarginsF(inset, 0, inset, 0));
      break;
    }
    case HistoryColumn::quantityPrice:
      cell = std::make_shared<OrderListCell>(first(rowText(row, "quantity"), palette.primaryText, 500),
                                             second(rowText(row, "price")), Qt::AlignRight, QMarginsF(inset, 0, inset, 0));
      break;
    case HistoryColumn::time:
      cell = std::make_shared<OrderListCell>(first(rowText(row, "date"), palette.primaryText, 500),
                                             second(rowText(row, "time")), Qt::AlignRight, QMarginsF(inset, 0, inset, 0));
      break;
  }
  return table::GridCell::ofElement(std::move(cell));
}

}  // namespace qorvi::module::trade::order_list
