// The warrant and CBBC centre ("/warrants-center"): the filter bar, the
// server-sorted warrant table with pull-to-refresh and load-more, and the
// filter panel over the table.
#pragma once

#include "app/module/quotes/pages/warrants/more_filter.h"
#include "app/module/quotes/pages/warrants/warrants_model.h"
#include "app/module/quotes/pages/widgets/filter_overlay.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace qorvi::big_table {
class BigTable2;
}

namespace qorvi::module::quotes::warrants {

// The list request a header tap asks for: the column's key and order, or,
// for no order, "changeRate" turned against the applied sort; page 1. None
// for a column the type's set does not have.
[[nodiscard]] std::optional<WarrantListArgs> warrantSortRequest(const WarrantsStates& states, int column, core::Order order);

// The warrant table as the list stands: the rows, the first type's columns,
// the applied sort marked, no stripes or lines, a row tap opening the
// warrant. The page adds its height, loading and callbacks.
[[nodiscard]] big_table::BigTable2::Options warrantTableOptions(const WarrantsStates& states);

class WarrantsPageContent final : public QWidget {
  Q_OBJECT

public:
  explicit WarrantsPageContent(WarrantsViewModel& viewModel, QWidget* parent = nullptr);

  [[nodiscard]] big_table::BigTable2* table() const { return _table; }
  [[nodiscard]] FilterBar* filterBar() const { return _bar; }
  [[nodiscard]] MoreFilter* moreFilter() const { return static_cast<MoreFilter*>(_overlay.panel()); }
  [[nodiscard]] QWidget* scrim() const { return _overlay.veil(); }
  [[nodiscard]] const QString& sortField() const { return _sortField; }
  [[nodiscard]] int sortType() const { return _sortType; }

  // What a header tap asks for (the big table's column and order).
  void onSort(int column, core::Order order);
  // Page 1 again with the page's own sort, the applied filter staying.
  void refresh();
  // The scrim under the open panel: closes it, applies nothing.
  void tapScrim();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void sync();
  void rebuildTable();
  void placeOverlay();
  [[nodiscard]] QRect tableArea() const;

  WarrantsViewModel& _viewModel;
  FilterBar* _bar;
  QPointer<big_table::BigTable2> _table;
  FilterOverlay _overlay;
  QString _sortField = QStringLiteral("changeRate");
  int _sortType = 1;
  // What the table was last built from.
  QString _builtType;
  bool _built = false;
  bool _rebuildPending = false;
};

class WarrantsPage final : public QWidget {
  Q_OBJECT

public:
  explicit WarrantsPage(QWidget* parent = nullptr);
  [[nodiscard]] WarrantsViewModel& viewModel() const { return *_viewModel; }
  [[nodiscard]] WarrantsPageContent* content() const { return _content; }

private:
  std::shared_ptr<WarrantsViewModel> _viewModel;
  WarrantsPageContent* _content = nullptr;
};

}  // namespace qorvi::module::quotes::warrants
