// The filters the order list pages apply to their orders: a side, a status
// group and one security. The values are the text forms the filter panels
// report ("all" / "Buy" / "Sell", "OrderFilterStatus.<group>"); a status is
// in a group by the order tables' one status-group table
// (tables::orderStatusGroup).
#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace qorvi::providers {
struct TradeOrder;
}

namespace qorvi::module::trade::order_list {

namespace OrderDirection {
inline const QString kAll = QStringLiteral("all");
inline const QString kBuy = QStringLiteral("Buy");
inline const QString kSell = QStringLiteral("Sell");
}  // namespace OrderDirection

namespace OrderFilterStatus {
inline const QString kAll = QStringLiteral("OrderFilterStatus.all");
inline const QString kPreSubmit = QStringLiteral("OrderFilterStatus.preSubmit");
inline const QString kPreFinish = QStringLiteral("OrderFilterStatus.preFinish");
inline const QString kFinished = QStringLiteral("OrderFilterStatus.finished");
inline const QString kCanceled = QStringLiteral("OrderFilterStatus.canceled");
}  // namespace OrderFilterStatus

// A status filter value read once; any text but the four groups lets every
// status pass.
enum class StatusGroup : unsigned char { all, preSubmit, preFinish, finished, canceled };
[[nodiscard]] StatusGroup statusGroupOf(QStringView filterValue);

// Whether `status` passes `group`: every status (an absent one too) passes
// `all`; an absent one passes nothing else. Allocates nothing.
[[nodiscard]] bool isMatchOrderStatus(StatusGroup group, std::optional<QStringView> status);
[[nodiscard]] bool isMatchOrderStatus(QStringView filterValue, const std::optional<QString>& status);

// One security of the security filter: the order's symbol as it carries it
// (`assetCode`, else `stockCode`; empty for an order without either). Items
// compare by code.
struct StockItem {
  QString code;

  friend bool operator==(const StockItem&, const StockItem&) = default;
};

// The three filters of a page.
struct OrderFilters {
  QString direction = OrderDirection::kAll;
  QString status = OrderFilterStatus::kAll;
  std::optional<StockItem> stockItem;

  // Side equal to the direction (or all), status in the group, symbol equal
  // to the item's code (exactly) when one is chosen.
  [[nodiscard]] bool passes(const providers::TradeOrder& order) const;
  // The orders that pass, in their order.
  [[nodiscard]] std::vector<providers::TradeOrder> filterList(const std::vector<providers::TradeOrder>& orders) const;
  // The filter strip's first item is active: a side or a status group chosen.
  [[nodiscard]] bool statusActive() const {
    return direction != OrderDirection::kAll || status != OrderFilterStatus::kAll;
  }
};

}  // namespace qorvi::module::trade::order_list
