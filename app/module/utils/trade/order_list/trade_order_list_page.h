// Today's orders of the current trading account, in full: a strip of two
// filters (side and status together, one security) over the big table of
// the orders that pass them; under an opened row the actions quote, modify,
// cancel and detail. The page holds no orders of its own: every trading-state
// notification filters the state's list again. Quotes are asked for when the
// table's set of securities gains one and on pull-down, never per cell; the
// rows in view follow the feed, and the current-price line reads the cache.
#pragma once

#include "app/module/utils/tables/table/cancel_dialogs.h"
#include "app/module/utils/trade/order_list/order_filter_rules.h"
#include "app/providers/list_load_status.h"
#include "app/widgets/big_table/big_table2.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

namespace qorvi::providers {
struct TradeOrder;
}
namespace qorvi::ui {
class VisibleQuoteSubscription;
}

namespace qorvi::module::trade {
class OrderLoopBuilder;
}

namespace qorvi::module::trade::order_list {

class FilterDropDown;
class OrderActionRow;
class OrderFilterStrip;
class StatusFilter;
class StockFilter;

class TradeOrderListPage final : public QWidget {
  Q_OBJECT

public:
  static inline const QString kLoopKey = QStringLiteral("OrderPage");
  static constexpr qreal kMaxTitleWidth = 124;

  explicit TradeOrderListPage(QWidget* parent = nullptr);
  ~TradeOrderListPage() override;

  // Loads today's orders into the trading state.
  QCoro::Task<void> filterRequestData();
  [[nodiscard]] std::vector<providers::TradeOrder> filterList(const std::vector<providers::TradeOrder>& orders) const;
  [[nodiscard]] bool isMatchOrderStatus(const std::optional<QString>& status) const;

  [[nodiscard]] const QStringList& filterTitles() const { return _filterTitles; }
  [[nodiscard]] bool isFilterOpen() const { return _isFilterOpen; }
  [[nodiscard]] int filterIndex() const { return _filterIndex; }
  [[nodiscard]] const OrderFilters& filters() const { return _filters; }
  [[nodiscard]] providers::ListLoadStatus loadStatus() const { return _loadStatus; }

  [[nodiscard]] OrderFilterStrip* filterHeader() const { return _strip; }
  [[nodiscard]] big_table::BigTable2* table() const { return _table; }
  [[nodiscard]] big_table::TableController& tableController() { return _tableController; }
  [[nodiscard]] OrderLoopBuilder* orderLoop() const { return _loop; }
  // The open drop-down and its panel; null while closed.
  [[nodiscard]] FilterDropDown* dropDown() const { return _dropDown; }
  [[nodiscard]] StatusFilter* statusFilter() const;
  [[nodiscard]] StockFilter* stockFilter() const;
  // The action row of the opened order; null when none is open.
  [[nodiscard]] OrderActionRow* expandedActions() const;

  // What a tap on filter item `index`, on the veil, on row `row` does.
  void tapFilterItem(int index);
  void tapVeil();
  void tapRow(int row);

  // The action row under an opened table row.
  QWidget* renderExpanded(const QVariantMap& row, int index);

  // The cancel dialogue of `order`: summary, confirmation, one request, the
  // outcome, the reload; the click is reported in every case. At most one
  // runs per order.
  QCoro::Task<void> cancelOrder(providers::TradeOrder order);
  // The confirmation's rows, in order.
  [[nodiscard]] static std::vector<tables::CancelDialogs::Row> cancelRows(const providers::TradeOrder& order,
                                                                          QWidget* context = nullptr);
  // The pull-down: reloads; a failed load throws (the table shows it).
  QCoro::Task<void> handleOnRefresh();

  [[nodiscard]] int quoteRequestCount() const { return _quoteRequests; }
  [[nodiscard]] const QStringList& shownCodes() const { return _shownCodes; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void rebuild();
  void rebuildStrip();
  void openDropDown();
  void closeDropDown();
  void requestQuotes(bool all);
  [[nodiscard]] std::vector<big_table::TableColumn> columns();
  [[nodiscard]] const std::vector<providers::TradeOrder>& currentOrders() const;
  void setLoadStatus(providers::ListLoadStatus status);

  QStringList _filterTitles;
  big_table::TableController _tableController;
  bool _isFilterOpen = false;
  int _filterIndex = -1;
  OrderFilters _filters;
  providers::ListLoadStatus _loadStatus = providers::ListLoadStatus::idle;

  OrderFilterStrip* _strip;
  QWidget* _body;
  OrderLoopBuilder* _loop;
  big_table::BigTable2* _table;
  FilterDropDown* _dropDown = nullptr;
  ui::VisibleQuoteSubscription* _live;
  std::optional<QString> _expandedOrderId;
  QStringList _shownCodes;
  QSet<QString> _quotedCodes;
  int _quoteRequests = 0;
  bool _repaintQueued = false;
};

}  // namespace qorvi::module::trade::order_list
