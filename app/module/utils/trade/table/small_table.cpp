#include "app/module/utils/trade/table/small_table.h"

#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace qorvi::module::trade {
namespace {

// Gap between an icon and the text: 3 beside the icon and 4 more.
constexpr qreal kIconGap = 7;
constexpr qreal kSortArrowGap = 6;
constexpr QSizeF kSortArrowSize{5, 10};
constexpr qreal kDragThreshold = 4;

QFont cellFont(qreal pixelSize, int weight) {
  QFont font;
  font.setPixelSize(std::max(1, qRound(pixelSize)));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

void paintSortArrow(QPainter& painter, const QRectF& box, const QColor& color) {
  // Direction none: both halves in the same muted colour.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  const qreal w = box.width();
  const qreal h = box.height() / 2 - 1;
  QPolygonF up{{box.left(), box.top() + h}, {box.left() + w, box.top() + h}, {box.left() + w / 2, box.top()}};
  QPolygonF down{{box.left(), box.bottom() - h}, {box.left() + w, box.bottom() - h}, {box.left() + w / 2, box.bottom()}};
  painter.drawPolygon(up);
  painter.drawPolygon(down);
  painter.restore();
}

}  // namespace

void TableScrollController::jumpTo(qreal offset) {
  if (qFuzzyCompare(offset + 1, _offset + 1)) return;
  _offset = offset;
  Q_EMIT offsetChanged(offset);
}

void paintTableCell(QPainter& painter, const STableCell& cell, const QRectF& box, const QColor& background) {
  painter.fillRect(box, background);
  const QRectF inner(box.left() + cell.padding.left(), box.top() + cell.padding.top(),
                     std::max(0.0, box.width() - cell.padding.left() - cell.padding.right()),
                     std::max(0.0, std::min(cell.height, box.height()) - cell.padding.top() - cell.padding.bottom()));
  // The text shrinks to the smallest size before it is cut.
  qreal size = cell.fontSize;
  const qreal iconWidth = cell.icon ? cell.iconSize + kIconGap : 0;
  const qreal arrowWidth = cell.sortArrow ? kSortArrowGap + kSortArrowSize.width() : 0;
  const qreal room = std::max(0.0, inner.width() - iconWidth - arrowWidth);
  QFont font = cellFont(size, cell.fontWeight);
  while (size > cell.minFontSize && QFontMetricsF(font).horizontalAdvance(cell.text) > room) {
    size = std::max(cell.minFontSize, size - 0.5);
    font = cellFont(size, cell.fontWeight);
  }
  const QFontMetricsF metrics(font);
  const QString text = metrics.elidedText(cell.text, Qt::ElideRight, room);
  const qreal contentWidth = iconWidth + metrics.horizontalAdvance(text) + arrowWidth;
  qreal x = cell.alignLeft ? inner.left() : inner.right() - contentWidth;
  if (cell.icon) {
    theme::paintIconGlyph(painter, QRectF(x, inner.center().y() - cell.iconSize / 2, cell.iconSize, cell.iconSize),
                          *cell.icon, cell.iconSize, cell.iconColor);
    x += iconWidth;
  }
  painter.setFont(font);
  painter.setPen(cell.textColor);
  const qreal textWidth = metrics.horizontalAdvance(text);
  painter.drawText(QRectF(x, inner.top(), textWidth + 1, inner.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
  x += textWidth;
  if (cell.sortArrow) {
    paintSortArrow(painter,
                   QRectF(x + kSortArrowGap, inner.center().y() - kSortArrowSize.height() / 2, kSortArrowSize.width(),
                          kSortArrowSize.height()),
                   cell.textColor);
  }
  if (cell.lineTop || cell.lineBottom || cell.lineRight) {
    painter.save();
    QPen pen(cell.lineColor);
    pen.setWidthF(0.5);
    painter.setPen(pen);
    // Lines run along the whole box, so a row's line meets the table's divider.
    const QRectF edge = box;
    if (cell.lineTop) painter.drawLine(edge.topLeft(), edge.topRight());
    if (cell.lineBottom) painter.drawLine(QPointF(edge.left(), edge.bottom() - 0.25), QPointF(edge.right(), edge.bottom() - 0.25));
    if (cell.lineRight) painter.drawLine(QPointF(edge.right() - 0.25, edge.top()), QPointF(edge.right() - 0.25, edge.bottom()));
    painter.restore();
  }
}

SmallTable::SmallTable(Params params, QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
  setParams(std::move(params));
}

// The rows whose painted content differs, or none when the layout changed.
static std::optional<std::vector<int>> changedRows(const SmallTable::Params& before, const SmallTable::Params& after) {
  if (before.rows.size() != after.rows.size() || before.activeIndex != after.activeIndex ||
      before.placeHolderHeight != after.placeHolderHeight || before.showDivider != after.showDivider) {
    return std::nullopt;
  }
  std::vector<int> changed;
  for (std::size_t r = 0; r < after.rows.size(); ++r) {
    const auto& a = before.rows[r];
    const auto& b = after.rows[r];
    if (a.size() != b.size()) return std::nullopt;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i].width != b[i].width || a[i].rowIndex != b[i].rowIndex || a[i].cell.height != b[i].cell.height) {
        return std::nullopt;
      }
      if (!(a[i].cell == b[i].cell)) {
        changed.push_back(static_cast<int>(r));
        break;
      }
    }
  }
  return changed;
}

void SmallTable::setParams(Params params) {
  const bool controllerChanged = params.scrollController != _params.scrollController || !_ownController;
  if (!params.scrollController && _ownController) params.scrollController = _ownController;
  const std::optional<std::vector<int>> changed = changedRows(_params, params);
  _params = std::move(params);
  if (controllerChanged) bindController();
  scrollTo(offset());
  if (!changed) {
    updateGeometry();
    update();
    return;
  }
  // Same layout: repaint only the rows whose content changed.
  for (int r : *changed) update(QRectF(0, rowTop(r), width(), rowHeight(r)).toAlignedRect());
}

void SmallTable::replaceRows(std::vector<std::pair<int, std::vector<STableItem>>> rows) {
  for (auto& [r, cells] : rows) {
    if (r < 0 || r >= static_cast<int>(_params.rows.size())) continue;
    _params.rows[r] = std::move(cells);
    update(QRectF(0, rowTop(r), width(), rowHeight(r)).toAlignedRect());
  }
}

void SmallTable::bindController() {
  disconnect(_controllerConnection);
  if (!_params.scrollController) {
    if (!_ownController) _ownController = new TableScrollController(this);
    _params.scrollController = _ownController;
  }
  _controllerConnection = connect(_params.scrollController.data(), &TableScrollController::offsetChanged, this,
                                  [this] { update(); });
}

qreal SmallTable::offset() const { return _params.scrollController ? _params.scrollController->offset() : 0; }

qreal SmallTable::fixedWidth() const {
  if (_params.rows.empty() || _params.rows.front().empty()) return 0;
  return _params.rows.front().front().width;
}

qreal SmallTable::scrollWidth() const {
  if (_params.rows.empty()) return 0;
  qreal sum = 0;
  const auto& first = _params.rows.front();
  for (std::size_t i = 1; i < first.size(); ++i) sum += first[i].width;
  return sum;
}

qreal SmallTable::rowHeight(int row) const {
  if (row < 0 || row >= static_cast<int>(_params.rows.size())) return 0;
  qreal h = kMinBoxHeight;
  for (const STableItem& item : _params.rows[row]) h = std::max(h, item.cell.height);
  return h;
}

qreal SmallTable::rowTop(int row) const {
  qreal y = 0;
  for (int r = 0; r < row && r < static_cast<int>(_params.rows.size()); ++r) {
    y += rowHeight(r);
    if (!_params.rows[r].empty() && _params.rows[r].front().rowIndex == _params.activeIndex) {
      y += _params.placeHolderHeight;
    }
  }
  return y;
}

qreal SmallTable::contentHeight() const { return rowTop(static_cast<int>(_params.rows.size())); }

int SmallTable::rowAt(qreal y) const {
  qreal top = 0;
  // A row's gap box is part of the row.
  for (int r = 0; r < static_cast<int>(_params.rows.size()); ++r) {
    qreal bottom = top + rowHeight(r);
    if (!_params.rows[r].empty() && _params.rows[r].front().rowIndex == _params.activeIndex) {
      bottom += _params.placeHolderHeight;
    }
    if (y >= top && y < bottom) return r;
    top = bottom;
  }
  return -1;
}

qreal SmallTable::maxOffset() const { return std::max(0.0, scrollWidth() - (width() - fixedWidth())); }

QSize SmallTable::sizeHint() const {
  return QSize(static_cast<int>(std::ceil(fixedWidth() + scrollWidth())), static_cast<int>(std::ceil(contentHeight())));
}

QSize SmallTable::minimumSizeHint() const { return QSize(0, static_cast<int>(std::ceil(contentHeight()))); }

void SmallTable::scrollTo(qreal value) {
  if (!_params.scrollController) return;
  _params.scrollController->jumpTo(std::clamp(value, 0.0, maxOffset()));
}

void SmallTable::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!_params.lockScroll) scrollTo(offset());
}

void SmallTable::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const theme::CustomColor& color = theme::AppTheme::of(this).color();
  const QRect dirty = event->rect();
  painter.fillRect(dirty, color.background);
  if (_params.rows.empty()) return;
  const qreal fixed = fixedWidth();
  const qreal scrollX = fixed - offset();
  qreal y = 0;
  for (const auto& row : _params.rows) {
    if (row.empty()) continue;
    const qreal h = std::max(kMinBoxHeight, [&] {
      qreal m = 0;
      for (const STableItem& item : row) m = std::max(m, item.cell.height);
      return m;
    }());
    const qreal rowBottom = y + h + (row.front().rowIndex == _params.activeIndex ? _params.placeHolderHeight : 0);
    if (rowBottom < dirty.top() || y > dirty.bottom() + 1) {
      y = rowBottom;
      continue;
    }
    // The scrolling part first, clipped right of the fixed column.
    painter.save();
    painter.setClipRect(QRectF(fixed, y, width() - fixed, h));
    qreal x = scrollX;
    for (std::size_t i = 1; i < row.size(); ++i) {
      paintTableCell(painter, row[i].cell, QRectF(x, y, row[i].width, h), color.background);
      x += row[i].width;
    }
    painter.restore();
    paintTableCell(painter, row.front().cell, QRectF(0, y, row.front().width, h), color.background);
    y += h;
    if (row.front().rowIndex == _params.activeIndex && _params.placeHolderHeight > 0) {
      painter.fillRect(QRectF(0, y, width(), _params.placeHolderHeight), color.background);
      y += _params.placeHolderHeight;
    }
    if (_params.showDivider) {
      QPen pen(color.primaryDivider);
      pen.setWidthF(0.5);
      painter.setPen(pen);
      painter.drawLine(QPointF(0, y - 0.25), QPointF(std::min<qreal>(width(), fixed + scrollWidth()), y - 0.25));
    }
  }
}

void SmallTable::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  _pressPos = event->position();
  _pressOffset = offset();
  _dragged = false;
}

void SmallTable::mouseMoveEvent(QMouseEvent* event) {
  if (!_pressPos || _params.lockScroll) return;
  const qreal dx = event->position().x() - _pressPos->x();
  if (!_dragged && std::abs(dx) < kDragThreshold) return;
  _dragged = true;
  scrollTo(_pressOffset - dx);
}

void SmallTable::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !_pressPos) return QWidget::mouseReleaseEvent(event);
  const bool tap = !_dragged;
  _pressPos.reset();
  if (!tap) return;
  const int r = rowAt(event->position().y());
  if (r < 0 || _params.rows[r].empty() || !_params.onTap) return;
  // The callback may replace the rows; copy what it needs first.
  const auto onTap = _params.onTap;
  onTap(_params.rows[r].front().rowIndex);
}

void SmallTable::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  const int dx = delta.x() != 0 ? delta.x() : ((event->modifiers() & Qt::ShiftModifier) ? delta.y() : 0);
  if (_params.lockScroll || dx == 0 || maxOffset() <= 0) return event->ignore();
  scrollTo(offset() - dx / 2.0);
  event->accept();
}

}  // namespace qorvi::module::trade
