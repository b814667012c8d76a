#include "app/module/utils/tables/trade_order_list/trade_order_enums.h"

#include "app/module/utils/tables/trade_order_list/order_status_groups.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_models/trade_items.h"

#include <QTimeZone>

namespace qorvi::module::tables {

QString OrderFilterStatusExtend::label(OrderFilterStatus status, const QWidget* context) {
  const l10n::L10n t = l10n::L10n::of(context);
  switch (status) {
    case OrderFilterStatus::all:
      return t.table_header_status_all();
    case OrderFilterStatus::preSubmit:
      return t.tradePage_to_submit();
    case OrderFilterStatus::preFinish:
      return t.tradePage_to_deal();
    case OrderFilterStatus::finished:
      return t.tradePage_finished();
    case OrderFilterStatus::canceled:
      break;
  }
  return t.tradeTab_cancel();
}

bool OrderFilterStatusExtend::contains(OrderFilterStatus status, const std::optional<QString>& clientOrderStatus) {
  if (status == OrderFilterStatus::all) return true;
  if (!clientOrderStatus) return false;
  const std::optional<OrderStatusGroup> group = orderStatusGroup(*clientOrderStatus);
  if (!group) return false;
  switch (status) {
    case OrderFilterStatus::preSubmit:
      return *group == OrderStatusGroup::preSubmit;
    case OrderFilterStatus::preFinish:
      return *group == OrderStatusGroup::preFinish;
    case OrderFilterStatus::finished:
      return *group == OrderStatusGroup::finished;
    case OrderFilterStatus::canceled:
      return *group == OrderStatusGroup::canceled;
    case OrderFilterStatus::all:
      break;
  }
  return true;
}

QString OrderDirectExtend::getValue(OrderDirect direct, const QWidget* context) {
  const l10n::L10n t = l10n::L10n::of(context);
  switch (direct) {
    case OrderDirect::all:
      return t.table_header_direction_all();
    case OrderDirect::buy:
      return t.tradeTab_buy();
    case OrderDirect::sell:
      break;
  }
  return t.tradeTab_sale();
}

bool OrderDirectExtend::contains(OrderDirect direct, const std::optional<QString>& orderSide) {
  if (direct == OrderDirect::all) return true;
  const std::string_view name = utils::enumName(direct);
  return orderSide && orderSide->toLower() == QLatin1String(name.data(), qsizetype(name.size()));
}

QString OrderDirectExtend::requestValue(OrderDirect direct) {
  switch (direct) {
    case OrderDirect::buy:
      return QStringLiteral("Buy");
    case OrderDirect::sell:
      return QStringLiteral("Sell");
    case OrderDirect::all:
      break;
  }
  return QString();
}

QString OrderHistoryDateExtend::label(OrderHistoryDate item, const QWidget* context) {
  const l10n::L10n t = l10n::L10n::of(context);
  switch (item) {
    case OrderHistoryDate::all:
      return t.trade_OrderHistoryDate_all();
    case OrderHistoryDate::week:
      return t.trade_OrderHistoryDate_week();
    case OrderHistoryDate::month:
      return t.trade_OrderHistoryDate_month();
    case OrderHistoryDate::quarter:
      return t.trade_OrderHistoryDate_quarter();
    case OrderHistoryDate::custom:
      break;
  }
  return QString();
}

QDate calendarStartDate(QDate day, int monthsBack) {
  int month = day.month() - monthsBack;
  int year = day.year();
  while (month < 1) {
    month += 12;
    --year;
  }
  // The first of the month plus the day less one: a day past the month's end
  // carries into the next month.
  return QDate(year, month, 1).addDays(day.day() - 1);
}

QString OrderHistoryDateExtend::requestDay(const QDateTime& date) {
  const QString format = QStringLiteral("yyyyMMdd");
  const QDateTime local = date.toLocalTime();
  if (local.time() == QTime(0, 0)) return local.toString(format);
  return date.toTimeZone(QTimeZone("Asia/Hong_Kong")).toString(format);
}

QDateTime OrderHistoryDateExtend::getStartDate(OrderHistoryDate item, const QDateTime& now) {
  const QDateTime local = now.toLocalTime();
  switch (item) {
    case OrderHistoryDate::all:
      return QDateTime(QDate(2010, 1, 1), QTime(0, 0));
    case OrderHistoryDate::week:
      return QDateTime(local.addSecs(-7 * 24 * 3600).date(), QTime(0, 0));
    case OrderHistoryDate::month:
      return QDateTime(calendarStartDate(local.date(), 1), QTime(0, 0));
    case OrderHistoryDate::quarter:
      return QDateTime(calendarStartDate(local.date(), 3), QTime(0, 0));
    case OrderHistoryDate::custom:
      break;
  }
  return local;
}

double remainingQuantity(const providers::TradeOrder& order) {
  return order.orderQty.value_or(0) - order.filledQty.value_or(0);
}

}  // namespace qorvi::module::tables
