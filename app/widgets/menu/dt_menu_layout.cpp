#include "app/widgets/menu/dt_menu_layout.h"

#include "app/widgets/painting/box_shadow.h"
#include "app_theme/styles.h"

#include <QPainter>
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

DTMenuLayout::SubPanel DTMenuLayout::layoutSubPanel(const DTMenuConfig& config, const theme::MenuStyle& st,
                                                    int index) const {
  const DTMenuItem& item = config.items()[static_cast<std::size_t>(index)];
  SubPanel sub;
  if (!item.hasSubItems()) return sub;
  sub.columns = item.columns();
  const qreal w = DTMenuConfig::subPanelWidth(item);
  const qreal h = DTMenuConfig::subPanelHeight(item);
  // Beside the main panel on the side the menu opens to, else on the other
  // side, else as far in as the window allows (over the main panel's edge).
  const qreal after = _mainPanel.right();
  const qreal before = _mainPanel.left() - w;
  const bool afterFits = after + w <= _area.right();
  const bool beforeFits = before >= _area.left();
  qreal left = config.isLTR() ? after : before;
  if (config.isLTR() && !afterFits && beforeFits) left = before;
  if (!config.isLTR() && !beforeFits && afterFits) left = after;
  sub.rect = keptInside(QRectF(left, config.isBTT() ? _size.height() - h : 0, w, h), _area);
  // Several columns fill row by row; one column stacks, with room for the
  // divider after each sub-entry that asks for one.
  const qreal firstTop = sub.rect.top() + st.panelPaddingV;
  qreal top = firstTop;
  for (int j = 0; j < static_cast<int>(item.subItems->size()); ++j) {
    const DTMenuSubItem& subItem = (*item.subItems)[static_cast<std::size_t>(j)];
    const int column = j % sub.columns;
    const qreal rowTop = sub.columns > 1 ? firstTop + (j / sub.columns) * st.itemHeight : top;
    const qreal left = sub.rect.left() + st.subPanelPaddingH + column * (item.subItemWidth + st.columnGap);
    sub.rows.push_back(DTMenuElement::subEntry(
        index, j, subItem, QRectF(left, rowTop, wholeRowWidth(item.subItemWidth), st.itemHeight)));
    top += st.itemHeight;
    if (sub.columns == 1 && subItem.dividerBottom) {
      sub.separators.push_back(top + st.separatorHeight / 2);
      top += st.separatorHeight;
    }
  }
  return sub;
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

DTMenuHit DTMenuLayout::hitTest(QPointF point, int openEntry) const {
  // The sub-panel lies over the main panel's edge, as it is painted.
  const DTMenuHit sub = subPanelHit(point, openEntry);
  return sub.part != DTMenuHit::Part::none ? sub : mainPanelHit(point);
}

DTMenuHit DTMenuLayout::mainPanelHit(QPointF point) const {
  if (!_mainPanel.contains(point)) return {};
  // Entries are evenly spaced: the one under the point is found at once.
  const auto index = static_cast<int>(std::floor((point.y() - _firstEntryTop) / _itemHeight));
  if (index >= 0 && index < entryCount()) {
    const DTMenuHit row = _entries[static_cast<std::size_t>(index)].hitTest(point);
    if (row.isRow()) return row;
  }
  return {DTMenuHit::Part::mainPanel, -1, -1};
}

DTMenuHit DTMenuLayout::subPanelHit(QPointF point, int openEntry) const {
  const SubPanel* sub = subPanel(openEntry);
  if (!sub || !sub->rect.contains(point)) return {};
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

void DTMenuLayout::paintSubPanel(QPainter& p, const theme::MenuStyle& st, const SubPanel& sub) const {
  paintPanel(p, st, sub.rect);
  if (sub.columns == 1) {
    p.setPen(QPen(st.separatorFg, 0));
    for (const qreal y : sub.separators) {
      p.drawLine(QPointF(sub.rect.left() + st.separatorIndent, y), QPointF(sub.rect.right() - st.separatorIndent, y));
    }
  } else {
    p.setPen(QPen(st.separatorFg, st.columnLineWidth));
    const qreal x = sub.rect.center().x();
    p.drawLine(QPointF(x, sub.rect.top() + st.panelPaddingV), QPointF(x, sub.rect.bottom() - st.panelPaddingV));
  }
}

void DTMenuLayout::paint(QPainter& p, const theme::MenuStyle& st, const DTMenuPaintState& state) const {
  p.setRenderHint(QPainter::Antialiasing);
  // Both panels first, rows over them: the sub-panel's shadow never dims the
  // entries beside it.
  const SubPanel* sub = subPanel(state.openEntry);
  paintPanel(p, st, _mainPanel);
  if (sub) paintSubPanel(p, st, *sub);
  for (const DTMenuElement& row : _entries) {
    row.paint(p, st, row.id() == state.pointer || row.id().entry == state.hoveredEntry);
  }
  if (!sub) return;
  for (const DTMenuElement& row : sub->rows) row.paint(p, st, row.id() == state.pointer);
}

}  // namespace qorvi::menu
