#include "app/widgets/table/grid_view.h"

#include "app/widgets/mouse/mouse_detector_scroll_bar.h"
#include "app/widgets/mouse/mouse_scroll_behavior.h"
#include "app/widgets/table/figure_run.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_row_element_p.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"
#include "app_theme/svg_icon.h"
#include "frame/frame_clock.h"
#include "frame/ticker.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <QBackingStore>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace qorvi::table {

namespace {

// At most this many row repaints a second, whatever the frame rate.
constexpr double kFlushesPerSecond = 60;
// Pixels per wheel notch without pixel deltas.
constexpr double kWheelNotch = 60;

// Rows laid out ahead on each side of the view, after a paint: a row that
// scrolls in was laid out and shaped while the loop was idle.
constexpr int kRowsAhead = 2;

// QORVI_GRID_UNKEPT=1: the header paints on every repaint that reaches it,
// rolled rows set the scroll bar at once and no row is laid out ahead (the
// benches' same-run baseline).
bool keepsPaintWork() {
  static const bool keeps = qEnvironmentVariableIntValue("QORVI_GRID_UNKEPT") == 0;
  return keeps;
}

QColor gridOpaque(QColor c) {
  c.setAlpha(255);
  return c;
}

// The pixels QPainter::fillRect(QRectF) covers: dividers drawn as one batch of
// integer rectangles land exactly where single fills did.
QRect gridFillRect(const QRectF& r) {
  const int x1 = qRound(r.left());
  const int y1 = qRound(r.top());
  return QRect(x1, y1, qRound(r.right()) - x1, qRound(r.bottom()) - y1);
}

bool sameCell(const GridCell& a, const GridCell& b) {
  return a.kind == b.kind && a.text == b.text && a.color == b.color && a.pixelSize == b.pixelSize &&
         a.weight == b.weight && a.alignment == b.alignment && a.padding == b.padding && a.glyph == b.glyph &&
         a.iconSize == b.iconSize && a.element == b.element;
}

QPointF gridAlignedPos(const QRectF& box, QSizeF size, Qt::Alignment a) {
  qreal x = box.left();
  if (a & Qt::AlignRight) {
    x = box.right() - size.width();
  } else if (a & Qt::AlignHCenter) {
    x = box.left() + (box.width() - size.width()) / 2;
  }
  qreal y = box.top() + (box.height() - size.height()) / 2;
  if (a & Qt::AlignTop) {
    y = box.top();
  } else if (a & Qt::AlignBottom) {
    y = box.bottom() - size.height();
  }
  return {x, y};
}

}  // namespace

GridView::GridView(QWidget* parent, clock::Clock& clock)
    : QAbstractScrollArea(parent),
      _clock(clock),
      _doubleTapInterval(std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval())) {
  // Drags here are the view's own (pull, reorder, the sideways bar).
  setProperty(ui::MouseScrollBehavior::kOptOut, false);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::NoFocus);
  viewport()->setMouseTracking(true);
  // The view fills its own background (see paintBackground): an opaque
  // viewport whose scrolls move pixels and whose rows are filled once.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent, fillsBackground());
  // A hover bar's thumb lies on the viewport, not over it: a widget over the
  // viewport would make the toolkit repaint all of it on every scroll.
  setProperty(ui::MouseDetectorScrollBar::kThumbOnViewport, true);
  _header = std::make_unique<RowElement>();
  theme::AppTheme::watch(this, [this](theme::AppTheme&) {
    _header->dirty = true;
    for (auto& e : _pool) e->dirty = true;
    viewport()->update();
  });
}

GridView::~GridView() = default;

void GridView::setModel(const GridModel* model) {
  _model = model;
  reset();
}

void GridView::setSpec(GridSpec spec) {
  _spec = std::move(spec);
  if (!_spec.separatorColor.isValid()) _spec.separatorColor = _spec.lineColor;
  _pinned = _spec.scrollsSideways ? std::clamp(_spec.pinnedColumns, 0, static_cast<int>(_spec.columns.size())) : 0;
  reset();
}

void GridView::reset() {
  _rowCount = _model ? std::max(0, _model->rowCount()) : 0;
  if (_selected >= _rowCount) _selected = -1;
  _header->dirty = true;
  // A list replaced by the same rows (a page appended, a refresh, a spec
  // made again with the same columns) keeps its elements: each is compared
  // with the model before it paints, and the cells that stayed keep their
  // shaping. Columns of another width shape every text anew.
  const std::vector<qreal> widths = _colWidth;
  relayoutColumns();
  const bool sameColumns = widths == _colWidth;
  for (auto& e : _pool) {
    if (sameColumns && e->row >= 0 && e->row < _rowCount) {
      e->recheck = true;
      continue;
    }
    e->dirty = true;
    e->row = -1;
  }
  // Pulses follow their identity into the new data.
  for (auto& pulse : _pulses) pulse.row = -1;
  // Without identities a flash cannot follow its row into the new data.
  if (_rowCount == 0 || _model->rowIdentity(0).isEmpty()) _flashes.clear();
  rebuildExtents();
  updateScrollRanges();
  recomputeVisible();
  placeSlots();
  _rangePending = true;
  requestFrame();
  viewport()->update();
  Q_EMIT modelReset();
}

void GridView::rebuildExtents() {
  const double sep = _spec.rowSeparator;
  if (_spec.rowHeightOf && !_spec.measuredRows) {
    const auto& of = _spec.rowHeightOf;
    _extents.setFunction(_rowCount, [&of, sep](int r) { return of(r) + sep; });
  } else if (_spec.measuredRows) {
    _extents.setMeasured(_rowCount, _spec.rowHeight + sep);
  } else {
    _extents.setUniform(_rowCount, _spec.rowHeight + sep);
  }
  for (auto it = _rowWidgets.begin(); it != _rowWidgets.end();) {
    if (!it->second || it->first >= _rowCount) {
      if (it->second) it->second->hide();
      it = _rowWidgets.erase(it);
      continue;
    }
    _extents.setExtra(it->first, it->second->sizeHint().height());
    ++it;
  }
}

void GridView::relayoutColumns() {
  const auto n = _spec.columns.size();
  _colLeft.assign(n, 0);
  _colWidth.assign(n, 0);
  const qreal div = _spec.columnDivider;
  auto dividerAfter = [&](std::size_t c) { return div > 0 && (c + 1 < n || _spec.dividerAfterLast) ? div : 0.0; };
  qreal x = _spec.leftBorder;
  if (_spec.scrollsSideways) {
    for (std::size_t c = 0; c < n; ++c) {
      _colLeft[c] = x;
      _colWidth[c] = _spec.columns[c].width;
      x += _colWidth[c] + dividerAfter(c);
    }
    _contentWidth = x;
  } else {
    const qreal total = _spec.fixedWidth.value_or(viewport()->width());
    qreal fixedSum = _spec.leftBorder;
    int shares = 0;
    for (std::size_t c = 0; c < n; ++c) {
      const auto& col = _spec.columns[c];
      fixedSum += dividerAfter(c);
      if (col.sizing == GridColumn::Sizing::fixed) {
        fixedSum += col.width;
      } else {
        shares += col.sizing == GridColumn::Sizing::flex ? std::max(0, col.flex) : 1;
      }
    }
    const qreal free = std::max<qreal>(0, total - fixedSum);
    for (std::size_t c = 0; c < n; ++c) {
      const auto& col = _spec.columns[c];
      _colLeft[c] = x;
      if (col.sizing == GridColumn::Sizing::fixed) {
        _colWidth[c] = col.width;
      } else {
        const int share = col.sizing == GridColumn::Sizing::flex ? std::max(0, col.flex) : 1;
        _colWidth[c] = shares > 0 ? free * share / shares : 0;
      }
      x += _colWidth[c] + dividerAfter(c);
    }
    _contentWidth = _spec.fixedWidth.value_or(x);
  }
  _pinnedRight = _spec.leftBorder;
  if (_pinned > 0) {
    const auto last = static_cast<std::size_t>(_pinned - 1);
    _pinnedRight = _colLeft[last] + _colWidth[last] + dividerAfter(last);
  }
}

qreal GridView::bodyTop() const { return _spec.topBorder + _spec.headerHeight + _spec.headerLine; }

int GridView::bodyHeight() const { return std::max(0, viewport()->height() - static_cast<int>(std::ceil(bodyTop()))); }

double GridView::contentHeight() const {
  return _extents.total() + (_footer && _rowCount > 0 ? _footer->sizeHint().height() : 0);
}

void GridView::updateVerticalRange(bool deferBar) {
  _minY = -_topSlack;
  _maxY = std::max(0, static_cast<int>(std::ceil(contentHeight() - bodyHeight())));
  QScrollBar* bar = verticalScrollBar();
  if (deferBar) {
    _offsetY = std::clamp(_offsetY, _minY, _maxY);
    _barBehind = _barBehind || bar->minimum() != _minY || bar->maximum() != _maxY;
    return;
  }
  if (_barBehind) {
    moveBarTo(_offsetY);
    return;
  }
  // A range that clamps the offset moves the rows (scrollContentsBy).
  if (bar->minimum() != _minY || bar->maximum() != _maxY) bar->setRange(_minY, _maxY);
}

void GridView::syncScrollBar(int value) {
  _barBehind = false;
  QScrollBar* bar = verticalScrollBar();
  // The view already shows this offset: the bar's signals only tell it.
  _syncingBar = true;
  if (bar->minimum() != _minY || bar->maximum() != _maxY) bar->setRange(_minY, _maxY);
  bar->setValue(value);
  _syncingBar = false;
}

void GridView::updateScrollRanges() {
  updateVerticalRange();
  verticalScrollBar()->setPageStep(std::max(1, bodyHeight()));
  verticalScrollBar()->setSingleStep(std::max(1, static_cast<int>(_spec.rowHeight + _spec.rowSeparator)));
  const int maxH =
      _spec.scrollsSideways ? std::max(0, static_cast<int>(std::ceil(_contentWidth - viewport()->width()))) : 0;
  horizontalScrollBar()->setRange(0, maxH);
  horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
  horizontalScrollBar()->setSingleStep(20);
}

void GridView::setVerticalOffset(int offset) {
  if (_barBehind) {
    moveBarTo(offset);
  } else {
    verticalScrollBar()->setValue(offset);
  }
}

void GridView::moveBarTo(int offset) {
  // The bar takes the range and the offset in one step; the rows move from
  // where the view shows them.
  const int to = std::clamp(offset, _minY, _maxY);
  syncScrollBar(to);
  if (const int dy = _offsetY - to; dy != 0) {
    _offsetY = to;
    scrolledBy(0, dy);
  }
}

void GridView::setTopSlack(int px) {
  _topSlack = std::max(0, px);
  updateScrollRanges();
}
int GridView::horizontalOffset() const { return horizontalScrollBar()->value(); }
void GridView::setHorizontalOffset(int offset) { horizontalScrollBar()->setValue(offset); }
int GridView::maxHorizontalOffset() const { return horizontalScrollBar()->maximum(); }

void GridView::recomputeVisible() {
  int first = -1;
  int last = -1;
  if (_rowCount > 0 && bodyHeight() > 0) {
    const double top = std::max(0, verticalOffset());
    if (top < _extents.total()) {
      first = _extents.rowAt(top);
      last = _extents.rowAt(top + bodyHeight() - 1);
    }
  }
  if (first != _first || last != _last) {
    // Rows leaving the view keep their elements for a while; what their
    // model says by the time they come back is checked then.
    for (int row = _first; row >= 0 && row <= _last && !_pool.empty(); ++row) {
      if (row >= first && row <= last) continue;
      auto& e = *_pool[static_cast<std::size_t>(row) % _pool.size()];
      if (e.row == row) e.recheck = true;
    }
    _first = first;
    _last = last;
    _rangePending = true;
    const auto needed = static_cast<std::size_t>(last >= 0 ? last - first + 2 + 2 * kRowsAhead : 0);
    if (_pool.size() < needed) {
      while (_pool.size() < needed) _pool.push_back(std::make_unique<RowElement>());
      reseatPool();
    }
    requestFrame();
  }
}

void GridView::reseatPool() {
  // A row's element sits at row % pool size: a pool of another size moves
  // every row in view to another slot. The elements keep their rows (and
  // their shaped cells) in their new slots; an update of a row in view must
  // find the element that painted it.
  const std::size_t n = _pool.size();
  std::vector<std::unique_ptr<RowElement>> old = std::move(_pool);
  _pool.clear();
  _pool.resize(n);
  std::vector<std::unique_ptr<RowElement>> spare;
  for (auto& e : old) {
    if (isRowInView(e->row)) {
      auto& slot = _pool[static_cast<std::size_t>(e->row) % n];
      if (!slot) {
        slot = std::move(e);
        continue;
      }
    }
    spare.push_back(std::move(e));
  }
  for (auto& slot : _pool) {
    if (slot) continue;
    slot = std::move(spare.back());
    spare.pop_back();
  }
}

RowElement& GridView::elementFor(int row) {
  auto& e = *_pool[static_cast<std::size_t>(row) % _pool.size()];
  if (e.row != row || e.dirty) {
    layoutElement(e, row);
  } else if (e.recheck) {
    e.recheck = false;
    if (!_model) return e;
    if (_model->rowIdentity(row) != e.identity) {
      layoutElement(e, row);
      return e;
    }
    takeChangedCells(e, row, [](int) {});
  }
  return e;
}

bool GridView::layoutAhead(bool dryRun) {
  if (!keepsPaintWork() || _first < 0 || _pool.empty() || !_model) return false;
  const qreal viewW = viewport()->width();
  const qreal shift = _spec.scrollsSideways ? horizontalOffset() : 0;
  bool pending = false;
  for (int i = 1; i <= kRowsAhead; ++i) {
    for (const int row : {_last + i, _first - i}) {
      if (row < 0 || row >= _rowCount) continue;
      auto& e = *_pool[static_cast<std::size_t>(row) % _pool.size()];
      if (e.row == row && !e.dirty) continue;
      pending = true;
      if (dryRun) return true;
      layoutElement(e, row);
      e.recheck = true;
      // Shaped for the columns in view, as its paint would.
      for (std::size_t c = 0; c < e.cells.size(); ++c) {
        CellSlot& slot = e.cells[c];
        const auto kind = slot.cell.kind;
        if (slot.prepared || (kind != GridCell::Kind::text && kind != GridCell::Kind::number)) continue;
        const bool pinned = static_cast<int>(c) < _pinned;
        const qreal left = _colLeft[c] - (pinned ? 0 : shift);
        if (!pinned && (left + _colWidth[c] < _pinnedRight || left > viewW)) continue;
        prepareText(slot, c);
      }
    }
  }
  return pending;
}

quint64 GridView::fontKey(qreal pixelSize, int weight) {
  return (static_cast<quint64>(std::lround(pixelSize * 4)) << 16) | static_cast<quint64>(weight & 0xFFFF);
}

const QFont& GridView::fontFor(qreal pixelSize, int weight) {
  const quint64 key = fontKey(pixelSize, weight);
  auto it = _fonts.find(key);
  if (it == _fonts.end()) {
    QFont f = font();
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    f.setWeight(static_cast<QFont::Weight>(weight));
    it = _fonts.insert(key, f);
  }
  return *it;
}

void GridView::layoutElement(RowElement& e, int row) {
  e.recheck = false;
  if (row >= 0) {
    ++_layouts;
  } else {
    ++_headerLayouts;
  }
  e.row = row;
  e.dirty = false;
  e.stale = false;
  const auto n = _spec.columns.size();
  e.cells.resize(n);
  e.identity = (_model && row >= 0) ? _model->rowIdentity(row) : QString();
  for (std::size_t c = 0; c < n; ++c) {
    CellSlot& slot = e.cells[c];
    slot.cell.clear();
    if (_model) {
      if (row < 0) {
        _model->headerCell(static_cast<int>(c), slot.cell);
      } else {
        _model->cell(row, static_cast<int>(c), slot.cell);
      }
    }
    const auto kind = slot.cell.kind;
    if (kind != GridCell::Kind::text && kind != GridCell::Kind::number) continue;
    slot.font = fontFor(slot.cell.pixelSize, slot.cell.weight);
    slot.prepared = false;
  }
}

void GridView::prepareText(CellSlot& slot, std::size_t column) {
  const qreal room = _colWidth[column] - slot.cell.padding.left() - slot.cell.padding.right();
  slot.image.clear();
  slot.prepared = true;
  // A figure that fits (a unit such as 万 after it too) is placed glyph by
  // glyph into the slot's own runs, cheaper than a look-up of a value that a
  // live cell rarely shows twice. The text the slot held before stays unused:
  // a fresh empty one costs allocations on every change of a live cell.
  if (shapeFigure(slot.cell.text, slot.font, true, slot.figure) && slot.figure.size.width() <= room) {
    slot.textSize = slot.figure.size;
    slot.isFigure = true;
    return;
  }
  slot.isFigure = false;
  // Names (CJK above all) and other texts come back as rows scroll: each is
  // shaped and elided once per font and width while the view lives.
  const ShapeKey key{slot.cell.text, fontKey(slot.cell.pixelSize, slot.cell.weight), std::lround(room * 4)};
  if (const auto it = _shaped.constFind(key); it != _shaped.cend()) {
    slot.text = it->text;
    slot.textSize = it->size;
    return;
  }
  // Shaped once; a text too wide for its column is elided and shaped again.
  slot.text = QStaticText();
  slot.text.setTextFormat(Qt::PlainText);
  slot.text.setText(slot.cell.text);
  slot.text.prepare(QTransform(), slot.font);
  slot.textSize = slot.text.size();
  if (slot.textSize.width() > room) {
    const QFontMetricsF metrics(slot.font);
    slot.text.setText(metrics.elidedText(slot.cell.text, Qt::ElideRight, std::max<qreal>(0, room)));
    slot.text.prepare(QTransform(), slot.font);
    slot.textSize = slot.text.size();
  }
  // A bounded cache: when full it starts again (what shows now comes back
  // with the next paints).
  if (_shaped.size() >= kShapedTexts) _shaped.clear();
  _shaped.insert(key, ShapedText{slot.text, slot.textSize});
}

void GridView::updateRow(int row) {
  if (!isRowInView(row) || _pool.empty()) return;
  auto& e = *_pool[static_cast<std::size_t>(row) % _pool.size()];
  if (e.row == row) {
    if (e.stale) return;
    e.stale = true;
  } else {
    // Its slot holds no row in view: the row was not laid out since it came
    // into view. It is laid out afresh and repainted whole with the next
    // frame, whatever its pixels show now.
    e.row = row;
    e.dirty = true;
    e.stale = true;
  }
  _dirtyInView = true;
  requestFrame();
}

void GridView::updateRowPart(int row, const QRectF& part) {
  if (!isRowInView(row) || _pool.empty()) return;
  auto& e = *_pool[static_cast<std::size_t>(row) % _pool.size()];
  if (e.row == row) {
    e.changedPart = e.changedPart.isNull() ? part : e.changedPart.united(part);
    e.stale = true;
  } else {
    // Not laid out since it came into view: all of it anew.
    e.row = row;
    e.dirty = true;
    e.stale = true;
  }
  _dirtyInView = true;
  requestFrame();
}

void GridView::shiftRows(int delta, int count) {
  // Rows painted by their index (stripes, row colours, cell colours,
  // separators) change look when their index moves, whatever else stays.
  if (delta != 0 && paintsByIndex()) viewport()->update();
  if (!_pool.empty() && delta != 0) {
    // Elements sit at row % pool size: rotating the pool keeps each one where
    // its row now looks for it.
    const auto n = static_cast<std::ptrdiff_t>(_pool.size());
    const std::ptrdiff_t by = ((delta % n) + n) % n;
    std::rotate(_pool.begin(), _pool.begin() + (n - by) % n, _pool.end());
    for (auto& e : _pool) {
      if (e->row < 0) continue;
      e->row += delta;
      if (e->row < 0 || e->row >= count) {
        e->row = -1;
        e->dirty = true;
      }
    }
  }
  std::map<int, QPointer<QWidget>> widgets;
  for (auto& [row, widget] : _rowWidgets) {
    const int moved = row + delta;
    if (moved >= 0 && moved < count) {
      widgets[moved] = widget;
    } else if (widget) {
      widget->hide();
    }
  }
  _rowWidgets = std::move(widgets);
  if (_selected >= 0) {
    _selected += delta;
    if (_selected < 0 || _selected >= count) _selected = -1;
  }
  // A pulse whose row left has nothing more to paint.
  std::erase_if(_pulses, [delta, count](Pulse& pulse) {
    if (pulse.row < 0) return false;
    pulse.row += delta;
    return pulse.row < 0 || pulse.row >= count;
  });
}

bool GridView::paintsByIndex() const {
  if (_spec.zebra.size() > 1 || _spec.rowColor || _spec.separatorUnder) return true;
  return std::any_of(_spec.columns.begin(), _spec.columns.end(),
                     [](const GridColumn& column) { return column.cellColors.size() > 1; });
}

void GridView::rowsChanged(int offsetDelta, bool shifted, bool rowsMoved, bool deferBar) {
  const int before = verticalOffset();
  rebuildExtents();
  if (deferBar) {
    // The rows in view stay on screen; the bar hears of it with the frame.
    _offsetY = before + offsetDelta;
    updateVerticalRange(true);
    _barBehind = _barBehind || verticalScrollBar()->value() != _offsetY;
  } else {
    // The range may clamp the offset: that move too only follows the rows.
    _followingRows = true;
    updateVerticalRange();
    if (offsetDelta != 0) setVerticalOffset(before + offsetDelta);
    _followingRows = false;
  }
  _lastVertical = verticalOffset();
  recomputeVisible();
  // An element that no longer shows its row's identity is laid out anew.
  if (_model && rowsMoved) {
    for (int row = _first; row >= 0 && row <= _last; ++row) {
      auto& e = *_pool[static_cast<std::size_t>(row) % _pool.size()];
      if (e.row == row && !e.dirty && e.identity != _model->rowIdentity(row)) e.dirty = true;
    }
  }
  placeSlots();
  _rangePending = true;
  requestFrame();
  if (shifted || verticalOffset() - before != offsetDelta) viewport()->update();
}

void GridView::insertRows(int at, int count, bool keepInPlace) {
  if (count <= 0) return;
  const int old = _rowCount;
  _rowCount = _model ? std::max(0, _model->rowCount()) : 0;
  if (at <= 0 && old > 0) {
    shiftRows(count, _rowCount);
    rebuildExtents();
    const int delta = keepInPlace ? static_cast<int>(std::lround(_extents.offsetOf(count))) : 0;
    rowsChanged(delta, !keepInPlace);
    return;
  }
  rowsChanged(0, false, false);
  // Rows added at the end paint only where they show.
  for (int row = std::max(old, _first); row >= 0 && row <= _last; ++row) repaintRow(row);
}

void GridView::removeRows(int at, int count, bool keepInPlace) {
  if (count <= 0) return;
  const int old = _rowCount;
  _rowCount = _model ? std::max(0, _model->rowCount()) : 0;
  if (at <= 0) {
    const int removedHeight = static_cast<int>(std::lround(_extents.offsetOf(std::min(count, old))));
    shiftRows(-count, _rowCount);
    rowsChanged(keepInPlace ? -removedHeight : 0, !keepInPlace);
    return;
  }
  shiftRows(0, _rowCount);
  rowsChanged(0, true);
}

void GridView::rollRows(int dropFront, int appendBack, bool keepInPlace) {
  dropFront = std::max(0, dropFront);
  if (dropFront == 0 && appendBack <= 0) return;
  const int old = _rowCount;
  _rowCount = _model ? std::max(0, _model->rowCount()) : 0;
  const int dropped = std::min(dropFront, old);
  const int removedHeight = static_cast<int>(std::lround(_extents.offsetOf(dropped)));
  if (dropped > 0) shiftRows(-dropped, _rowCount);
  // The elements moved with their rows and the rows between are the same:
  // nothing in view needs its identity checked.
  const bool moved = dropped > 0 && !keepInPlace;
  rowsChanged(keepInPlace ? -removedHeight : 0, moved, false, keepsPaintWork());
  if (moved) return;
  for (int row = std::max(old - dropped, _first); row >= 0 && row <= _last; ++row) repaintRow(row);
}

void GridView::pulseRow(int row, std::chrono::milliseconds duration, PulseLook look) {
  if (!_model || row < 0 || row >= _rowCount) return;
  QString id = _model->rowIdentity(row);
  if (id.isEmpty()) return;
  const qint64 now = _clock.monotonicMs();
  // Painted on the next frame: pushes between two frames cost one repaint.
  Pulse pulse{std::move(id), row, now, now + duration.count(), look == PulseLook::steady, false};
  if (Pulse* held = findPulse(pulse.identity)) {
    *held = std::move(pulse);
  } else {
    _pulses.push_back(std::move(pulse));
  }
  requestFrame();
}

void GridView::endPulses() {
  if (_pulses.empty()) return;
  // Rows in view end now and repaint plain with the next frame (then their
  // pulses go); the others have nothing to repaint and go at once, so
  // pushes between two frames never pile up pulses.
  const qint64 now = _clock.monotonicMs();
  const auto shownInView = [this](const Pulse& pulse) {
    const auto laidOut = [this](int row) {
      return isRowInView(row) && _pool[static_cast<std::size_t>(row) % _pool.size()]->row == row;
    };
    if (pulse.row >= 0) return laidOut(pulse.row);
    for (int row = _first; row >= 0 && row <= _last; ++row) {
      if (laidOut(row) && _pool[static_cast<std::size_t>(row) % _pool.size()]->identity == pulse.identity) return true;
    }
    return false;
  };
  std::erase_if(_pulses, [&](Pulse& pulse) {
    if (!shownInView(pulse)) return true;
    pulse.end = std::min(pulse.end, now);
    return false;
  });
  if (!_pulses.empty()) requestFrame();
}

GridView::Pulse* GridView::findPulse(const QString& identity) {
  for (auto& pulse : _pulses) {
    if (pulse.identity == identity) return &pulse;
  }
  return nullptr;
}

const GridView::Pulse* GridView::findPulse(const QString& identity) const {
  return const_cast<GridView*>(this)->findPulse(identity);
}

std::optional<double> GridView::pulseOf(const QString& identity) const {
  const Pulse* pulse = findPulse(identity);
  if (!pulse) return std::nullopt;
  const qint64 now = _clock.monotonicMs();
  if (now >= pulse->end) return std::nullopt;
  const double span = static_cast<double>(std::max<qint64>(1, pulse->end - pulse->start));
  return std::clamp(static_cast<double>(now - pulse->start) / span, 0.0, 1.0);
}

void GridView::refreshRow(RowElement& e, int row) {
  e.stale = false;
  // Compared with the model below: its paint needs no second look.
  e.recheck = false;
  if (const QRectF part = std::exchange(e.changedPart, QRectF()); !part.isNull()) {
    const QRectF box = rowRect(row);
    invalidate(part.translated(box.topLeft()).intersected(box).toAlignedRect());
  }
  if (e.dirty || !_model) {
    repaintRow(row);
    return;
  }
  if (_model->rowIdentity(row) != e.identity) {
    e.dirty = true;
    repaintRow(row);
    return;
  }
  // Only the cells that differ are shaped again and repainted.
  takeChangedCells(e, row, [&](int column) { repaintCell(row, column); });
}

void GridView::takeChangedCells(RowElement& e, int row, const std::function<void(int)>& changed) {
  GridCell fresh;
  for (std::size_t c = 0; c < e.cells.size(); ++c) {
    fresh.clear();
    _model->cell(row, static_cast<int>(c), fresh);
    CellSlot& slot = e.cells[c];
    if (sameCell(slot.cell, fresh)) continue;
    std::swap(slot.cell, fresh);
    if (slot.cell.kind == GridCell::Kind::text || slot.cell.kind == GridCell::Kind::number) {
      slot.font = fontFor(slot.cell.pixelSize, slot.cell.weight);
    }
    slot.prepared = false;
    changed(static_cast<int>(c));
  }
}

void GridView::repaintCell(int row, int column) {
  const QRectF r = cellRect(row, column);
  if (r.isNull()) return;
  // The divider after the cell is painted with it.
  invalidate(r.adjusted(0, 0, _spec.columnDivider, 0).toAlignedRect());
}

bool GridView::growRow(int row, qreal height) {
  if (!_extents.grow(row, height + _spec.rowSeparator)) return false;
  updateScrollRanges();
  recomputeVisible();
  placeSlots();
  viewport()->update();
  return true;
}

void GridView::setSelectedRow(int row) {
  if (row == _selected) return;
  const int old = _selected;
  _selected = row;
  repaintRow(old);
  repaintRow(row);
}

void GridView::invalidate(const QRect& r) {
  if (_frameRegion) {
    *_frameRegion += r;
  } else {
    viewport()->update(r);
  }
}

void GridView::flushFrameRegion(const QRegion& region) {
  if (region.isEmpty()) return;
  // The frame paints the changed cells themselves: under a feed they are
  // about half of the rectangle around them, and painting that rectangle
  // cost more than clipping to them. Only when the rectangle adds little,
  // or the cells are very many, is it painted whole.
  constexpr int kFewRects = 4;
  constexpr int kManyRects = 256;
  const int count = region.rectCount();
  if (count <= kFewRects) {
    viewport()->update(region);
    return;
  }
  qint64 area = 0;
  for (const QRect& r : region) area += qint64(r.width()) * r.height();
  const QRect bound = region.boundingRect();
  if (count >= kManyRects || 4 * qint64(bound.width()) * bound.height() <= 5 * area) {
    viewport()->update(bound);
  } else {
    viewport()->update(region);
  }
}

void GridView::repaintRow(int row) {
  if (!isRowInView(row)) return;
  invalidate(rowRect(row).toAlignedRect().adjusted(0, -1, 0, 1));
}

QRectF GridView::rowRect(int row) const {
  if (row < 0 || row >= _rowCount) return {};
  const qreal top = bodyTop() + _extents.offsetOf(row) - verticalOffset();
  const qreal height = _extents.extentOf(row) - _extents.extraOf(row) - _spec.rowSeparator;
  return {0, top, static_cast<qreal>(viewport()->width()), height};
}

qreal GridView::columnLeft(int column) const {
  const auto c = static_cast<std::size_t>(column);
  if (column < _pinned) return _colLeft[c];
  return _colLeft[c] - (_spec.scrollsSideways ? horizontalOffset() : 0);
}

QRectF GridView::cellRect(int row, int column) const {
  const QRectF r = rowRect(row);
  if (r.isNull() || column < 0 || column >= static_cast<int>(_colLeft.size())) return {};
  return {columnLeft(column), r.top(), _colWidth[static_cast<std::size_t>(column)], r.height()};
}

QRectF GridView::headerCellRect(int column) const {
  if (column < 0 || column >= static_cast<int>(_colLeft.size())) return {};
  return {columnLeft(column), _spec.topBorder, _colWidth[static_cast<std::size_t>(column)], _spec.headerHeight};
}

int GridView::columnAt(qreal x) const {
  const int n = static_cast<int>(_colLeft.size());
  if (x < _pinnedRight) {
    for (int c = 0; c < _pinned; ++c) {
      const auto i = static_cast<std::size_t>(c);
      if (x >= _colLeft[i] && x < _colLeft[i] + _colWidth[i]) return c;
    }
    if (_pinned > 0) return -1;
  }
  const qreal cx = x + (_spec.scrollsSideways ? horizontalOffset() : 0);
  for (int c = _pinned; c < n; ++c) {
    const auto i = static_cast<std::size_t>(c);
    if (cx >= _colLeft[i] && cx < _colLeft[i] + _colWidth[i]) return c;
  }
  return -1;
}

GridHit GridView::hitTest(QPointF point) const {
  GridHit hit;
  if (point.x() < 0 || point.y() < 0 || point.x() >= viewport()->width() || point.y() >= viewport()->height()) return hit;
  if (_spec.sidewaysBar && sidewaysThumb().contains(point)) return hit;
  // Hit parts need the laid-out cells; laying out is a cache fill, not a change.
  auto* self = const_cast<GridView*>(this);
  const RowElement* element = nullptr;
  QRectF cell;
  if (point.y() < bodyTop()) {
    if (point.y() < _spec.topBorder || point.y() >= _spec.topBorder + _spec.headerHeight) return hit;
    hit.area = GridHit::Area::header;
    hit.column = columnAt(point.x());
    if (hit.column >= 0) {
      if (_header->dirty) self->layoutElement(*_header, -1);
      element = _header.get();
      cell = headerCellRect(hit.column);
    }
  } else {
    const double y = point.y() - bodyTop() + verticalOffset();
    if (y < 0) return hit;
    if (_rowCount == 0 || y >= _extents.total()) {
      hit.area = y >= _extents.total() && _footer ? GridHit::Area::footer : GridHit::Area::none;
      return hit;
    }
    const int row = _extents.rowAt(y);
    if (y - _extents.offsetOf(row) >= _extents.extentOf(row) - _extents.extraOf(row)) return hit;  // the block under it
    hit.area = GridHit::Area::body;
    hit.row = row;
    hit.column = columnAt(point.x());
    hit.cursor = _spec.rowCursor;
    if (hit.column >= 0 && isRowInView(row) && !_pool.empty()) {
      element = &self->elementFor(row);
      cell = cellRect(row, hit.column);
    }
  }
  if (element && hit.column < static_cast<int>(element->cells.size())) {
    const auto& slot = element->cells[static_cast<std::size_t>(hit.column)];
    if (slot.cell.kind == GridCell::Kind::element && slot.cell.element) {
      hit.part = slot.cell.element->hitPart(cell, point);
      if (hit.part >= 0) {
        if (const auto c = slot.cell.element->cursor(hit.part)) hit.cursor = *c;
      }
    }
  }
  return hit;
}

void GridView::setRowWidget(int row, QWidget* widget) {
  auto it = _rowWidgets.find(row);
  if (it != _rowWidgets.end()) {
    if (it->second && it->second != widget) it->second->hide();
    _rowWidgets.erase(it);
  }
  if (widget && row >= 0 && row < _rowCount) {
    widget->setParent(viewport());
    _rowWidgets[row] = widget;
    _extents.setExtra(row, widget->sizeHint().height());
  } else {
    _extents.setExtra(row, 0);
  }
  updateScrollRanges();
  recomputeVisible();
  placeSlots();
  viewport()->update();
}

void GridView::setFooterWidget(QWidget* widget) {
  if (_footer && _footer != widget) _footer->hide();
  _footer = widget;
  if (widget) widget->setParent(viewport());
  updateScrollRanges();
  placeSlots();
}

void GridView::setEmptyWidget(QWidget* widget) {
  if (_empty && _empty != widget) _empty->hide();
  _empty = widget;
  if (widget) widget->setParent(viewport());
  placeSlots();
}

void GridView::placeSlots() {
  const int w = viewport()->width();
  const int bodyY = static_cast<int>(std::ceil(bodyTop()));
  const int h = viewport()->height();
  auto place = [&](QWidget* widget, int y, int height) {
    widget->setGeometry(0, y, w, height);
    const bool shown = y + height > bodyY && y < h && height > 0;
    if (shown && y < bodyY) {
      widget->setMask(QRegion(0, bodyY - y, w, height - (bodyY - y)));
    } else {
      widget->clearMask();
    }
    widget->setVisible(shown);
  };
  for (const auto& [row, widget] : _rowWidgets) {
    if (!widget) continue;
    const double top = bodyTop() + _extents.offsetOf(row) + _extents.extentOf(row) - _extents.extraOf(row) - verticalOffset();
    place(widget, static_cast<int>(std::lround(top)), static_cast<int>(_extents.extraOf(row)));
  }
  if (_footer) {
    const double top = bodyTop() + _extents.total() - verticalOffset();
    place(_footer, static_cast<int>(std::lround(top)), _rowCount > 0 ? _footer->sizeHint().height() : 0);
  }
  if (_empty) {
    if (_rowCount == 0) {
      _empty->setGeometry(0, bodyY, w, std::max(0, h - bodyY));
      _empty->show();
    } else {
      _empty->hide();
    }
  }
}

bool GridView::noteValue(int row, int column, std::optional<double> value, const FlashLook& look) {
  if (!_model) return false;
  const QString id = _model->rowIdentity(row);
  if (id.isEmpty()) return false;
  const bool started =
      _flashes.note(id, column, value, look, theme::AppTheme::of(this).styles().flash, _clock.monotonicMs());
  if (started) requestFrame();
  return started;
}

void GridView::requestFrame() {
  // The clock of the window the view is in now: a view made before it was
  // placed would otherwise keep a clock of its own and repaint out of step
  // with the other tables of its window (two repaints a frame). The window
  // is checked on every request, so a ticker that has run since before the
  // view was placed moves too.
  QWidget* top = window();
  if (_ticker && _frameClock && top == _frameWindow) {
    if (!_ticker->isActive()) _ticker->start();
    return;
  }
  _frameWindow = top;
  frame::FrameClock& clock = frame::FrameClock::of(this);
  if (!_ticker || _frameClock != &clock) {
    _frameClock = &clock;
    _ticker = std::make_unique<frame::Ticker>(clock, [this](std::chrono::milliseconds) { onFrame(); });
  }
  _ticker->start();
}

namespace {

// The row repaints of every table of one window share one budget: tables
// that change together repaint in the same frame of the window's frame clock
// (one repaint of the window, not one per table), and the window repaints its
// tables at most kFlushesPerSecond times a second. Decided once per frame.
struct WindowPacing {
  std::uint64_t frame = ~std::uint64_t(0);
  bool granted = false;
  bool spent = false;
  qint64 lastMs = -1;
  double tokens = 1;
};

WindowPacing& pacingOf(frame::FrameClock* clock) {
  static std::unordered_map<const frame::FrameClock*, WindowPacing> pacings;
  auto [it, added] = pacings.try_emplace(clock);
  if (added) QObject::connect(clock, &QObject::destroyed, [clock] { pacings.erase(clock); });
  return it->second;
}

// The window's pacing as of this frame: whether its tables may repaint rows
// now. The first table that repaints spends the frame's token; the others
// join that frame for free.
WindowPacing& framePacing(frame::FrameClock* clock, qint64 now) {
  WindowPacing& pace = pacingOf(clock);
  if (pace.frame != clock->frameCount()) {
    pace.frame = clock->frameCount();
    if (pace.lastMs >= 0) {
      pace.tokens = std::min(1.5, pace.tokens + static_cast<double>(now - pace.lastMs) * kFlushesPerSecond / 1000.0);
    }
    pace.lastMs = now;
    pace.granted = pace.tokens >= 1;
    pace.spent = false;
  }
  return pace;
}

}  // namespace

void GridView::onFrame() {
  if (_barBehind) syncScrollBar(_offsetY);
  if (!isVisible()) {
    // Behind another page nothing of the table shows: frames would only
    // repaint it unseen, for as long as its rows take pushes. Pulses end
    // here; the rest is done by the first frame after the show.
    _pulses.clear();
    _ticker->stop();
    return;
  }
  const qint64 now = _clock.monotonicMs();
  const bool flashing = !_flashes.empty();
  const bool pulsing = !_pulses.empty();
  WindowPacing* pace =
      (_dirtyInView || flashing || pulsing) && _frameClock ? &framePacing(_frameClock, now) : nullptr;
  if (pace && pace->granted) {
    // The frame's repaints, merged before the viewport is asked for them.
    QRegion frameRegion;
    _frameRegion = &frameRegion;
    bool painted = false;
    for (int row = _first; row >= 0 && row <= _last; ++row) {
      auto& e = *_pool[static_cast<std::size_t>(row) % _pool.size()];
      if (e.row != row) continue;
      if (e.stale) {
        refreshRow(e, row);
        painted = true;
      }
      if (pulsing && !e.identity.isEmpty()) {
        if (Pulse* pulse = findPulse(e.identity)) {
          // Animated pulses every frame; steady ones as they show and end.
          if (!pulse->steady || !pulse->shown || now >= pulse->end) {
            pulse->shown = true;
            repaintRow(row);
            painted = true;
          }
        }
      }
      if (flashing && !e.identity.isEmpty()) {
        // Held flashes repaint only as they start, change and end.
        _flashes.forEachChangingColumn(e.identity, now, [&](int column) {
          repaintCell(row, column);
          painted = true;
        });
      }
    }
    _frameRegion = nullptr;
    flushFrameRegion(frameRegion);
    if (painted) {
      ++_flushes;
      if (!pace->spent) {
        pace->tokens -= 1;
        pace->spent = true;
      }
    }
    _dirtyInView = false;
    _flashes.prune(now);
    // Rows whose pulse ended were repainted above in their plain look.
    std::erase_if(_pulses, [now](const Pulse& pulse) { return now >= pulse.end; });
  }
  if (_rangePending) {
    _rangePending = false;
    if (_first != _reportedFirst || _last != _reportedLast) {
      _reportedFirst = _first;
      _reportedLast = _last;
      Q_EMIT visibleRangeChanged(_first, _last);
    }
  }
  if (_dirtyInView || !_pulses.empty() || _rangePending) return;
  const std::optional<qint64> next = _flashes.nextChangeMs(now);
  const qint64 interval = _frameClock ? qint64(_frameClock->interval().count()) : 0;
  if (next && *next <= now + interval) return;
  // Held ripples repaint only as they end: frames until then would paint
  // nothing, and a table of live prices keeps some held all day.
  _ticker->stop();
  if (next) {
    _flashWake = _clock.singleShot(std::chrono::milliseconds(*next - now), [self = QPointer<GridView>(this)] {
      if (self) self->requestFrame();
    });
  }
}

std::optional<QColor> GridView::overrideColor(int row) const {
  if (row == _selected && _spec.selectColor) return _spec.selectColor;
  if (_hover.isRow() && _hover.row == row && _spec.hoverColor) return _spec.hoverColor;
  return std::nullopt;
}

QColor GridView::rowBackground(int row) const {
  if (_spec.rowColor) return _spec.rowColor(row);
  if (_spec.zebra.empty()) return {};
  return _spec.zebra[static_cast<std::size_t>(row) % _spec.zebra.size()];
}

bool GridView::fillsBackground() const {
  const QWidget* v = viewport();
  return v->autoFillBackground() && v->palette().brush(v->backgroundRole()).isOpaque();
}

void GridView::paintBackground(QPainter& p, const QRegion& region) {
  // What no opaque row fill covers gets the viewport's own background: the
  // toolkit would otherwise fill all of it first and the rows again over it.
  QRegion open = region;
  const int viewW = viewport()->width();
  const int w = _spec.scrollsSideways ? viewW : std::min(viewW, static_cast<int>(std::floor(_contentWidth)));
  const qreal bodyY = bodyTop();
  for (int row = _first; row >= 0 && row <= _last; ++row) {
    const QColor bg = overrideColor(row).value_or(rowBackground(row));
    if (!bg.isValid() || bg.alpha() != 255) continue;
    const qreal top = bodyY + _extents.offsetOf(row) - verticalOffset();
    const qreal bottom = top + _extents.extentOf(row) - _extents.extraOf(row) - _spec.rowSeparator;
    const int y0 = std::max(static_cast<int>(std::ceil(top)), static_cast<int>(std::ceil(bodyY)));
    const int y1 = static_cast<int>(std::floor(bottom));
    if (y1 > y0) open -= QRect(0, y0, w, y1 - y0);
  }
  if (open.isEmpty()) return;
  const QBrush& brush = viewport()->palette().brush(viewport()->backgroundRole());
  for (const QRect& r : open) p.fillRect(r, brush);
}

void GridView::paintEvent(QPaintEvent* event) {
  QPainter p(viewport());
  const auto& appTheme = theme::AppTheme::of(this);
  _paint = PaintContext{&appTheme.styles(), &appTheme.color(), &appTheme.font(),
                        _flashes.empty() ? 0 : _clock.monotonicMs()};
  const QRegion& region = event->region();
  const bool filled = viewport()->testAttribute(Qt::WA_OpaquePaintEvent);
  if (filled != fillsBackground()) {
    // The background changed (a see-through viewport, another palette):
    // from the next paint on the toolkit fills it, or the view does.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, !filled);
    if (filled) viewport()->update();
  }
  if (filled) paintBackground(p, region);
  const qreal w = viewport()->width();
  const qreal bodyY = bodyTop();
  p.save();
  p.setClipRect(QRectF(0, bodyY, w, viewport()->height() - bodyY));
  // Only rows (and within them only cells) under the region are painted: an
  // update of one cell costs that cell, not the view.
  const int viewW = viewport()->width();
  for (int row = _first; row >= 0 && row <= _last; ++row) {
    const qreal top = bodyY + _extents.offsetOf(row) - verticalOffset();
    const qreal height = _extents.extentOf(row) - _extents.extraOf(row);
    const QRect band(0, static_cast<int>(std::floor(top)), viewW,
                     static_cast<int>(std::ceil(top + height)) - static_cast<int>(std::floor(top)));
    if (!region.intersects(band)) continue;
    const QRegion part = region.intersected(band);
    const bool whole = part.rectCount() == 1 && part.boundingRect() == band;
    RowElement& e = elementFor(row);
    paintRow(p, e, top, whole ? nullptr : &part);
  }
  flushDividers(p);
  p.restore();
  _paint.painterFont = nullptr;
  _paint.penSet = false;
  // The header only when the region reaches above its line's pixel row.
  const int headerBottom = static_cast<int>(std::floor(bodyY));
  const QRect lineRow(0, headerBottom, viewW, static_cast<int>(std::ceil(bodyY)) - headerBottom);
  if (region.intersects(QRect(0, 0, viewW, headerBottom))) {
    if (!copyKeptHeader(p, region, headerBottom)) {
      paintHeader(p);
    } else if (region.intersects(lineRow)) {
      // The pixel row the line shares with the body is not in the image.
      p.save();
      p.setClipRect(lineRow, Qt::IntersectClip);
      paintHeaderLine(p);
      p.restore();
    }
  } else if (region.intersects(lineRow)) {
    paintHeaderLine(p);
  }
  if (_spec.sidewaysBar) paintSidewaysBar(p);
  // The rows next to the view are laid out once the loop is idle again.
  if (layoutAhead(true)) {
    QMetaObject::invokeMethod(this, [self = QPointer<GridView>(this)] {
      if (self) self->layoutAhead(false);
    }, Qt::QueuedConnection);
  }
}

void GridView::flushDividers(QPainter& p) {
  if (_dividers.empty()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(_spec.lineColor);
  p.drawRects(_dividers.data(), static_cast<int>(_dividers.size()));
  p.restore();
  _dividers.clear();
  _paint.painterFont = nullptr;
  _paint.penSet = false;
}

void GridView::paintHeader(QPainter& p) {
  ++_headerPaints;
  const qreal w = _spec.scrollsSideways ? viewport()->width() : std::min<qreal>(viewport()->width(), _contentWidth);
  if (_spec.topBorder > 0) p.fillRect(QRectF(0, 0, w, _spec.topBorder), _spec.lineColor);
  if (_spec.headerHeight > 0) {
    if (_header->dirty) layoutElement(*_header, -1);
    const QRectF box(0, _spec.topBorder, w, _spec.headerHeight);
    if (_spec.headerColor.isValid()) p.fillRect(box, _spec.headerColor);
    if (_spec.headerUnderlay) _spec.headerUnderlay(p, box);
    paintCells(p, *_header, box, true, nullptr);
    flushDividers(p);
    if (_spec.headerOverlay) _spec.headerOverlay(p, box);
  }
  paintHeaderLine(p);
}

bool GridView::copyKeptHeader(QPainter& p, const QRegion& region, int headerBottom) {
  // Only over the view's own opaque fill, onto pixels in memory: the image
  // then holds exactly what painting the header there gives.
  // On screen only: a grab or a print paints the header as it is.
  if (!keepsPaintWork() || headerBottom <= 0 || !fillsBackground() || !CellTextImage::isRaster(p)) return false;
  const QPaintDevice* device = p.paintEngine()->paintDevice();
  QBackingStore* store = window()->backingStore();
  if (!device || device->devType() != QInternal::Image || !store || device != store->paintDevice()) return false;
  const QImage::Format format = static_cast<const QImage*>(device)->format();
  const bool hovered = _hover.area == GridHit::Area::header;
  const HeaderLook look{viewport()->width(),
                        headerBottom,
                        viewport()->devicePixelRatioF(),
                        format,
                        _spec.scrollsSideways ? horizontalOffset() : 0,
                        hovered ? _hover.column : -1,
                        hovered ? _hover.part : -1,
                        _headerLayouts};
  const QRect band(0, 0, look.width, headerBottom);
  // An update of the whole header (a new look the view was not told of,
  // such as an overlay's state) paints it anew; parts of it (a scroll's
  // strip, the hover bar beside the rows) come from the image.
  if (_header->dirty || _keptHeader.isNull() || !(look == _keptHeaderLook) || region.intersected(band) == QRegion(band)) {
    QImage image(QSize(static_cast<int>(std::ceil(look.width * look.scale)),
                       static_cast<int>(std::ceil(headerBottom * look.scale))),
                 format);
    image.setDevicePixelRatio(look.scale);
    {
      QPainter q(&image);
      q.fillRect(band, viewport()->palette().brush(viewport()->backgroundRole()));
      _paint.painterFont = nullptr;
      _paint.penSet = false;
      paintHeader(q);
    }
    _paint.painterFont = nullptr;
    _paint.penSet = false;
    _keptHeader = std::move(image);
    // Laying it out may have counted a layout.
    _keptHeaderLook = look;
    _keptHeaderLook.layouts = _headerLayouts;
  }
  p.drawImage(QPointF(0, 0), _keptHeader);
  return true;
}

void GridView::paintHeaderLine(QPainter& p) {
  if (_spec.headerLine <= 0) return;
  const qreal w = _spec.scrollsSideways ? viewport()->width() : std::min<qreal>(viewport()->width(), _contentWidth);
  p.fillRect(QRectF(0, _spec.topBorder + _spec.headerHeight, w, _spec.headerLine), _spec.lineColor);
}

void GridView::paintRow(QPainter& p, RowElement& e, qreal top, const QRegion* part) {
  const int row = e.row;
  const qreal w = _spec.scrollsSideways ? viewport()->width() : std::min<qreal>(viewport()->width(), _contentWidth);
  const qreal height = _extents.extentOf(row) - _extents.extraOf(row) - _spec.rowSeparator;
  const QRectF box(0, top, w, height);
  const auto over = overrideColor(row);
  const QColor bg = over.value_or(rowBackground(row));
  if (bg.isValid()) p.fillRect(box, bg);
  if (!_spec.rowPainter || !_spec.rowPainter(p, box, row)) paintCells(p, e, box, false, part);
  const bool lastRow = row == _rowCount - 1;
  if (_spec.rowSeparator > 0 && (!lastRow || _spec.separatorAfterLast) && (!_spec.separatorUnder || _spec.separatorUnder(row))) {
    p.fillRect(QRectF(0, top + height, w, _spec.rowSeparator), _spec.separatorColor);
  }
}

void GridView::paintCells(QPainter& p, RowElement& e, const QRectF& box, bool header, const QRegion* part) {
  const auto& styles = *_paint.styles;
  const int row = e.row;
  const auto over = header ? std::nullopt : overrideColor(row);
  const qint64 now = _paint.now;
  const int n = static_cast<int>(e.cells.size());
  const qreal div = _spec.columnDivider;
  const qreal viewW = viewport()->width();
  CellPaintState state;
  state.palette = _paint.palette;
  state.styles = &styles;
  state.font = _paint.font;
  state.rowHovered = !header && _hover.isRow() && _hover.row == row;
  state.rowSelected = !header && row == _selected;
  if (!header && !_pulses.empty() && !e.identity.isEmpty()) {
    if (const auto pulse = pulseOf(e.identity)) {
      state.pulse = *pulse;
      // A steady pulse painted here (a scroll uncovered its row) needs no
      // frame of its own.
      findPulse(e.identity)->shown = true;
    }
  }

  auto paintOne = [&](int c, const QRectF& rect, bool pinned) {
    const auto& col = _spec.columns[static_cast<std::size_t>(c)];
    if (pinned) {
      const QColor base = header ? _spec.headerColor : over.value_or(rowBackground(row));
      if (base.isValid()) p.fillRect(rect, gridOpaque(base));
    }
    if (!header) {
      ++_cellPaints;
      // Under a hover or select colour the row colour already shows it.
      if (!(over && _spec.overrideCells) && !col.cellColors.empty()) {
        p.fillRect(rect, col.cellColors[static_cast<std::size_t>(row) % col.cellColors.size()]);
      }
      if (now != 0 && !e.identity.isEmpty()) _flashes.paint(p, rect, e.identity, c, styles.flash, now);
    }
    CellSlot& slot = e.cells[static_cast<std::size_t>(c)];
    const GridCell& cell = slot.cell;
    const QRectF inner = rect.marginsRemoved(cell.padding);
    switch (cell.kind) {
      case GridCell::Kind::empty:
        break;
      case GridCell::Kind::text:
      case GridCell::Kind::number: {
        if (!slot.prepared) prepareText(slot, static_cast<std::size_t>(c));
        const QPointF at = gridAlignedPos(inner, slot.textSize, cell.alignment);
        const auto paintText = [&slot](QPainter& q, QPointF pos) {
          if (!slot.isFigure) {
            q.drawStaticText(pos, slot.text);
          } else if (CellTextImage::isRaster(q)) {
            q.drawGlyphRun(pos, slot.figure.run);
            if (slot.figure.unit) q.drawGlyphRun(pos, *slot.figure.unit);
          } else {
            // A printer, a PDF or a recorder is given the text, not glyphs.
            QStaticText text(slot.cell.text);
            text.setTextFormat(Qt::PlainText);
            q.drawStaticText(pos, text);
          }
        };
        if (slot.image.draw(p, at, slot.isFigure ? cell.text : slot.text.text(), slot.textSize, slot.font, cell.color,
                            paintText)) {
          break;
        }
        // Painter state changes cost more than the drawing: set only what differs.
        if (_paint.painterFont != &slot.font && (!_paint.painterFont || *_paint.painterFont != slot.font)) {
          p.setFont(slot.font);
        }
        _paint.painterFont = &slot.font;
        if (!_paint.penSet || _paint.painterPen != cell.color.rgba()) {
          p.setPen(cell.color);
          _paint.painterPen = cell.color.rgba();
          _paint.penSet = true;
        }
        paintText(p, at);
        break;
      }
      case GridCell::Kind::glyph: {
        const qreal s = cell.iconSize > 0 ? cell.iconSize : cell.pixelSize;
        const QRectF at(gridAlignedPos(inner, QSizeF(s, s), cell.alignment), QSizeF(s, s));
        theme::paintIconGlyph(p, at, cell.glyph, cell.pixelSize, cell.color);
        break;
      }
      case GridCell::Kind::svg: {
        const qreal s = cell.iconSize > 0 ? cell.iconSize : cell.pixelSize;
        const QRectF at(gridAlignedPos(inner, QSizeF(s, s), cell.alignment), QSizeF(s, s));
        theme::paintTintedSvg(p, at, cell.text, cell.color);
        break;
      }
      case GridCell::Kind::element:
        if (cell.element) {
          state.hoveredPart = (_hover.column == c && (header ? _hover.area == GridHit::Area::header
                                                             : (_hover.isRow() && _hover.row == row)))
                                  ? _hover.part
                                  : -1;
          cell.element->paint(p, rect, state);
          _paint.painterFont = nullptr;
          _paint.penSet = false;
        }
        break;
    }
    if (div > 0 && (c + 1 < n || _spec.dividerAfterLast)) {
      // Drawn in one batch after the rows; a scrolled column's divider stops
      // where the pinned columns begin to cover it.
      QRectF line(rect.right(), rect.top(), div, rect.height());
      if (!pinned && _pinned > 0 && line.left() < _pinnedRight) line.setLeft(_pinnedRight);
      if (line.width() > 0) _dividers.push_back(gridFillRect(line));
    }
  };
  auto needed = [&](const QRectF& rect) {
    return !part || part->intersects(gridFillRect(rect.adjusted(0, 0, div, 0)));
  };

  // Scrolled columns first; the pinned ones cover them with their opaque
  // background, so a clip is needed only where they have none.
  const QColor pinnedBase = header ? _spec.headerColor : over.value_or(rowBackground(row));
  const bool clip = _pinned > 0 && !pinnedBase.isValid();
  if (clip) {
    p.save();
    p.setClipRect(QRectF(_pinnedRight, box.top(), std::max<qreal>(0, viewW - _pinnedRight), box.height()),
                  Qt::IntersectClip);
  }
  const qreal shift = _spec.scrollsSideways ? horizontalOffset() : 0;
  for (int c = _pinned; c < n; ++c) {
    const auto i = static_cast<std::size_t>(c);
    const qreal left = _colLeft[i] - shift;
    if (left + _colWidth[i] + div < _pinnedRight || left > viewW) continue;
    const QRectF rect(left, box.top(), _colWidth[i], box.height());
    if (needed(rect)) paintOne(c, rect, false);
  }
  if (clip) {
    p.restore();
    _paint.painterFont = nullptr;
    _paint.penSet = false;
  }
  for (int c = 0; c < _pinned && c < n; ++c) {
    const auto i = static_cast<std::size_t>(c);
    const QRectF rect(_colLeft[i], box.top(), _colWidth[i], box.height());
    if (needed(rect)) paintOne(c, rect, true);
  }
  if (_spec.leftBorder > 0) p.fillRect(QRectF(0, box.top(), _spec.leftBorder, box.height()), _spec.lineColor);
}

QRectF GridView::sidewaysThumb() const {
  const int maxH = maxHorizontalOffset();
  if (maxH <= 0) return {};
  const auto& s = theme::AppTheme::of(this).styles().table;
  const qreal w = viewport()->width();
  const qreal stripTop = viewport()->height() - s.barBottomMargin - s.barStripHeight;
  const qreal thumbW = std::max<qreal>(s.barMinThumb, w * w / _contentWidth);
  const qreal x = (w - thumbW) * horizontalOffset() / maxH;
  return {x, stripTop + (s.barStripHeight - s.barThickness) / 2.0, thumbW, static_cast<qreal>(s.barThickness)};
}

void GridView::paintSidewaysBar(QPainter& p) {
  if (!_pointerOver && !_barDrag) return;
  const QRectF thumb = sidewaysThumb();
  if (thumb.isNull()) return;
  const auto& s = theme::AppTheme::of(this).styles().table;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(s.barThumb);
  p.drawRoundedRect(thumb, s.barRadius, s.barRadius);
  p.restore();
}

void GridView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (!_spec.scrollsSideways) {
    relayoutColumns();
    _header->dirty = true;
    for (auto& e : _pool) e->dirty = true;
  }
  updateScrollRanges();
  recomputeVisible();
  placeSlots();
}

void GridView::scrollContentsBy(int dx, int) {
  if (_syncingBar) return;
  // The move from the offset the view shows (the bar may have been behind).
  const int value = verticalScrollBar()->value();
  const int dy = _offsetY - value;
  _offsetY = value;
  if (dx != 0 || dy != 0) scrolledBy(dx, dy);
}

void GridView::scrolledBy(int dx, int dy) {
  recomputeVisible();
  if (_followingRows && dx == 0) {
    placeSlots();
    return;
  }
  // A vertical step moves the body's pixels and paints only the rows it
  // uncovers; the header stays.
  const qreal bodyY = bodyTop();
  const int viewH = viewport()->height();
  const int scrollTop = static_cast<int>(std::ceil(bodyY));
  if (dx == 0 && dy != 0 && std::abs(dy) < viewH - scrollTop) {
    viewport()->scroll(0, dy, QRect(0, scrollTop, viewport()->width(), viewH - scrollTop));
    // A header line of half a pixel shares its pixel row with the body: that
    // row paints anew (the line and the rows under it, not the header).
    if (scrollTop != bodyY) viewport()->update(QRect(0, static_cast<int>(std::floor(bodyY)), viewport()->width(), 1));
    if (_spec.sidewaysBar && (_pointerOver || _barDrag)) viewport()->update(sidewaysThumb().toAlignedRect().adjusted(0, -std::abs(dy), 0, std::abs(dy)));
  } else if (dy != 0 || dx == 0 || !scrollSideways(dx)) {
    viewport()->update();
  }
  // The blocks under rows, the footer, the empty view and the hover bar's
  // thumb are widgets of their own: moved pixels do not make them. They take
  // their places once the pixels moved and paint anew where they are, and
  // where their old pixels moved to repaints too (a see-through thumb's
  // would stay behind beside it after a sideways step). Of the thumb only
  // its own rectangles: its track shows the rows, which moved with the rest.
  QRegion moved;
  for (QObject* child : viewport()->children()) {
    if (auto* widget = qobject_cast<QWidget*>(child); widget && widget->isVisible()) {
      moved += ui::MouseDetectorScrollBar::ownPixels(widget).translated(dx, dy);
    }
  }
  placeSlots();
  for (QObject* child : viewport()->children()) {
    if (auto* widget = qobject_cast<QWidget*>(child); widget && widget->isVisible()) {
      moved += ui::MouseDetectorScrollBar::ownPixels(widget);
    }
  }
  if (!moved.isEmpty()) viewport()->update(moved.intersected(viewport()->rect()));
  if (dy != 0) {
    const int previous = _lastVertical;
    _lastVertical = verticalOffset();
    Q_EMIT verticalScrolled(_lastVertical, previous);
  }
  if (dx != 0) Q_EMIT horizontalScrolled(horizontalOffset());
  // What is under the still pointer changed.
  if (_pointerOver) setHover(hitTest(viewport()->mapFromGlobal(QCursor::pos())));
}

bool GridView::scrollSideways(int dx) {
  // The scrolled columns' pixels move (header and body alike) and only the
  // strip they uncover paints; the pinned columns stay. A row painted as a
  // whole may depend on the offset anywhere in it: all anew.
  if (_spec.rowPainter) return false;
  const int w = viewport()->width();
  const int h = viewport()->height();
  const int left = static_cast<int>(std::ceil(_pinnedRight));
  if (std::abs(dx) >= w - left) return false;
  viewport()->scroll(dx, 0, QRect(left, 0, w - left, h));
  // The pixel column the pinned edge shares with the scrolled ones.
  if (left != _pinnedRight) viewport()->update(QRect(static_cast<int>(std::floor(_pinnedRight)), 0, 1, h));
  // What is painted over the header's full width is not tied to a column.
  if ((_spec.headerUnderlay || _spec.headerOverlay) && _spec.headerHeight > 0) {
    viewport()->update(QRect(0, 0, w, static_cast<int>(std::ceil(bodyTop()))));
  }
  if (_spec.sidewaysBar && (_pointerOver || _barDrag)) {
    const auto& s = theme::AppTheme::of(this).styles().table;
    const int stripTop = h - s.barBottomMargin - s.barStripHeight;
    viewport()->update(QRect(0, stripTop, w, s.barStripHeight + s.barBottomMargin));
  }
  return true;
}

void GridView::setHover(const GridHit& hit) {
  if (hit == _hover) return;
  const GridHit old = _hover;
  _hover = hit;
  if (old.isRow()) repaintRow(old.row);
  if (hit.isRow()) repaintRow(hit.row);
  if (old.area == GridHit::Area::header || hit.area == GridHit::Area::header) {
    viewport()->update(QRect(0, 0, viewport()->width(), static_cast<int>(std::ceil(bodyTop()))));
  }
  viewport()->setCursor(hit.cursor);
  Q_EMIT hoverChanged(hit);
}

void GridView::mousePressEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  if (_spec.sidewaysBar && event->button() == Qt::LeftButton && sidewaysThumb().contains(pos)) {
    _barDrag = std::make_pair(pos.x(), horizontalOffset());
    return;
  }
  const GridHit hit = hitTest(pos);
  if (hit.area == GridHit::Area::body || hit.area == GridHit::Area::footer) {
    if (_focusOnPress) setFocus(Qt::MouseFocusReason);
  }
  if (event->button() == Qt::RightButton) {
    _secondaryPress = std::make_pair(hit, event->globalPosition().toPoint());
    return;
  }
  _press = hit;
  Q_EMIT pressed(hit);
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
  _pointerOver = true;
  if (_barDrag) {
    const QRectF thumb = sidewaysThumb();
    const qreal track = viewport()->width() - thumb.width();
    if (track > 0) {
      const qreal dx = event->position().x() - _barDrag->first;
      setHorizontalOffset(_barDrag->second + static_cast<int>(std::lround(dx * maxHorizontalOffset() / track)));
    }
    return;
  }
  setHover(hitTest(event->position()));
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
  if (_barDrag) {
    _barDrag.reset();
    viewport()->update();
    return;
  }
  const GridHit hit = hitTest(event->position());
  const auto sameCell = [](const GridHit& a, const GridHit& b) {
    return a.area != GridHit::Area::none && a.area == b.area && a.row == b.row && a.column == b.column;
  };
  if (event->button() == Qt::RightButton) {
    // Only a press this view saw opens a menu, at the place of that press.
    const auto press = std::exchange(_secondaryPress, std::nullopt);
    if (press && sameCell(hit, press->first)) Q_EMIT contextRequested(hit, press->second);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  const GridHit press = std::exchange(_press, GridHit{});
  if (!sameCell(hit, press)) return;
  // Headers and footers only tap: quick clicks on a header step its sort.
  if (!hit.isRow()) {
    Q_EMIT tapped(hit);
    return;
  }
  const qint64 now = _clock.monotonicMs();
  if (_lastTap && sameCell(hit, _lastTap->first) && now - _lastTap->second <= _doubleTapInterval.count()) {
    _lastTap.reset();
    Q_EMIT doubleTapped(hit);
    return;
  }
  _lastTap = std::make_pair(hit, now);
  Q_EMIT tapped(hit);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
  // The toolkit's second press: a press like any other; the release decides.
  mousePressEvent(event);
}

void GridView::wheelEvent(QWheelEvent* event) {
  QPointF delta = event->pixelDelta();
  if (delta.isNull()) delta = QPointF(event->angleDelta()) / 120.0 * kWheelNotch;
  if (event->modifiers() & Qt::ShiftModifier && delta.x() == 0) delta = QPointF(delta.y(), 0);
  if (!_spec.wheelScrollsBody && std::abs(delta.y()) > std::abs(delta.x())) {
    event->ignore();
    return;
  }
  if (!_spec.wheelScrollsBody) delta.setY(0);
  if (delta.y() != 0) setVerticalOffset(verticalOffset() - static_cast<int>(std::lround(delta.y())));
  if (delta.x() != 0 && _spec.scrollsSideways) setHorizontalOffset(horizontalOffset() - static_cast<int>(std::lround(delta.x())));
  event->accept();
}

void GridView::keyPressEvent(QKeyEvent* event) {
  if (keyHandler && keyHandler(event)) {
    event->accept();
    return;
  }
  event->ignore();
}

bool GridView::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::Enter:
      _pointerOver = true;
      if (_spec.sidewaysBar) viewport()->update();
      break;
    case QEvent::Leave:
      _pointerOver = false;
      setHover(GridHit{});
      if (_spec.sidewaysBar) viewport()->update();
      break;
    default:
      break;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void GridView::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  // What changed while hidden (rows, flashes, the range in view).
  if (_dirtyInView || !_flashes.empty() || _rangePending) requestFrame();
}

void GridView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    _fonts.clear();
    _shaped.clear();
    _header->dirty = true;
    for (auto& e : _pool) e->dirty = true;
    viewport()->update();
  }
}

}  // namespace qorvi::table
