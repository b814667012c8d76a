// The pinned header of the constituent list: one painted row of the three
// columns with their titles and sort arrows. A tap on a column changes the
// sort (nextSort) and reports it, except while the list is loading. The sort
// lives here, so the list reads it back when it loads a page.
#pragma once

#include "app/module/quotes/pages/asset_detail/constituent/stock_list_field.h"
#include "app/widgets/loading/loading_types.h"

#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::module::quotes {

class StockListHeader final : public QWidget {
  Q_OBJECT

public:
  using SortChanged = std::function<void(StockListField field, SortType type)>;

  StockListHeader(std::vector<StockListField> fields, SortChanged onSortChanged, QWidget* parent = nullptr);

  [[nodiscard]] const StockListSort& currentSort() const { return _sort; }
  [[nodiscard]] const std::vector<StockListField>& fields() const { return _fields; }
  // Taps are ignored while this is `loading`.
  void setLoadingState(ui::LoadingState state) { _loadingState = state; }
  [[nodiscard]] ui::LoadingState loadingState() const { return _loadingState; }

  // What a tap on the column does.
  void tapField(StockListField field);
  // The column under `x`; none outside.
  [[nodiscard]] std::optional<StockListField> fieldAt(qreal x) const;
  // The column's box in this widget.
  [[nodiscard]] QRectF fieldRect(StockListField field) const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  std::vector<StockListField> _fields;
  SortChanged _onSortChanged;
  StockListSort _sort;
  ui::LoadingState _loadingState = ui::LoadingState::idle;
};

}  // namespace qorvi::module::quotes
