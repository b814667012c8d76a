#include "app/module/utils/trade/order_list/order_filter_rules.h"

#include "app/module/utils/tables/trade_order_list/order_status_groups.h"
#include "app/providers/trade_models/trade_items.h"

namespace qorvi::module::trade::order_list {

StatusGroup statusGroupOf(QStringView filterValue) {
  if (filterValue == OrderFilterStatus::kPreSubmit) return StatusGroup::preSubmit;
  if (filterValue == OrderFilterStatus::kPreFinish) return StatusGroup::preFinish;
  if (filterValue == OrderFilterStatus::kFinished) return StatusGroup::finished;
  if (filterValue == OrderFilterStatus::kCanceled) return StatusGroup::canceled;
  return StatusGroup::all;
}

bool isMatchOrderStatus(StatusGroup group, std::optional<QStringView> status) {
  if (group == StatusGroup::all) return true;
  if (!status) return false;
  const std::optional<tables::OrderStatusGroup> of = tables::orderStatusGroup(*status);
  if (!of) return false;
  switch (group) {
    case StatusGroup::preSubmit:
      return *of == tables::OrderStatusGroup::preSubmit;
    case StatusGroup::preFinish:
      return *of == tables::OrderStatusGroup::preFinish;
    case StatusGroup::finished:
      return *of == tables::OrderStatusGroup::finished;
    case StatusGroup::canceled:
      return *of == tables::OrderStatusGroup::canceled;
    case StatusGroup::all:
      break;
  }
  return true;
}

bool isMatchOrderStatus(QStringView filterValue, const std::optional<QString>& status) {
  return isMatchOrderStatus(statusGroupOf(filterValue),
                            status ? std::optional<QStringView>(*status) : std::optional<QStringView>());
}

namespace {

// The order's security: its full symbol, else the code it carries.
QStringView symbolView(const providers::TradeOrder& order) {
  if (order.assetCode && !order.assetCode->isEmpty()) return *order.assetCode;
  return order.stockCode ? QStringView(*order.stockCode) : QStringView();
}

bool passesWith(const OrderFilters& f, StatusGroup group, const providers::TradeOrder& order) {
  if (f.direction != OrderDirection::kAll &&
      (!order.orderSide || order.orderSide->compare(f.direction, Qt::CaseInsensitive) != 0)) {
    return false;
  }
  const std::optional<QStringView> status =
      order.clientOrderStatus ? std::optional<QStringView>(*order.clientOrderStatus) : std::nullopt;
  if (!isMatchOrderStatus(group, status)) return false;
  return !f.stockItem || symbolView(order) == f.stockItem->code;
}

}  // namespace

bool OrderFilters::passes(const providers::TradeOrder& order) const {
  return passesWith(*this, statusGroupOf(status), order);
}

std::vector<providers::TradeOrder> OrderFilters::filterList(const std::vector<providers::TradeOrder>& orders) const {
  const StatusGroup group = statusGroupOf(status);
  std::vector<providers::TradeOrder> out;
  out.reserve(orders.size());
  for (const providers::TradeOrder& order : orders) {
    if (passesWith(*this, group, order)) out.push_back(order);
  }
  return out;
}

}  // namespace qorvi::module::trade::order_list
