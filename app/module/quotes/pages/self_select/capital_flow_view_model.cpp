#include "app/module/quotes/pages/self_select/capital_flow_view_model.h"

#include "app/module/quotes/pages/self_select/f10_window_methods.h"

#include <algorithm>
#include <stdexcept>

namespace qorvi::module::quotes {

CapitalFlowViewModel::CapitalFlowViewModel(quote::QuoteModel quote, QObject* parent)
    : F10BaseViewModel(std::move(quote), parent) {}

QCoro::Task<void> CapitalFlowViewModel::getCapitalFlow() {
  QPointer<CapitalFlowViewModel> self(this);
  QCoro::Task<Json> asked = F10WindowMethods::getCapitalFlowSixty(symbol());
  const Json answer = co_await std::move(asked);
  if (!self) co_return;
  if (!answer.is_array()) throw std::runtime_error("the capital flow did not load");
  std::vector<quote::CapitalFlowModel> rows;
  rows.reserve(answer.size());
  for (const Json& element : answer) rows.push_back(quote::CapitalFlowModel::fromJson(element));
  _rows = std::move(rows);
  notifyListeners();
}

QCoro::Task<ui::WidgetStatusData> CapitalFlowViewModel::refreshData() {
  QPointer<CapitalFlowViewModel> self(this);
  QCoro::Task<void> loading = getCapitalFlow();
  co_await std::move(loading);
  if (!self) co_return ui::WidgetStatusData{ui::WidgetStatus::content, nullptr};
  notifyListeners();
  co_return ui::WidgetStatusData{_rows.empty() ? ui::WidgetStatus::empty : ui::WidgetStatus::content, nullptr};
}

CapitalFlowViewModel::Value CapitalFlowViewModel::valueOf(const quote::CapitalFlowModel& row, int column) {
  const auto number = [](const std::optional<double>& v) -> Value { return v ? Value(*v) : Value(); };
  switch (column) {
    case 0:
      return row.date ? Value(*row.date) : Value();
    case 1:
      return number(row.close);
    case 2:
      return number(row.changeRate);
    case 3:
      return number(row.totalFunds);
    case 4:
      return number(row.capitalLargeFunds);
    case 5:
      return number(row.capitalBigFunds);
    case 6:
      return number(row.capitalMidFunds);
    case 7:
      return number(row.capitalSmallFunds);
    default:
      return {};
  }
}

int CapitalFlowViewModel::comparer(const Value& a, const Value& b) {
  const bool aNull = std::holds_alternative<std::monostate>(a);
  const bool bNull = std::holds_alternative<std::monostate>(b);
  if (aNull && bNull) return 0;
  if (aNull) return -1;
  if (bNull) return 1;
  if (const auto* x = std::get_if<double>(&a)) {
    if (const auto* y = std::get_if<double>(&b)) return *x > *y ? 1 : *x < *y ? -1 : 0;
    return 0;
  }
  if (const auto* x = std::get_if<QString>(&a)) {
    if (const auto* y = std::get_if<QString>(&b)) return y->compare(*x) > 0 ? 1 : y->compare(*x) < 0 ? -1 : 0;
  }
  return 0;
}

void CapitalFlowViewModel::sort(int column) {
  const auto by = [](int c, bool reversed) {
    return [c, reversed](const quote::CapitalFlowModel& a, const quote::CapitalFlowModel& b) {
      const int order = comparer(valueOf(a, c), valueOf(b, c));
      return reversed ? order > 0 : order < 0;
    };
  };
  switch (_direction) {
    case table::SortDirection::none:
      std::stable_sort(_rows.begin(), _rows.end(), by(column, false));
      _sortColumn = column;
      _direction = table::SortDirection::ascend;
      break;
    case table::SortDirection::ascend:
      std::stable_sort(_rows.begin(), _rows.end(), by(column, true));
      _sortColumn = column;
      _direction = table::SortDirection::descend;
      break;
    case table::SortDirection::descend:
      std::stable_sort(_rows.begin(), _rows.end(), by(0, false));
      _sortColumn = 0;
      _direction = table::SortDirection::none;
      break;
  }
  notifyListeners();
}

}  // namespace qorvi::module::quotes
