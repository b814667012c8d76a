// The geometry of an open desktop context menu: where the main panel, its
// entries and each entry's sub-panel go in the menu box, the rows as painted
// elements, the hit test of a point, and the painting of the whole. Built
// once per opening from the configuration and the menu style's sizes; the
// panel that owns it keeps the pointer, hover and taps.
#pragma once

#include "app/widgets/menu/dt_menu_config.h"
#include "app/widgets/menu/dt_menu_element.h"

#include <QRectF>
#include <vector>

class QPainter;

namespace qorvi::theme {
struct MenuStyle;
}

namespace qorvi::menu {

// How far each panel's rows are scrolled (a panel taller than the window
// scrolls; the owner keeps the offsets, see DTMenuLayout::scrollRange).
struct DTMenuScroll {
  qreal main = 0;
  qreal sub = 0;
};

// What the painting depends on besides the geometry.
struct DTMenuPaintState {
  // The entry that stays highlighted (its sub-panel may be open); -1: none.
  int hoveredEntry = -1;
  // The entry whose sub-panel shows; -1: none.
  int openEntry = -1;
  // What the pointer is on.
  DTMenuHit pointer;
  DTMenuScroll scroll;
};

// Placing the panels: the main panel where the directions put it, kept in
// the window; each sub-panel beside it on the side the menu opens to, else on
// the other side. Where neither side has room the main panel shifts to make
// it; where the window is too narrow for both side by side, the sub-panel
// takes the room of the wider side, in as many of its columns as fit (its
// titles shortened), so the two never overlap. A panel taller than the
// window is as tall as the window and its rows scroll.
class DTMenuLayout final {
public:
  DTMenuLayout(const DTMenuConfig& config, const theme::MenuStyle& style, qreal devicePixelRatio = 1.0);

  // The menu box: the menu width by the max display height.
  [[nodiscard]] QSizeF size() const { return _size; }
  [[nodiscard]] int entryCount() const { return static_cast<int>(_entries.size()); }
  [[nodiscard]] const QRectF& mainPanelRect() const { return _mainPanel; }
  // Null outside the entries. Rows are where they lie unscrolled.
  [[nodiscard]] QRectF entryRect(int index) const;
  // The sub-panel of entry `index`, open or not; null without sub-entries.
  [[nodiscard]] QRectF subPanelRect(int index) const;
  [[nodiscard]] QRectF subEntryRect(int index, int subIndex) const;
  [[nodiscard]] bool hasSubPanel(int index) const { return !subPanelRect(index).isNull(); }
  // How far the main panel's rows, or the sub-panel's of `index`, scroll:
  // 0 for a panel that shows all of them.
  [[nodiscard]] qreal mainScrollRange() const { return _mainScrollRange; }
  [[nodiscard]] qreal subScrollRange(int index) const;

  // What is at `point` while the sub-panel of `openEntry` (-1: none) shows,
  // its panels scrolled by `scroll`.
  [[nodiscard]] DTMenuHit hitTest(QPointF point, int openEntry, DTMenuScroll scroll = {}) const;

  void paint(QPainter& painter, const theme::MenuStyle& style, const DTMenuPaintState& state) const;

private:
  struct SubPanel {
    QRectF rect;
    int columns = 1;
    std::vector<DTMenuElement> rows;
    // The middles of the dividers of a one-column panel.
    std::vector<qreal> separators;
    qreal scrollRange = 0;
  };

  // Moves the main panel, within the window, so the widest sub-panel fits
  // beside it when it does not where it is.
  void makeRoomBeside(const DTMenuConfig& config);
  [[nodiscard]] SubPanel layoutSubPanel(const DTMenuConfig& config, const theme::MenuStyle& style, int index) const;
  [[nodiscard]] const SubPanel* subPanel(int index) const;
  [[nodiscard]] DTMenuHit mainPanelHit(QPointF point, qreal scroll) const;
  [[nodiscard]] DTMenuHit subPanelHit(QPointF point, int openEntry, qreal scroll) const;
  void paintPanel(QPainter& painter, const theme::MenuStyle& style, const QRectF& rect) const;
  // The panel with its dividers (scrolled with the rows) or column line; the
  // rows come after.
  void paintSubPanel(QPainter& painter, const theme::MenuStyle& style, const SubPanel& panel, qreal scroll) const;

  QSizeF _size;
  // The part of the box the panels are kept in.
  QRectF _area;
  QRectF _mainPanel;
  qreal _mainScrollRange = 0;
  qreal _firstEntryTop = 0;
  qreal _itemHeight = 0;
  std::vector<DTMenuElement> _entries;
  std::vector<SubPanel> _subPanels;
};

}  // namespace qorvi::menu
