// The desktop context menu itself: one painted panel holding the main panel
// of entries and, while the pointer is on an entry with sub-entries (or in
// its sub-panel), the sub-panel beside it in one or several columns. The
// rows are elements of a DTMenuLayout; this widget owns the pointer, the
// hover state and the taps. A press on a part that is not a row passes on
// to the menu layer, which closes.
#pragma once

#include "app/widgets/menu/dt_menu_config.h"
#include "app/widgets/menu/dt_menu_layout.h"
#include "state/watch.h"

#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::menu {

class DTMenuDialog final : public QWidget {
  Q_OBJECT

public:
  DTMenuDialog(DTMenuConfig config, std::function<void()> close, QWidget* parent = nullptr);
  ~DTMenuDialog() override;

  [[nodiscard]] const DTMenuConfig& config() const { return _config; }
  [[nodiscard]] const DTMenuLayout& layout() const { return _layout; }
  // The entry whose sub-panel may show; -1 for none.
  [[nodiscard]] int hoveredIndex() const { return _hoveredIndex; }
  [[nodiscard]] bool subPanelShown() const { return _openEntry >= 0; }
  // What is at `point` (this widget's coordinates) as the menu shows now.
  [[nodiscard]] DTMenuHit hitTest(QPointF point) const { return _layout.hitTest(point, _openEntry, _scroll); }

  // Geometry in this widget's coordinates, rows where they show now.
  [[nodiscard]] QRectF mainPanelRect() const { return _layout.mainPanelRect(); }
  [[nodiscard]] QRectF entryRect(int index) const { return _layout.entryRect(index).translated(0, -_scroll.main); }
  // The sub-panel of entry `index`, shown or not.
  [[nodiscard]] QRectF subPanelRect(int index) const { return _layout.subPanelRect(index); }
  [[nodiscard]] QRectF subEntryRect(int index, int subIndex) const {
    return _layout.subEntryRect(index, subIndex).translated(0, index == _openEntry ? -_scroll.sub : 0);
  }
  [[nodiscard]] const DTMenuScroll& scroll() const { return _scroll; }

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Scrolls the panel under the pointer when it is taller than the window.
  void wheelEvent(QWheelEvent* event) override;

private:
  // The pointer moved to `point`, or left the menu (none).
  void pointerAt(std::optional<QPointF> point);
  // Panel hover changes and the sub-panel follow after the current frame,
  // so moving from an entry into its sub-panel never closes it in between.
  void scheduleRebuild();
  void rebuild();
  void press(QMouseEvent* event);
  void tap(const DTMenuHit& row);
  void tapEntry(int index);
  void tapSubEntry(int index, int subIndex);

  DTMenuConfig _config;
  std::function<void()> _close;
  DTMenuLayout _layout;
  state::WatchHandle _themeWatch;

  std::optional<QPointF> _pointerPos;
  DTMenuHit _pointer;
  // The row a press started on, until it is released or dragged off.
  DTMenuHit _pressed;
  QPointF _pressPos;

  int _hoveredIndex = -1;
  int _openEntry = -1;
  DTMenuScroll _scroll;
  bool _mainHovered = false;
  bool _subHovered = false;
  bool _rebuildScheduled = false;
};

}  // namespace qorvi::menu
