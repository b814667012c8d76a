// The choices of the stock order tables: which orders (today's or past), the
// status groups, the side filter and the history's date presets.
#pragma once

#include "utils/enum_support.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace qorvi::providers {
struct TradeOrder;
}

namespace qorvi::module::tables {

QORVI_ENUM(OrderDateType, today, history);
QORVI_ENUM(OrderFilterStatus, all, preSubmit, preFinish, finished, canceled);
QORVI_ENUM(OrderDirect, all, buy, sell);
QORVI_ENUM(OrderHistoryDate, all, week, month, quarter, custom);

namespace OrderFilterStatusExtend {
[[nodiscard]] QString label(OrderFilterStatus status, const QWidget* context = nullptr);
// Codes compare upper-cased; an order without a status is only in `all`.
[[nodiscard]] bool contains(OrderFilterStatus status, const std::optional<QString>& clientOrderStatus);
}  // namespace OrderFilterStatusExtend

namespace OrderDirectExtend {
[[nodiscard]] QString getValue(OrderDirect direct, const QWidget* context = nullptr);
// `all`, or the side lower-cased equals the filter's name.
[[nodiscard]] bool contains(OrderDirect direct, const std::optional<QString>& orderSide);
// The history load's "orderSide": "Buy", "Sell" or "".
[[nodiscard]] QString requestValue(OrderDirect direct);
}  // namespace OrderDirectExtend

namespace OrderHistoryDateExtend {
// Empty for `custom`, which is never offered as a choice.
[[nodiscard]] QString label(OrderHistoryDate item, const QWidget* context = nullptr);
// The preset's start, a local midnight; `custom` starts now.
[[nodiscard]] QDateTime getStartDate(OrderHistoryDate item, const QDateTime& now);
// The preset's end: now.
[[nodiscard]] inline QDateTime getEndDate(const QDateTime& now) { return now; }
// A range end as the history load's "yyyyMMdd", the broker's day: a calendar
// day (a local midnight, as picked or preset) as itself, any other instant
// ("now") as its day in Hong Kong.
[[nodiscard]] QString requestDay(const QDateTime& date);
}  // namespace OrderHistoryDateExtend

// Month steps run over as calendar dates do: 31 March less one month is
// 3 March (31 February rolls into March), not the end of February.
[[nodiscard]] QDate calendarStartDate(QDate day, int monthsBack);

// Remaining quantity of an order: ordered less filled, each 0 when absent.
[[nodiscard]] double remainingQuantity(const providers::TradeOrder& order);

}  // namespace qorvi::module::tables
