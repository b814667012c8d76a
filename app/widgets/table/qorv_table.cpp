#include "app/widgets/table/qorv_table.h"

#include "app/widgets/mouse/mouse_detector_scroll_bar.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/table_controller.h"
#include "app/widgets/table/table_load_more.h"

#include <QKeyEvent>

namespace qorvi::table {

class QorvTable::Model final : public GridModel {
public:
  explicit Model(const QorvTableConfig* config) : _config(config) {}
  [[nodiscard]] int rowCount() const override { return _config->rowCount; }
  void cell(int row, int column, GridCell& out) const override {
    const auto& col = _config->columns[static_cast<std::size_t>(column)];
    if (col.cellBuilder) out = col.cellBuilder(row);
  }
  void headerCell(int column, GridCell& out) const override {
    const auto& col = _config->columns[static_cast<std::size_t>(column)];
    if (col.headerBuilder) out = col.headerBuilder();
  }
  [[nodiscard]] QString rowIdentity(int row) const override {
    return _config->rowIdentity ? _config->rowIdentity(row) : QString();
  }

private:
  const QorvTableConfig* _config;
};

// A row in view, as the controller sees it.
class QorvTable::RowHandle final : public QorvRowController {
public:
  explicit RowHandle(QorvTable* table) : _table(table) {}
  int index = -1;
  void update() override { _table->_view->updateRow(index); }
  void updateSelectRow(int) override {}

private:
  QorvTable* _table;
};

QorvTable::QorvTable(QorvTableConfig config, TableController* controller, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _config(std::move(config)), _model(std::make_unique<Model>(&_config)) {
  _view = new GridView(nullptr, clock);
  _view->setFocusOnBodyPress(true);
  _view->keyHandler = [this](QKeyEvent* e) { return handleKey(e); };
  _bar = new ui::MouseDetectorScrollBar(_view, this, clock);
  _loadMore = new TableLoadMoreContainer(
      _view,
      [this] {
        if (auto* c = this->controller()) c->loadMore();
      },
      50, clock);
  connect(_view, &GridView::visibleRangeChanged, this, &QorvTable::visibleRangeChanged);
  connect(_view, &GridView::tapped, this, [this](const GridHit& hit) {
    if (hit.isRow()) Q_EMIT rowTapped(hit.row, hit.column);
  });
  connect(_view, &GridView::doubleTapped, this, [this](const GridHit& hit) {
    if (hit.isRow()) Q_EMIT rowDoubleTapped(hit.row, hit.column);
  });
  connect(_view, &GridView::contextRequested, this, [this](const GridHit& hit, QPoint global) {
    if (hit.isRow()) Q_EMIT rowContextRequested(hit.row, hit.column, global);
  });
  applyConfig();
  _view->setModel(_model.get());
  setController(controller);
}

QorvTable::~QorvTable() {
  unbindAll();
  if (controller()) _controller->removeSelectionListener(_selectionListener);
}

void QorvTable::setConfig(QorvTableConfig config) {
  // Rows that stay in view stay bound (a watcher of them keeps its work);
  // rows past the new count leave.
  for (auto it = _bound.begin(); it != _bound.end();) {
    if (it->first < config.rowCount) {
      ++it;
      continue;
    }
    if (controller()) _controller->unBind(it->first, it->second.get());
    if (_config.tableRowContainer) _config.tableRowContainer(it->first, false);
    _spare.push_back(std::move(it->second));
    it = _bound.erase(it);
  }
  _config = std::move(config);
  applyConfig();
  const auto [first, last] = _view->visibleRange();
  visibleRangeChanged(first, last);
}

void QorvTable::setController(TableController* controller) {
  if (_controller == controller && !_controllerLife.expired()) return;
  unbindAll();
  if (this->controller()) _controller->removeSelectionListener(_selectionListener);
  _controller = controller;
  _controllerLife = controller ? controller->lifetime() : std::weak_ptr<void>();
  _view->setSelectedRow(_controller ? _controller->selectIndex() : -1);
  if (_controller) {
    _selectionListener = _controller->addSelectionListener([this](int index) { _view->setSelectedRow(index); });
  }
  const auto [first, last] = _view->visibleRange();
  if (first >= 0) visibleRangeChanged(first, last);
}

void QorvTable::setSelectableRowCount(int count) { _selectable = count; }

int QorvTable::selectableRows() const {
  return _selectable < 0 ? _config.rowCount : std::min(_selectable, _config.rowCount);
}

void QorvTable::applyConfig() {
  GridSpec spec;
  const bool fixed = _config.fixedWidth.has_value();
  spec.scrollsSideways = !fixed;
  spec.fixedWidth = _config.fixedWidth;
  spec.pinnedColumns = fixed ? 0 : _config.pinColumnCount;
  for (const auto& c : _config.columns) {
    GridColumn col;
    col.width = c.width;
    if (fixed && c.isFlex) {
      col.sizing = GridColumn::Sizing::flex;
      col.flex = static_cast<int>(c.width);
    }
    if (c.cellColors) col.cellColors = *c.cellColors;
    spec.columns.push_back(std::move(col));
  }
  spec.topBorder = _config.needBorderTop ? 1 : 0;
  spec.headerHeight = _config.headerHeight;
  spec.headerLine = 1;
  spec.headerColor = _config.rowColor(true, 0);
  spec.rowHeight = _config.rowHeight;
  spec.rowSeparator = 1;
  spec.separatorAfterLast = _config.needBorderBottom;
  spec.leftBorder = _config.needBorderLeft ? 1 : 0;
  spec.columnDivider = 1;
  spec.dividerAfterLast = _config.needBorderRight;
  spec.lineColor = _config.borderColor;
  spec.rowColor = [this](int row) { return _config.rowColor(false, row); };
  spec.hoverColor = _config.hoverColor;
  spec.selectColor = _config.selectColor;
  spec.overrideCells = true;
  spec.rowCursor = _config.mouseCursor;
  spec.sidewaysBar = !fixed;
  _view->setSpec(std::move(spec));
  _view->setSelectedRow(controller() ? _controller->selectIndex() : -1);
}

void QorvTable::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _bar->setGeometry(rect());
}

bool QorvTable::handleKey(QKeyEvent* event) {
  // The view must be its window's focus widget. hasFocus() would also need
  // the window to count as active, which it may not yet do right after the
  // window system hands it the keyboard.
  if (!_config.isSupportHotKey || _view->window()->focusWidget() != _view) return false;
  if (event->key() == Qt::Key_Down) {
    nextRow();
    return true;
  }
  if (event->key() == Qt::Key_Up) {
    previousRow();
    return true;
  }
  return false;
}

void QorvTable::nextRow() {
  if (!controller()) return;
  const int current = _controller->selectIndex();
  if (current >= selectableRows() - 1) return;
  scrollToRow(current + 1);
  _controller->nextRow(this, current + 1);
}

void QorvTable::previousRow() {
  if (!controller()) return;
  const int current = _controller->selectIndex();
  if (current <= 0) return;
  scrollToRow(current - 1);
  _controller->previousRow(this, current - 1);
}

void QorvTable::scrollToRow(int index) {
  const double extent = _config.rowHeight + 1;
  const double top = index * extent;
  const double offset = _view->verticalOffset();
  const double viewport = _view->bodyHeight();
  if (top < offset) {
    _view->setVerticalOffset(static_cast<int>(top));
  } else if (top + extent > offset + viewport) {
    _view->setVerticalOffset(static_cast<int>(std::ceil(top + extent - viewport)));
  }
}

void QorvTable::visibleRangeChanged(int first, int last) {
  for (auto it = _bound.begin(); it != _bound.end();) {
    if (it->first >= first && it->first <= last && first >= 0) {
      ++it;
      continue;
    }
    if (controller()) _controller->unBind(it->first, it->second.get());
    if (_config.tableRowContainer) _config.tableRowContainer(it->first, false);
    _spare.push_back(std::move(it->second));
    it = _bound.erase(it);
  }
  for (int row = first; row >= 0 && row <= last; ++row) {
    if (_bound.count(row)) continue;
    std::unique_ptr<RowHandle> handle;
    if (_spare.empty()) {
      handle = std::make_unique<RowHandle>(this);
    } else {
      handle = std::move(_spare.back());
      _spare.pop_back();
    }
    handle->index = row;
    if (controller()) _controller->bind(row, handle.get());
    if (_config.tableRowContainer) _config.tableRowContainer(row, true);
    _bound.emplace(row, std::move(handle));
  }
}

void QorvTable::unbindAll() {
  for (auto& [row, handle] : _bound) {
    if (controller()) _controller->unBind(row, handle.get());
    if (_config.tableRowContainer) _config.tableRowContainer(row, false);
    _spare.push_back(std::move(handle));
  }
  _bound.clear();
}

}  // namespace qorvi::table
