// The choices of the fund order table: the side, the status groups the server
// filters by, and the date presets (those of the stock order history).
#pragma once

#include "app/module/utils/tables/trade_order_list/trade_order_enums.h"
#include "utils/enum_support.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace qorvi::module::tables {

QORVI_ENUM(FundOrderSide, all, purchase, redemption);
QORVI_ENUM(FundOrderFilterStatus, all, accepting, accepted, settling, settleSuccess, cancelling, cancel, reject);
// The presets and their dates are the stock history's.
using FundOrderHistoryDate = OrderHistoryDate;

namespace FundOrderSideExtend {
[[nodiscard]] QString getValue(FundOrderSide side, const QWidget* context = nullptr);
// The "orderSides" of the page request.
[[nodiscard]] QStringList getRequestValue(FundOrderSide side);
}  // namespace FundOrderSideExtend

namespace FundOrderFilterStatusExtend {
[[nodiscard]] QString getValue(FundOrderFilterStatus status, const QWidget* context = nullptr);
// The broker's status codes of the group; none for `all` (no filter sent).
[[nodiscard]] std::optional<QStringList> getRequestValue(FundOrderFilterStatus status);
}  // namespace FundOrderFilterStatusExtend

namespace FundOrderHistoryDateExtend {
[[nodiscard]] inline QDateTime getStartDate(FundOrderHistoryDate item, const QDateTime& now) {
  return OrderHistoryDateExtend::getStartDate(item, now);
}
[[nodiscard]] inline QDateTime getEndDate(const QDateTime& now) { return now; }
}  // namespace FundOrderHistoryDateExtend

}  // namespace qorvi::module::tables
