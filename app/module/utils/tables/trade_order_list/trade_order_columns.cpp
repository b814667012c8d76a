// The two column sets of the stock order tables: 18 for today, 16 for the
// history. No column sorts; no cell hides amounts.
#include "app/module/utils/tables/fund_trade_order_list/fund_order_helper.h"
#include "app/module/utils/tables/trade_order_list/order_cells.h"
#include "app/module/utils/tables/trade_order_list/trade_order_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "async/spawn.h"

#include <QPointer>

namespace qorvi::module::tables {

namespace {

using providers::TradeOrder;
using L = l10n::L10n;
using Column = TradeOrderViewModel::Column;
using Title = const QString& (L::*)() const noexcept;
using Cell = std::function<TableItemData(BuildContext, int, const TradeOrder&)>;

Column column(const QString& key, Title title, double width, DTItemAlign align, Cell cell) {
  Column c;
  c.field = key;
  c.width = width;
  c.align = align;
  c.sortEnable = false;
  c.titleBuilder = [title](BuildContext ctx) { return (L::of(ctx).*title)(); };
  c.cellBuilder = std::move(cell);
  return c;
}

Cell text(std::function<QString(BuildContext, const TradeOrder&)> make) {
  return [make = std::move(make)](BuildContext ctx, int, const TradeOrder& o) { return TableItemData({.content = make(ctx, o)}); };
}

TableItemData sideCell(BuildContext ctx, int, const TradeOrder& o) {
  return TableItemData({.content = OrderHelper::orderSideDesc(o.orderSide, o.orderType, ctx),
                        .contentColor = OrderHelper::orderSideTitleColor(o.orderSide, theme::AppTheme::of(ctx))});
}

TableItemData statusCell(BuildContext, int, const TradeOrder& o) {
  const OrderStatusInfo info = OrderHelper::orderStatus(o.clientOrderStatus);
  return TableItemData({.content = info.statusText,
                        .contentColor = info.statusColor,
                        .icon = info.statusIcon ? std::optional<char32_t>(info.statusIcon) : std::nullopt,
                        .iconColor = info.statusColor});
}

TableItemData detailCell(BuildContext ctx, int, const TradeOrder&) {
  return TableItemData({.content = L::of(ctx).table_header_order_detail(),
                        .contentColor = theme::AppTheme::of(ctx).styles().orderCard.linkFg});
}

// The columns both sets share, by their place in the history's set.
struct Shared {
  Column type = column(QStringLiteral("order_type"), &L::tradePage_order_type_with_space, 120, DTItemAlign::right,
                       text([](BuildContext c, const TradeOrder& o) { return OrderCells::orderTypeText(o, c); }));
  Column code = column(QString(), &L::quotes_table_header_symbol, 88, DTItemAlign::left,
                       text([](BuildContext, const TradeOrder& o) { return o.stockCode.value_or(QString()); }));
  Column name = column(QStringLiteral("name"), &L::quotes_table_header_name, 150, DTItemAlign::left,
                       text([](BuildContext c, const TradeOrder& o) { return OrderCells::nameText(o, c); }));
  Column qty = column(QString(), &L::table_header_weituo_count, 88, DTItemAlign::right,
                      text([](BuildContext, const TradeOrder& o) { return OrderCells::quantityText(o.orderQty); }));
  Column amount = column(QString(), &L::main_trade_order_money, 100, DTItemAlign::right,
                         text([](BuildContext, const TradeOrder& o) { return OrderCells::orderAmountText(o); }));
  Column filled = column(QString(), &L::table_header_deal_count, 88, DTItemAlign::right,
                         text([](BuildContext, const TradeOrder& o) { return OrderCells::quantityText(o.filledQty); }));
  Column average = column(QString(), &L::table_header_deal_average_price, 88, DTItemAlign::right,
                          text([](BuildContext, const TradeOrder& o) { return OrderCells::averagePriceText(o.averagePrice); }));
  Column detail = column(QStringLiteral("order_detail"), &L::tradeTab_tableIcon4, 80, DTItemAlign::right, detailCell);
  Column time = column(QStringLiteral("order_time"), &L::tradeTab_order_create_time, 140, DTItemAlign::right,
                       text([](BuildContext, const TradeOrder& o) { return OrderCells::formatSpecDate(o.dateTime); }));
  Column validity = column(QString(), &L::tradeTab_deadline, 80, DTItemAlign::right,
                           text([](BuildContext c, const TradeOrder&) { return L::of(c).tradeTab_this_date_only(); }));

  static Column turnover(double width) {
    return column(QString(), &L::main_trade_turnover_money, width, DTItemAlign::right,
                  text([](BuildContext, const TradeOrder& o) { return OrderCells::turnoverText(o.netAmount); }));
  }
  static Column currency(double width) {
    return column(QString(), &L::quotes_table_header_currency, width, DTItemAlign::right,
                  text([](BuildContext, const TradeOrder& o) { return OrderCells::currencyText(o); }));
  }
  static Column orderId(double width) {
    return column(QStringLiteral("order_id"), &L::main_trade_order_number, width, DTItemAlign::right,
                  text([](BuildContext, const TradeOrder& o) { return o.orderId.value_or(QStringLiteral("--")); }));
  }
  static Column side(double width) { return column(QString(), &L::marketTab_direction, width, DTItemAlign::left, sideCell); }
  static Column status() { return column(QString(), &L::tradeTab_order_status, 88, DTItemAlign::left, statusCell); }
};

}  // namespace

std::vector<TradeOrderViewModel::Column> TradeOrderViewModel::todayColumns() {
  Shared s;
  QPointer<TradeOrderViewModel> self(this);
  Column action = column(QStringLiteral("order_action"), &L::table_header_action, 148, DTItemAlign::left,
                         [self](BuildContext ctx, int, const TradeOrder& o) {
                           const theme::OrderCardStyle& st = theme::AppTheme::of(ctx).styles().orderCard;
                           const L t = L::of(ctx);
                           const bool changeable = OrderCells::isChangeable(o);
                           const bool cancelable = OrderCells::isCancelable(o);
                           QPointer<QWidget> where(ctx);
                           std::vector<OrderItemAction> items{
                               {t.tradeChange(), st.chipTextFg, changeable ? st.modifyChipBg : st.chipDisabledBg,
                                changeable ? std::function<void()>([self, where, o] {
                                  if (self) self->doActionGd(where, o);
                                })
                                           : std::function<void()>()},
                               {t.tradeCancel(), st.chipTextFg, cancelable ? st.cancelChipBg : st.chipDisabledBg,
                                cancelable ? std::function<void()>([self, where, o] {
                                  if (self) async::spawn(self->doActionCd(where, o));
                                })
                                           : std::function<void()>()},
                           };
                           return TableItemData({.actionItems = std::move(items)});
                         });
  Column price = column(QString(), &L::table_header_weituojia, 88, DTItemAlign::right,
                        text([](BuildContext c, const TradeOrder& o) { return OrderHelper::orderPriceString(o, c, false); }));
  Column last = column(QString(), &L::quotes_table_header_close, 88, DTItemAlign::right,
                       text([](BuildContext, const TradeOrder& o) { return OrderCells::lastPriceText(o); }));
  return {action,   Shared::side(56), Shared::status(), s.type,  s.code,           s.name,
          price,    last,             s.qty,            s.amount, s.filled,        s.average,
          Shared::turnover(88), Shared::currency(56), s.detail, Shared::orderId(180), s.time, s.validity};
}

std::vector<TradeOrderViewModel::Column> TradeOrderViewModel::historyColumns() {
  Shared s;
  Column price = column(QString(), &L::table_header_weituojia, 88, DTItemAlign::right,
                        text([](BuildContext, const TradeOrder& o) { return OrderCells::priceText(o, o.orderPrice); }));
  return {Shared::side(48), Shared::status(), s.type,    s.code,   s.name,
          price,            s.qty,            s.amount,  s.filled, s.average,
          Shared::turnover(100), Shared::currency(48), s.detail, Shared::orderId(200), s.time, s.validity};
}

}  // namespace qorvi::module::tables
