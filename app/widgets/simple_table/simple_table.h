// The builder-driven grid of the mobile-style market pages: a header row and
// body rows, each a fixed leading cell (the row header, usually the security)
// and a run of data cells. With horizontal scroll the data cells of the
// header and of every row scroll sideways together (one offset); without it
// they are spread out evenly across the row. A fade over the right end of the
// header shows while more lies to the right. Cells are painted elements from
// the builders; the footer is the one widget it hosts.
//
// This is the box form: the table is a scroll area of its own. Inside an
// enclosing sliver host use SimpleTableSlivers (simple_table_slivers.h).
#pragma once

#include "app/widgets/table/grid_cell.h"
#include "clock/clock.h"

#include <QMarginsF>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QPainter;

namespace qorvi::table {
class GridView;
}

namespace qorvi::simple_table {

class SimpleTable final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    bool horizontalScroll = false;
    int rowCount = 0;
    int columnCount = 0;
    qreal rowHeaderWidth = 0;
    qreal headerHeight = 0;
    std::function<qreal(int row)> rowHeight;
    std::function<qreal(int column)> columnWidth;
    std::function<table::GridCell(int column, int row)> cellBuilder;
    std::function<table::GridCell(int row)> rowHeaderBuilder;
    std::function<table::GridCell(int column)> headerCellBuilder;
    // The header's leading cell, centred.
    std::function<table::GridCell()> corner;
    // Painted under the header row (a background, a bottom line).
    std::function<void(QPainter&, const QRectF& header)> headerDecoration;
    // Paints a whole body row in place of the default one.
    std::function<void(QPainter&, const QRectF& row, int index)> rowBuilder;
    // left: before the first data column; right: after the last; top: above
    // the first row; bottom: below the last (after the footer).
    std::optional<QMarginsF> cellInsets;
    std::optional<QMarginsF> padding;
    std::function<QWidget*()> footerBuilder;
    bool rightMask = false;
    // The security of a body row (flashes, live quotes of the rows in view).
    std::function<QString(int row)> rowIdentity;
  };

  explicit SimpleTable(Options options, QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock());
  ~SimpleTable() override;

  void setOptions(Options options);
  [[nodiscard]] const Options& options() const { return _o; }

  // The nearest SimpleTable around `widget` (itself included), or null.
  [[nodiscard]] static SimpleTable* of(QWidget* widget);

  [[nodiscard]] table::GridView* view() const { return _view; }
  // The data part's sideways offset, shared by the header and every row.
  [[nodiscard]] int horizontalOffset() const;
  void setHorizontalOffset(int offset);
  [[nodiscard]] bool isRightMaskShown() const { return _maskShown; }
  // A body row's viewport rectangle.
  [[nodiscard]] QRectF rowRect(int row) const;

Q_SIGNALS:
  void rowTapped(int row, int column);
  // Body rows in view, after the frame in which they changed.
  void visibleRowsChanged(int first, int last);

private:
  class Model;
  void apply();
  void updateMask();
  [[nodiscard]] int dataColumn(int gridColumn) const;

  Options _o;
  std::unique_ptr<Model> _model;
  table::GridView* _view;
  QPointer<QWidget> _footer;
  bool _maskShown = true;
};

}  // namespace qorvi::simple_table
