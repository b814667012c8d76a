#include "app/widgets/simple_table/simple_table.h"

#include "app/widgets/simple_table/simple_table_grid.h"

#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::simple_table {

namespace detail {

int dataColumnOf(const SimpleTable::Options& o, int gridColumn) {
  // 0 row header, 1 left inset, then data; spread, a flexible gap comes
  // before every data column (and after the last).
  const int k = gridColumn - 2;
  if (k < 0) return -1;
  if (o.horizontalScroll) return k < o.columnCount ? k : -1;
  if (k % 2 == 0) return -1;
  return (k - 1) / 2 < o.columnCount ? (k - 1) / 2 : -1;
}

void SimpleTableModel::cell(int row, int column, table::GridCell& out) const {
  if (row == 0) return;
  if (column == kRowHeaderColumn) {
    if (_o->rowHeaderBuilder) out = _o->rowHeaderBuilder(row - 1);
    return;
  }
  const int c = dataColumnOf(*_o, column);
  if (c >= 0 && _o->cellBuilder) out = _o->cellBuilder(c, row - 1);
}

void SimpleTableModel::headerCell(int column, table::GridCell& out) const {
  if (column == kRowHeaderColumn) {
    if (_o->corner) {
      out = _o->corner();
      out.alignment = Qt::AlignCenter;
    }
    return;
  }
  const int c = dataColumnOf(*_o, column);
  if (c >= 0 && _o->headerCellBuilder) out = _o->headerCellBuilder(c);
}

table::GridSpec simpleTableSpec(const SimpleTable::Options& o, std::function<bool()> maskShown,
                                const QWidget* themeOwner) {
  const QMarginsF insets = o.cellInsets.value_or(QMarginsF());
  table::GridSpec spec;
  spec.scrollsSideways = o.horizontalScroll;
  spec.pinnedColumns = 1;
  using Sizing = table::GridColumn::Sizing;
  spec.columns.push_back({Sizing::fixed, o.rowHeaderWidth});
  const auto spread = [&] {
    if (!o.horizontalScroll) spec.columns.push_back({Sizing::flex, 0, 1});
  };
  spec.columns.push_back({Sizing::fixed, insets.left()});
  for (int c = 0; c < o.columnCount; ++c) {
    spread();
    spec.columns.push_back({Sizing::fixed, o.columnWidth ? o.columnWidth(c) : 0});
  }
  spread();
  spec.columns.push_back({Sizing::fixed, insets.right()});
  spec.headerHeight = o.headerHeight;
  const qreal top = insets.top();
  const auto rowHeight = o.rowHeight;
  spec.rowHeightOf = [top, rowHeight](int row) { return row == 0 ? top : (rowHeight ? rowHeight(row - 1) : 0); };
  if (o.headerDecoration) spec.headerUnderlay = o.headerDecoration;
  if (o.rightMask) {
    spec.headerOverlay = [maskShown = std::move(maskShown), themeOwner](QPainter& p, const QRectF& header) {
      if (!maskShown()) return;
      const auto& s = theme::AppTheme::of(themeOwner).styles().simpleTable;
      const QRectF strip(header.right() - s.maskWidth, header.top(), s.maskWidth, header.height());
      QColor clear = s.maskFg;
      clear.setAlpha(0);
      QLinearGradient g(strip.topLeft(), strip.topRight());
      g.setColorAt(0, clear);
      g.setColorAt(0.5, s.maskFg);
      g.setColorAt(1, s.maskFg);
      p.fillRect(strip, g);
    };
  }
  const auto rowBuilder = o.rowBuilder;
  spec.rowPainter = [rowBuilder](QPainter& p, const QRectF& row, int index) {
    if (index == 0) return true;  // the top inset
    if (!rowBuilder) return false;
    rowBuilder(p, row, index - 1);
    return true;
  };
  spec.rowCursor = Qt::ArrowCursor;
  return spec;
}

QWidget* simpleTableFooter(const SimpleTable::Options& o) {
  const QMarginsF insets = o.cellInsets.value_or(QMarginsF());
  if (!o.footerBuilder && insets.bottom() <= 0) return nullptr;
  auto* host = new QWidget;
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, static_cast<int>(insets.bottom()));
  if (o.footerBuilder) {
    if (QWidget* f = o.footerBuilder()) column->addWidget(f);
  }
  host->adjustSize();
  return host;
}

bool rightMaskShown(const SimpleTable::Options& o, const table::GridView& view) {
  const auto& s = theme::AppTheme::of(&view).styles().simpleTable;
  const bool atEnd = view.horizontalOffset() > view.maxHorizontalOffset() - s.maskHideWithin;
  return !(o.horizontalScroll && view.maxHorizontalOffset() > 0 && atEnd);
}

}  // namespace detail

using detail::dataColumnOf;
using detail::kRowHeaderColumn;

class SimpleTable::Model final : public table::GridModel {
public:
  explicit Model(const Options* o) : _inner(o) {}
  [[nodiscard]] int rowCount() const override { return _inner.rowCount(); }
  void cell(int row, int column, table::GridCell& out) const override { _inner.cell(row, column, out); }
  void headerCell(int column, table::GridCell& out) const override { _inner.headerCell(column, out); }
  [[nodiscard]] QString rowIdentity(int row) const override { return _inner.rowIdentity(row); }

private:
  detail::SimpleTableModel _inner;
};

SimpleTable::SimpleTable(Options options, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _o(std::move(options)), _model(std::make_unique<Model>(&_o)) {
  auto* box = new QVBoxLayout(this);
  _view = new table::GridView(this, clock);
  box->addWidget(_view);
  connect(_view, &table::GridView::horizontalScrolled, this, [this] { updateMask(); });
  connect(_view, &table::GridView::tapped, this, [this](const table::GridHit& hit) {
    if (!hit.isRow() || hit.row == 0) return;
    Q_EMIT rowTapped(hit.row - 1, hit.column == kRowHeaderColumn ? -1 : dataColumn(hit.column));
  });
  connect(_view, &table::GridView::visibleRangeChanged, this, [this](int first, int last) {
    // The top inset is no body row.
    if (last < 1) {
      Q_EMIT visibleRowsChanged(-1, -1);
      return;
    }
    Q_EMIT visibleRowsChanged(std::max(first, 1) - 1, last - 1);
  });
  apply();
  _view->setModel(_model.get());
}

SimpleTable::~SimpleTable() = default;

void SimpleTable::setOptions(Options options) {
  _o = std::move(options);
  apply();
  _view->reset();
}

SimpleTable* SimpleTable::of(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* table = qobject_cast<SimpleTable*>(w)) return table;
  }
  return nullptr;
}

int SimpleTable::dataColumn(int gridColumn) const { return dataColumnOf(_o, gridColumn); }

void SimpleTable::apply() {
  const QMarginsF pad = _o.padding.value_or(QMarginsF());
  layout()->setContentsMargins(static_cast<int>(pad.left()), static_cast<int>(pad.top()), static_cast<int>(pad.right()),
                               static_cast<int>(pad.bottom()));
  _view->setSpec(detail::simpleTableSpec(_o, [this] { return _maskShown; }, this));
  if (_footer) _footer->deleteLater();
  _footer = detail::simpleTableFooter(_o);
  _view->setFooterWidget(_footer);
  updateMask();
}

int SimpleTable::horizontalOffset() const { return _view->horizontalOffset(); }
void SimpleTable::setHorizontalOffset(int offset) { _view->setHorizontalOffset(offset); }

QRectF SimpleTable::rowRect(int row) const { return _view->rowRect(row + 1); }

void SimpleTable::updateMask() {
  const bool shown = detail::rightMaskShown(_o, *_view);
  if (shown == _maskShown) return;
  _maskShown = shown;
  _view->viewport()->update(QRect(0, 0, _view->viewport()->width(), static_cast<int>(_view->bodyTop())));
}

}  // namespace qorvi::simple_table
