// The ten columns of the fund order table. No column sorts; no cell hides
// amounts. The chips read "行情" and "撤单" through the catalogue keys that
// carry those texts in every language.
#include "app/module/utils/tables/fund_trade_order_list/fund_order_helper.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_trade_order_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "async/spawn.h"

#include <QPointer>

namespace qorvi::module::tables {

namespace {

using providers::FundTradeOrder;
using L = l10n::L10n;
using Column = FundTradeOrderViewModel::Column;
using Title = const QString& (L::*)() const noexcept;
using Cell = std::function<TableItemData(BuildContext, int, const FundTradeOrder&)>;

Column fundColumn(const QString& key, Title title, double width, DTItemAlign align, Cell cell) {
  Column c;
  c.field = key;
  c.width = width;
  c.align = align;
  c.sortEnable = false;
  c.titleBuilder = [title](BuildContext ctx) { return (L::of(ctx).*title)(); };
  c.cellBuilder = std::move(cell);
  return c;
}

Cell fundText(std::function<QString(BuildContext, const FundTradeOrder&)> make) {
  return [make = std::move(make)](BuildContext ctx, int, const FundTradeOrder& o) {
    return TableItemData({.content = make(ctx, o)});
  };
}

QString orNone(const QString& text) { return text.isEmpty() ? QStringLiteral("--") : text; }

}  // namespace

std::vector<FundTradeOrderViewModel::Column> FundTradeOrderViewModel::createColumns() {
  QPointer<FundTradeOrderViewModel> self(this);
  Column action = fundColumn(QString(), &L::table_header_action, 148, DTItemAlign::left,
                             [self](BuildContext ctx, int, const FundTradeOrder& o) {
                               const theme::OrderCardStyle& st = theme::AppTheme::of(ctx).styles().orderCard;
                               const L t = L::of(ctx);
                               const bool cancelable = FundOrderHelper::orderCancelEnable(o.orderStatus);
                               QPointer<QWidget> where(ctx);
                               std::vector<OrderItemAction> items{
                                   {t.tradeTab_tableIcon1(), st.chipTextFg, st.modifyChipBg,
                                    [self, where, o] {
                                      if (self) self->doActionHq(where, o);
                                    }},
                                   // A tap on the greyed chip runs the flow, which stops at once.
                                   {t.tradeCancel(), st.chipTextFg, cancelable ? st.cancelChipBg : st.chipDisabledBg,
                                    [self, where, o] {
                                      if (self) async::spawn(self->doActionCd(where, o));
                                    }},
                               };
                               return TableItemData({.actionItems = std::move(items)});
                             });
  Column side = fundColumn(QString(), &L::marketTab_direction, 56, DTItemAlign::left,
                           [](BuildContext ctx, int, const FundTradeOrder& o) {
                             return TableItemData(
                                 {.content = sideLabel(o.orderSide, ctx),
                                  .contentColor = FundOrderHelper::orderSideTitleColor(o.orderSide, theme::AppTheme::of(ctx)),
                                  .autoSize = true});
                           });
  Column status = fundColumn(QString(), &L::tradeTab_order_status, 80, DTItemAlign::left,
                             [](BuildContext ctx, int, const FundTradeOrder& o) {
                               const OrderStatusInfo info = FundOrderHelper::orderStatus(o.orderStatus, ctx);
                               return TableItemData({.content = info.statusText,
                                                     .contentColor = info.statusColor,
                                                     .icon = info.statusIcon,
                                                     .iconColor = info.statusColor});
                             });
  Column isin = fundColumn(QString(), &L::quotes_table_header_isin, 120, DTItemAlign::left,
                           fundText([](BuildContext, const FundTradeOrder& o) { return orNone(o.isin); }));
  Column name = fundColumn(QString(), &L::quotes_table_header_fund_name, 200, DTItemAlign::left,
                           fundText([](BuildContext ctx, const FundTradeOrder& o) {
                             return displayName(ctx, o, cachedFundName(o.isin));
                           }));
  Column amount = fundColumn(QString(), &L::quotes_table_header_fund_order_shares_amount, 160, DTItemAlign::right,
                             fundText([](BuildContext ctx, const FundTradeOrder& o) { return getShareOrAmount(ctx, o); }));
  Column currency = fundColumn(QString(), &L::quotes_table_header_fund_order_currency, 50, DTItemAlign::right,
                               fundText([](BuildContext, const FundTradeOrder& o) { return orNone(o.ccy); }));
  Column detail = fundColumn(kDetailField, &L::tradeTab_tableIcon4, 70, DTItemAlign::right,
                             [](BuildContext ctx, int, const FundTradeOrder&) {
                               return TableItemData({.content = L::of(ctx).quotes_table_header_fund_order_detail(),
                                                     .contentColor = theme::AppTheme::of(ctx).styles().orderCard.linkFg});
                             });
  Column number = fundColumn(QString(), &L::quotes_table_header_fund_order_num, 160, DTItemAlign::right,
                             fundText([](BuildContext, const FundTradeOrder& o) { return orNone(o.serialNo); }));
  Column time = fundColumn(QString(), &L::quotes_table_header_fund_order_time, 150, DTItemAlign::right,
                           fundText([](BuildContext, const FundTradeOrder& o) { return getOrderTime(o.orderTime); }));
  return {action, side, status, isin, name, amount, currency, detail, number, time};
}

}  // namespace qorvi::module::tables
