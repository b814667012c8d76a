#include "app/widgets/big_table/big_table.h"

#include "app/widgets/big_table/big_table_parts_p.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"


namespace qorvi::big_table {

class BigTable::Model final : public table::GridModel {
public:
  explicit Model(BigTable* owner) : _owner(owner) {}
  [[nodiscard]] int rowCount() const override { return static_cast<int>(_owner->_data.size()); }
  void cell(int row, int column, table::GridCell& out) const override {
    const auto& s = theme::AppTheme::of(_owner).styles().bigTable;
    out = detail::bodyCell(_owner->_columns[static_cast<std::size_t>(column)], _owner->_data[static_cast<std::size_t>(row)],
                           s, QMarginsF(s.oldCellPaddingH, s.oldCellPaddingV, s.oldCellPaddingH, s.oldCellPaddingV));
  }
  void headerCell(int column, table::GridCell& out) const override {
    const auto& col = _owner->_columns[static_cast<std::size_t>(column)];
    // Sortable titles show both arrows idle; a click changes nothing.
    out = table::GridCell::ofElement(std::make_shared<detail::HeaderCell>(col.title, col.alignment, col.sortable, std::nullopt));
  }

private:
  BigTable* _owner;
};

BigTable::BigTable(std::vector<TableColumn> columns, std::vector<QVariantMap> data, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _columns(std::move(columns)), _data(std::move(data)), _model(std::make_unique<Model>(this)) {
  _firstRight = fixedColumnCount(_columns);
  for (int c = 0; c < static_cast<int>(_columns.size()); ++c) {
    (c < _firstRight ? _leftWidth : _rightWidth) += _columns[static_cast<std::size_t>(c)].width;
  }
  const auto& s = theme::AppTheme::of(this).styles().bigTable;
  _view = new table::GridView(this, clock);
  table::GridSpec spec;
  spec.scrollsSideways = true;
  spec.pinnedColumns = _firstRight;
  for (const auto& c : _columns) spec.columns.push_back({table::GridColumn::Sizing::fixed, c.width});
  spec.headerHeight = s.headerHeight;
  spec.headerColor = s.headerBg;
  spec.headerLine = s.bottomLine;
  spec.lineColor = s.divider;
  spec.measuredRows = true;
  spec.rowHeight = s.bodyTextPixelSize + 2 * s.oldCellPaddingV;
  spec.rowColor = [this](int) { return theme::AppTheme::of(this).styles().bigTable.oldCellBg; };
  spec.rowCursor = Qt::ArrowCursor;
  _view->setSpec(std::move(spec));
  _view->setModel(_model.get());
  connect(_view, &table::GridView::visibleRangeChanged, this, &BigTable::measure);
}

BigTable::~BigTable() = default;

void BigTable::setData(std::vector<QVariantMap> data) {
  _data = std::move(data);
  _view->reset();
}

void BigTable::measure(int first, int last) {
  const auto& styles = theme::AppTheme::of(this).styles();
  const auto& s = styles.bigTable;
  for (int row = first; row >= 0 && row <= last; ++row) {
    qreal tallest = 0;
    for (int c = 0; c < static_cast<int>(_columns.size()); ++c) {
      table::GridCell cell;
      _model->cell(row, c, cell);
      const qreal inner = _columns[static_cast<std::size_t>(c)].width - 2 * s.oldCellPaddingH;
      qreal h = 0;
      if (cell.element) {
        h = cell.element->measureHeight(inner, styles);
      } else if (!cell.text.isEmpty()) {
        h = cell.pixelSize;  // one line, line height 1.0
      }
      tallest = std::max(tallest, h + 2 * s.oldCellPaddingV);
    }
    _view->growRow(row, tallest);
  }
}

void BigTable::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _view->setGeometry(rect());
}

}  // namespace qorvi::big_table
