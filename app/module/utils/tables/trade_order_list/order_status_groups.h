// Which group of the order filters an order's status belongs to: 待提交
// (not yet at the exchange), 待成交 (on its book), 已完成 (traded, wholly or
// in part, and done) and 已取消 (refused or cancelled). One table for every
// order list — the desktop tables and the trade tab's pages — over every
// status code the broker sends, so one order is in the same group
// everywhere. Codes compare upper-cased with "_" and " " as one character;
// the table also keeps the blank-spelled words older filter screens used.
#pragma once

#include <QStringView>
#include <optional>

namespace qorvi::module::tables {

enum class OrderStatusGroup : unsigned char { preSubmit, preFinish, finished, canceled };

// The group of `status`; none for a code no group holds. Allocates nothing.
[[nodiscard]] std::optional<OrderStatusGroup> orderStatusGroup(QStringView status);

}  // namespace qorvi::module::tables
