// The order history of the current trading account, loaded page by page for
// a date range: the strip of three filters (direction and status, date range,
// one security), the four-column table with pull-down reload and pull-up
// paging. (A compact mode of one security's ten latest orders was left out:
// its only host, an order sheet over the security detail page, is not part of
// this desktop terminal, whose detail page opens the orders window instead.)
//
// The orders live in the trading state (one list per account, shared with
// every window); the page only filters them. Only the date range and the
// page's security go to the broker: the direction, status and security
// filters act on the orders already loaded. A load that fails leaves the
// stored orders as they were and the page showing them; nothing is thrown.
#pragma once

#include "app/module/utils/trade/order_list/filter_drop_down.h"
#include "app/module/utils/trade/order_list/order_filter_rules.h"
#include "app/providers/list_load_status.h"
#include "app/widgets/big_table/big_table2.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

namespace qorvi::providers {
struct TradeOrder;
}

namespace qorvi::module::trade::order_list {

class FilterDropDown;
class OrderFilterStrip;

class TradeHistoryPage final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kEarliest = QStringLiteral("2010-01-01");

  struct Options {
    // The security asked for.
    std::optional<QString> symbol;
    bool canLoadMore = true;
  };

  explicit TradeHistoryPage(Options options, QWidget* parent = nullptr);
  ~TradeHistoryPage() override;

  [[nodiscard]] const Options& options() const { return _options; }
  [[nodiscard]] bool isFilterOpen() const { return _isFilterOpen; }
  [[nodiscard]] int filterIndex() const { return _filterIndex; }
  [[nodiscard]] const OrderFilters& filters() const { return _filters; }
  [[nodiscard]] const QString& startDate() const { return _startDate; }
  [[nodiscard]] const QString& endDate() const { return _endDate; }
  [[nodiscard]] providers::ListLoadStatus loadStatus() const { return _loadStatus; }
  [[nodiscard]] const QStringList& filterTitles() const { return _filterTitles; }
  // The rows the table shows now.
  [[nodiscard]] const std::vector<providers::TradeOrder>& rows() const { return _rows; }
  [[nodiscard]] OrderFilterStrip* strip() const { return _strip; }
  [[nodiscard]] big_table::BigTable2* table() const { return _table; }
  // The open drop-down; null while none is open.
  [[nodiscard]] FilterDropDown* dropDown() const { return _dropDown; }
  // Whether the filter item is drawn active (its filter differs from all).
  [[nodiscard]] bool isItemActive(int index) const;

  // Reloads the first page of the range ("yyyy-MM-dd" both).
  QCoro::Task<void> filterRequestData(QString startDate, QString endDate);
  [[nodiscard]] std::vector<providers::TradeOrder> filterList(const std::vector<providers::TradeOrder>& orders) const;
  // What a tap on filter item `index` does (the date item opens the picker).
  void tapFilterItem(int index);
  // The table's gestures.
  QCoro::Task<void> refresh();
  QCoro::Task<std::optional<bool>> loadMore();
  // What a row tap does: the order's detail on this page's navigator.
  void openDetail(int row);

  // A security's name as the strip's title: longer than five characters
  // (trimmed) → its first five and "...".
  [[nodiscard]] static QString stockTitle(const QString& name);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();
  void rebuildStrip();
  void syncDropDown();
  void placeChildren();
  void closeFilter();
  void openDatePicker();
  void onStatusChosen(const QString& direction, const QString& status, const QString& title);
  void onStockChosen(std::optional<StockItem> item, const QString& name);
  [[nodiscard]] QString todayText() const;
  [[nodiscard]] QMap<QString, QString> rangeParameters() const;
  [[nodiscard]] QString symbolText() const;
  [[nodiscard]] std::vector<big_table::TableColumn> columns() const;

  Options _options;
  bool _isFilterOpen = false;
  int _filterIndex = -1;
  OrderFilters _filters;
  QString _startDate = kEarliest;
  QString _endDate;
  providers::ListLoadStatus _loadStatus = providers::ListLoadStatus::idle;
  QStringList _defaultTitles;
  QStringList _dateRanges;
  QStringList _filterTitles;
  big_table::TableController _tableController;
  std::vector<providers::TradeOrder> _rows;
  OrderFilterStrip* _strip = nullptr;
  big_table::BigTable2* _table = nullptr;
  QPointer<FilterDropDown> _dropDown;
  // The item the open drop-down was built for (-1: none).
  int _dropDownIndex = -1;
};

}  // namespace qorvi::module::trade::order_list
