#include "app/widgets/simple_table/simple_table.h"

#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::simple_table {

namespace {

// Grid columns: the row header, the left inset, the data columns (with
// spreading gaps between items when rows do not scroll), the right inset.
// Grid rows: the top inset, then the body rows.
constexpr int kRowHeaderColumn = 0;

}  // namespace

class SimpleTable::Model final : public table::GridModel {
public:
  explicit Model(SimpleTable* owner) : _owner(owner) {}
  [[nodiscard]] int rowCount() const override { return _owner->_o.rowCount + 1; }
  void cell(int row, int column, table::GridCell& out) const override {
    if (row == 0) return;
    const auto& o = _owner->_o;
    if (column == kRowHeaderColumn) {
      if (o.rowHeaderBuilder) out = o.rowHeaderBuilder(row - 1);
      return;
    }
    const int c = _owner->dataColumn(column);
    if (c >= 0 && o.cellBuilder) out = o.cellBuilder(c, row - 1);
  }
  void headerCell(int column, table::GridCell& out) const override {
    const auto& o = _owner->_o;
    if (column == kRowHeaderColumn) {
      if (o.corner) {
        out = o.corner();
        out.alignment = Qt::AlignCenter;
      }
      return;
    }
    const int c = _owner->dataColumn(column);
    if (c >= 0 && o.headerCellBuilder) out = o.headerCellBuilder(c);
  }

private:
  SimpleTable* _owner;
};

SimpleTable::SimpleTable(Options options, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _o(std::move(options)), _model(std::make_unique<Model>(this)) {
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

int SimpleTable::dataColumn(int gridColumn) const {
  // 0 row header, 1 left inset, then data (every other one when spread).
  const int k = gridColumn - 2;
  if (k < 0) return -1;
  if (_o.horizontalScroll) return k < _o.columnCount ? k : -1;
  if (k % 2 == 1) return -1;
  return k / 2 < _o.columnCount ? k / 2 : -1;
}

void SimpleTable::apply() {
  const QMarginsF insets = _o.cellInsets.value_or(QMarginsF());
  const QMarginsF pad = _o.padding.value_or(QMarginsF());
  layout()->setContentsMargins(static_cast<int>(pad.left()), static_cast<int>(pad.top()), static_cast<int>(pad.right()),
                               static_cast<int>(pad.bottom()));
  table::GridSpec spec;
  spec.scrollsSideways = _o.horizontalScroll;
  spec.pinnedColumns = 1;
  using Sizing = table::GridColumn::Sizing;
  spec.columns.push_back({Sizing::fixed, _o.rowHeaderWidth});
  const auto spread = [&] {
    if (!_o.horizontalScroll) spec.columns.push_back({Sizing::flex, 0, 1});
  };
  spec.columns.push_back({Sizing::fixed, insets.left()});
  for (int c = 0; c < _o.columnCount; ++c) {
    spread();
    spec.columns.push_back({Sizing::fixed, _o.columnWidth ? _o.columnWidth(c) : 0});
  }
  spread();
  spec.columns.push_back({Sizing::fixed, insets.right()});
  spec.headerHeight = _o.headerHeight;
  const qreal top = insets.top();
  const auto rowHeight = _o.rowHeight;
  spec.rowHeightOf = [top, rowHeight](int row) { return row == 0 ? top : (rowHeight ? rowHeight(row - 1) : 0); };
  if (_o.headerDecoration) spec.headerUnderlay = _o.headerDecoration;
  if (_o.rightMask) {
    spec.headerOverlay = [this](QPainter& p, const QRectF& header) {
      if (!_maskShown) return;
      const auto& s = theme::AppTheme::of(this).styles().simpleTable;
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
  spec.rowPainter = [this](QPainter& p, const QRectF& row, int index) {
    if (index == 0) return true;  // the top inset
    if (!_o.rowBuilder) return false;
    _o.rowBuilder(p, row, index - 1);
    return true;
  };
  spec.rowCursor = Qt::ArrowCursor;
  _view->setSpec(std::move(spec));

  if (_footer) _footer->deleteLater();
  _footer = nullptr;
  if (_o.footerBuilder || insets.bottom() > 0) {
    auto* host = new QWidget;
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, static_cast<int>(insets.bottom()));
    if (_o.footerBuilder) {
      if (QWidget* f = _o.footerBuilder()) column->addWidget(f);
    }
    host->adjustSize();
    _footer = host;
  }
  _view->setFooterWidget(_footer);
  updateMask();
}

int SimpleTable::horizontalOffset() const { return _view->horizontalOffset(); }
void SimpleTable::setHorizontalOffset(int offset) { _view->setHorizontalOffset(offset); }

QRectF SimpleTable::rowRect(int row) const { return _view->rowRect(row + 1); }

void SimpleTable::updateMask() {
  const auto& s = theme::AppTheme::of(this).styles().simpleTable;
  const bool atEnd = _view->horizontalOffset() > _view->maxHorizontalOffset() - s.maskHideWithin;
  // Shown at first, and whenever the header is not near its end.
  const bool shown = !(_o.horizontalScroll && _view->maxHorizontalOffset() > 0 && atEnd);
  if (shown == _maskShown) return;
  _maskShown = shown;
  _view->viewport()->update(QRect(0, 0, _view->viewport()->width(), static_cast<int>(_view->bodyTop())));
}

}  // namespace qorvi::simple_table
