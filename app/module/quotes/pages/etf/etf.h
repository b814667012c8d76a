// The Hong Kong ETF list ("/quote-etf"): the filter bar, the server-sorted
// ETF table with pull-to-refresh and load-more, and the filter panel laid
// over the table's upper three quarters above a veil that closes it.
#pragma once

#include "app/module/quotes/pages/etf/etf_model.h"
#include "app/module/quotes/pages/etf/filter_bar.h"
#include "app/module/quotes/pages/etf/more_filter.h"
#include "app/module/quotes/pages/widgets/filter_overlay.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace qorvi::big_table {
class BigTable2;
}

namespace qorvi::module::quotes::etf_list {

// The ten columns of the table, titles in the current language.
[[nodiscard]] std::vector<big_table::TableColumn> etfColumns();
// The text of a value cell of `key` for `row`.
[[nodiscard]] QString etfCellText(const QString& key, const QVariantMap& row);
// An answer's row as the table takes it.
[[nodiscard]] QVariantMap etfRow(const Json& row);

class EtfContent final : public QWidget {
  Q_OBJECT

public:
  explicit EtfContent(ETFViewModel& viewModel, QWidget* parent = nullptr);

  [[nodiscard]] big_table::BigTable2* table() const { return _table; }
  [[nodiscard]] FilterBar* filterBar() const { return _bar; }
  [[nodiscard]] MoreFilter* moreFilter() const { return static_cast<MoreFilter*>(_overlay.panel()); }
  [[nodiscard]] QWidget* scrim() const { return _overlay.veil(); }

  // What a header tap asks for (the big table's column and order).
  void onSort(int column, core::Order order);
  // The veil under the open panel: closes it, applies nothing.
  void tapScrim();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void sync();
  void rebuildTable();
  void placeOverlay();
  [[nodiscard]] QRect tableArea() const;

  ETFViewModel& _viewModel;
  FilterBar* _bar;
  QPointer<big_table::BigTable2> _table;
  FilterOverlay _overlay;
  bool _rebuildPending = false;
};

class ETFPage final : public QWidget {
  Q_OBJECT

public:
  explicit ETFPage(QWidget* parent = nullptr);
  [[nodiscard]] ETFViewModel& viewModel() const { return *_viewModel; }
  [[nodiscard]] EtfContent* content() const { return _content; }

private:
  std::shared_ptr<ETFViewModel> _viewModel;
  EtfContent* _content = nullptr;
};

}  // namespace qorvi::module::quotes::etf_list
