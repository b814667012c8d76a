// Tab 3 of the IPO centre, the newly listed stocks: the house simple table
// (the name and code pinned at the left, eight columns sorted on the server,
// header pinned under the tab bar) whose prices follow the snapshots of its
// rows. A snapshot repaints only its row, on the window's next frame. The
// column titles follow the language; a row shows the stock on the home tab.
// With BMP quotes for Hong Kong a notice under the rows says that only 20
// stocks are shown.
#pragma once

#include "app/module/ipo/pages/ipo_center/ipo_center_tab.h"
#include "app/widgets/simple_table/simple_table_slivers.h"
#include "app/widgets/table/grid_view.h"
#include "app/widgets/table/table_elements.h"
#include "state/watch.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::module::ipo {

class IPOCenterViewModel;

class NewListedWidget final : public IpoCenterTab {
  Q_OBJECT

public:
  struct Column {
    const char* key;
    qreal width;
  };
  // The eight columns in display order.
  static const std::vector<Column>& columns();
  // A column's title in the language now in force; "--" for an unknown key.
  [[nodiscard]] static QString columnTitle(const QString& key);

  NewListedWidget(IPOCenterViewModel& model, QWidget* context, QObject* parent = nullptr);
  ~NewListedWidget() override;

  [[nodiscard]] std::vector<ui::SliverSection*> sections() const override;
  void refresh() override;

  [[nodiscard]] simple_table::SimpleTableSlivers* table() const { return _table; }
  // What the header of column `column` shows now.
  [[nodiscard]] table::ColumnSortType headerSort(int column) const;
  [[nodiscard]] QString headerTitle(int column) const;
  // The table's cell of `row` and `column` (the grid's value).
  [[nodiscard]] table::GridCell cellAt(int row, int column) const;
  [[nodiscard]] bool showsBmpNotice() const { return _bmp; }

  // What a tap on a column's header and on a row do.
  void tapHeader(int column);
  void tapRow(int row);

private:
  void rebuild();
  void rowsUpdated(const QList<int>& rows);
  [[nodiscard]] table::GridCell headerCell(int column) const;

  IPOCenterViewModel& _model;
  QPointer<QWidget> _context;
  QPointer<simple_table::SimpleTableSlivers> _table;
  // What the table shows: its rows' symbols, the sort, the notice.
  std::vector<QString> _symbols;
  QString _sortField;
  std::optional<table::ColumnSortType> _sortType;
  bool _bmp = false;
  // The pinned name cells, kept with their rows so a repaint shapes nothing.
  std::vector<std::shared_ptr<const table::CellElement>> _names;
  state::WatchHandle _themeWatch;
};

}  // namespace qorvi::module::ipo
