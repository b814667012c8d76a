// The capital-flow tab of the company-data window: the security's daily net
// inflow by order size (the main window loads the series), sortable by
// close, change rate and net inflow.
#pragma once

#include "app/module/quotes/pages/self_select/f10_base_view_model.h"
#include "app/quote/models/capital_models.h"
#include "app/widgets/table/table_elements.h"

#include <variant>
#include <vector>

namespace qorvi::module::quotes {

class CapitalFlowViewModel final : public F10BaseViewModel {
  Q_OBJECT

public:
  // Nothing, a number or a text: a row's value in one column.
  using Value = std::variant<std::monostate, double, QString>;

  explicit CapitalFlowViewModel(quote::QuoteModel quote, QObject* parent = nullptr);

  [[nodiscard]] const std::vector<quote::CapitalFlowModel>& rows() const { return _rows; }
  [[nodiscard]] int sortColumn() const { return _sortColumn; }
  [[nodiscard]] table::SortDirection direction() const { return _direction; }

  // The rows of the main window's answer (null fails the load).
  QCoro::Task<void> getCapitalFlow();
  QCoro::Task<ui::WidgetStatusData> refreshData();
  // The next of ascending, descending and date order, on `column`.
  void sort(int column);

  // 0 date, 1 close, 2 changeRate, 3 totalFunds, 4 capitalLargeFunds,
  // 5 capitalBigFunds, 6 capitalMidFunds, 7 capitalSmallFunds.
  [[nodiscard]] static Value valueOf(const quote::CapitalFlowModel& row, int column);
  // Missing values are the smallest; numbers by size; texts newest first.
  [[nodiscard]] static int comparer(const Value& a, const Value& b);
  [[nodiscard]] static bool isSortable(int column) { return column >= 1 && column <= 3; }

private:
  std::vector<quote::CapitalFlowModel> _rows;
  int _sortColumn = -1;
  table::SortDirection _direction = table::SortDirection::none;
};

}  // namespace qorvi::module::quotes
