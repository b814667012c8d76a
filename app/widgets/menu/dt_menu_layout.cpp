#include "app/widgets/menu/dt_menu_layout.h"

#include "app/widgets/painting/box_shadow.h"
#include "app_theme/styles.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qorvi::menu {

namespace {

// Rows are whole pixels wide, rounded up, so a title measured to fit is never
// cut short by a fraction.
qreal wholeRowWidth(qreal width) { return std::ceil(width); }

// `rect` moved the least that puts it inside `area`; pinned to the area's
// top-left corner where it is larger.
QRectF keptInside(QRectF rect, const QRectF& area) {
  rect.moveLeft(std::max(area.left(), std::min(rect.left(), area.right() - rect.width())));
  rect.moveTop(std::max(area.top(), std::min(rect.top(), area.bottom() - rect.height())));
  return rect;
}

// A panel no taller than the area: the rest of its rows scroll.
QRectF cutToHeight(QRectF rect, const QRectF& area) {
  if (rect.height() > area.height()) rect.setHeight(std::max<qreal>(0, area.height()));
  return rect;
}

// The width of a sub-panel of `columns` columns.
qreal subPanelWidthFor(const DTMenuItem& item, int columns, const theme::MenuStyle& st) {
  return item.subItemWidth * columns + columns * st.columnGap + st.panelPadding;
}

}  // namespace

DTMenuLayout::DTMenuLayout(const DTMenuConfig& config, const theme::MenuStyle& st, qreal devicePixelRatio)
    : _size(config.menuWidth(), config.maxDisplayHeight()), _itemHeight(st.itemHeight) {
  const std::vector<DTMenuItem>& items = config.items();
  const qreal itemWidth = config.itemWidth();
  const qreal mainHeight = config.mainPanelHeight();
  // Only the part of the box inside the window shows.
  _area = QRectF(QPointF(0, 0), _size);
  if (config.bounds()) _area = _area.intersected(*config.bounds());
  _mainPanel = keptInside(QRectF(config.isLTR() ? 0 : _size.width() - itemWidth,
                                 config.isBTT() ? _size.height() - mainHeight : 0, itemWidth, mainHeight),
                          _area);
  _mainPanel = cutToHeight(_mainPanel, _area);
  _mainScrollRange = mainHeight - _mainPanel.height();
  makeRoomBeside(config);
  _firstEntryTop = _mainPanel.top() + st.panelPaddingV;

  _entries.reserve(items.size());
  _subPanels.reserve(items.size());
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const DTMenuItem& item = items[static_cast<std::size_t>(i)];
    const QRectF row(_mainPanel.left(), _firstEntryTop + i * st.itemHeight, wholeRowWidth(itemWidth), st.itemHeight);
    _entries.push_back(DTMenuElement::entry(i, item, row, devicePixelRatio));
    _subPanels.push_back(layoutSubPanel(config, st, i));
  }
}

void DTMenuLayout::makeRoomBeside(const DTMenuConfig& config) {
  qreal widest = 0;
  for (const DTMenuItem& item : config.items()) widest = std::max(widest, DTMenuConfig::subPanelWidth(item));
  if (widest == 0) return;
  const bool fitsAfter = _mainPanel.right() + widest <= _area.right();
  const bool fitsBefore = _mainPanel.left() - widest >= _area.left();
  if (fitsAfter || fitsBefore || _mainPanel.width() + widest > _area.width()) return;
  // Toward the far edge, as little as makes room on the side the menu opens to.
  if (config.isLTR()) {
    _mainPanel.moveLeft(_area.right() - widest - _mainPanel.width());
  } else {
    _mainPanel.moveLeft(_area.left() + widest);
  }
}

DTMenuLayout::SubPanel DTMenuLayout::layoutSubPanel(const DTMenuConfig& config, const theme::MenuStyle& st,
                                                    int index) const {
  const DTMenuItem& item = config.items()[static_cast<std::size_t>(index)];
  SubPanel sub;
  if (!item.hasSubItems()) return sub;
  sub.columns = item.columns();
  qreal w = DTMenuConfig::subPanelWidth(item);
  // Beside the main panel on the side the menu opens to, else on the other
  // side; else on the wider side, narrowed to its room.
  const qreal roomAfter = _area.right() - _mainPanel.right();
  const qreal roomBefore = _mainPanel.left() - _area.left();
  const bool afterFits = w <= roomAfter;
  const bool beforeFits = w <= roomBefore;
  bool after = config.isLTR();
  if (after && !afterFits && beforeFits) after = false;
  if (!after && !beforeFits && afterFits) after = true;
  const auto count = static_cast<int>(item.subItems->size());
  const auto heightFor = [&](int columns) {
    // One column stacks, with room for the divider after each sub-entry
    // that asks for one.
    const auto dividers =
        columns > 1 ? 0
                    : std::count_if(item.subItems->begin(), item.subItems->end(),
                                    [](const DTMenuSubItem& s) { return s.dividerBottom; });
    return ((count + columns - 1) / columns) * st.itemHeight + static_cast<qreal>(dividers) * st.separatorHeight +
           st.panelPadding;
  };
  if (!afterFits && !beforeFits) {
    after = roomAfter > roomBefore || (roomAfter == roomBefore && config.isLTR());
    const qreal room = std::max<qreal>(0, after ? roomAfter : roomBefore);
    // Fewer columns while that makes it fit and it stays within the height
    // there is; then the rows shorten to the room.
    while (sub.columns > 1 && subPanelWidthFor(item, sub.columns, st) > room &&
           heightFor(sub.columns - 1) <= _area.height()) {
      --sub.columns;
    }
    w = std::min(subPanelWidthFor(item, sub.columns, st), room);
  }
  const qreal h = heightFor(sub.columns);
  const qreal left = after ? _mainPanel.right() : _mainPanel.left() - w;
  sub.rect = cutToHeight(keptInside(QRectF(left, config.isBTT() ? _size.height() - h : 0, w, h), _area), _area);
  sub.scrollRange = h - sub.rect.height();
  // The panel's side room stays; a narrowed panel shortens its rows.
  const qreal rowWidth =
      std::min(item.subItemWidth, (w - sub.columns * st.columnGap - st.panelPadding) / sub.columns);
  const qreal firstTop = sub.rect.top() + st.panelPaddingV;
  qreal top = firstTop;
  for (int j = 0; j < count; ++j) {
    const DTMenuSubItem& subItem = (*item.subItems)[static_cast<std::size_t>(j)];
    const int column = j % sub.columns;
    const qreal rowTop = sub.columns > 1 ? firstTop + (j / sub.columns) * st.itemHeight : top;
    const qreal rowLeft = sub.rect.left() + st.subPanelPaddingH + column * (rowWidth + st.columnGap);
    sub.rows.push_back(DTMenuElement::subEntry(
        index, j, subItem, QRectF(rowLeft, rowTop, wholeRowWidth(std::max<qreal>(0, rowWidth)), st.itemHeight)));
    top += st.itemHeight;
    if (sub.columns == 1 && subItem.dividerBottom) {
      sub.separators.push_back(top + st.separatorHeight / 2);
      top += st.separatorHeight;
    }
  }
  return sub;
}

qreal DTMenuLayout::subScrollRange(int index) const {
  const SubPanel* sub = subPanel(index);
  return sub ? sub->scrollRange : 0;
}

const DTMenuLayout::SubPanel* DTMenuLayout::subPanel(int index) const {
  if (index < 0 || index >= entryCount()) return nullptr;
  const SubPanel& sub = _subPanels[static_cast<std::size_t>(index)];
  return sub.rows.empty() ? nullptr : &sub;
}

QRectF DTMenuLayout::entryRect(int index) const {
  if (index < 0 || index >= entryCount()) return {};
  return _entries[static_cast<std::size_t>(index)].rect();
}

QRectF DTMenuLayout::subPanelRect(int index) const {
  const SubPanel* sub = subPanel(index);
  return sub ? sub->rect : QRectF();
}

QRectF DTMenuLayout::subEntryRect(int index, int subIndex) const {
  const SubPanel* sub = subPanel(index);
  if (!sub || subIndex < 0 || subIndex >= static_cast<int>(sub->rows.size())) return {};
  return sub->rows[static_cast<std::size_t>(subIndex)].rect();
}

DTMenuHit DTMenuLayout::hitTest(QPointF point, int openEntry, DTMenuScroll scroll) const {
  // The sub-panel lies over the main panel's edge, as it is painted.
  const DTMenuHit sub = subPanelHit(point, openEntry, scroll.sub);
  return sub.part != DTMenuHit::Part::none ? sub : mainPanelHit(point, scroll.main);
}

DTMenuHit DTMenuLayout::mainPanelHit(QPointF point, qreal scroll) const {
  if (!_mainPanel.contains(point)) return {};
  // Rows are laid out unscrolled: the point moves instead.
  point.ry() += scroll;
  // Entries are evenly spaced: the one under the point is found at once.
  const auto index = static_cast<int>(std::floor((point.y() - _firstEntryTop) / _itemHeight));
  if (index >= 0 && index < entryCount()) {
    const DTMenuHit row = _entries[static_cast<std::size_t>(index)].hitTest(point);
    if (row.isRow()) return row;
  }
  return {DTMenuHit::Part::mainPanel, -1, -1};
}

DTMenuHit DTMenuLayout::subPanelHit(QPointF point, int openEntry, qreal scroll) const {
  const SubPanel* sub = subPanel(openEntry);
  if (!sub || !sub->rect.contains(point)) return {};
  point.ry() += scroll;
  for (const DTMenuElement& row : sub->rows) {
    const DTMenuHit hit = row.hitTest(point);
    if (hit.isRow()) return hit;
  }
  return {DTMenuHit::Part::subPanel, openEntry, -1};
}

void DTMenuLayout::paintPanel(QPainter& p, const theme::MenuStyle& st, const QRectF& rect) const {
  painting::paintBoxShadow(p, rect, st.radius, st.shadow);
  p.setPen(Qt::NoPen);
  p.setBrush(st.panelBg);
  p.drawRoundedRect(rect, st.radius, st.radius);
}

void DTMenuLayout::paintSubPanel(QPainter& p, const theme::MenuStyle& st, const SubPanel& sub, qreal scroll) const {
  paintPanel(p, st, sub.rect);
  if (sub.columns == 1) {
    p.save();
    p.setClipRect(sub.rect);
    p.setPen(QPen(st.separatorFg, 0));
    for (const qreal y : sub.separators) {
      p.drawLine(QPointF(sub.rect.left() + st.separatorIndent, y - scroll),
                 QPointF(sub.rect.right() - st.separatorIndent, y - scroll));
    }
    p.restore();
  } else {
    p.setPen(QPen(st.separatorFg, st.columnLineWidth));
    const qreal x = sub.rect.center().x();
    p.drawLine(QPointF(x, sub.rect.top() + st.panelPaddingV), QPointF(x, sub.rect.bottom() - st.panelPaddingV));
  }
}

void DTMenuLayout::paint(QPainter& p, const theme::MenuStyle& st, const DTMenuPaintState& state) const {
  p.setRenderHint(QPainter::Antialiasing);
  // Both panels first, rows over them: the sub-panel's shadow never dims the
  // entries beside it. Rows are clipped to their panel and scrolled in it.
  const SubPanel* sub = subPanel(state.openEntry);
  paintPanel(p, st, _mainPanel);
  if (sub) paintSubPanel(p, st, *sub, state.scroll.sub);
  const auto rowsOf = [&](const QRectF& panel, qreal scroll, const auto& paintRows) {
    p.save();
    p.setClipRect(panel);
    p.translate(0, -scroll);
    paintRows();
    p.restore();
  };
  rowsOf(_mainPanel, state.scroll.main, [&] {
    for (const DTMenuElement& row : _entries) {
      row.paint(p, st, row.id() == state.pointer || row.id().entry == state.hoveredEntry);
    }
  });
  if (!sub) return;
  rowsOf(sub->rect, state.scroll.sub, [&] {
    for (const DTMenuElement& row : sub->rows) row.paint(p, st, row.id() == state.pointer);
  });
}

}  // namespace qorvi::menu
