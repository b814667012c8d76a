// A painted list whose rows the user drags to a new place. One column of rows
// with variable extents; the list owns scrolling, the pointer and the drag,
// and rows are painted by the owner's painter.
//
// While a row is dragged, a proxy of it (painted once into a pixmap and
// decorated by proxyDecorator) follows the pointer in the window's overlay
// popover layer, the other rows slide aside (250 ms, ease in-out) to open a
// gap where it would land, the list scrolls by itself while the proxy hangs
// past an edge, and on release the proxy glides into the gap (250 ms, ease
// out) before the list reports the move.
//
// A drag starts from a row's drag-start parts (see DragStart): at once on a
// press of an immediate part (a drag handle), after a 500 ms press of a delayed
// part (a whole tile).
//
// onReorder(oldIndex, newIndex) counts the dragged row as still in its old
// place: moving the first of four rows to the bottom reports (0, 4).
#pragma once

#include "animation/animation_controller.h"
#include "clock/clock.h"

#include <QAbstractScrollArea>
#include <QPixmap>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qorvi::overlay {
class OverlayEntry;
}

namespace qorvi::ui {

enum class DragStart { none, immediate, delayed };

// What a pointer hits: a row and the drag-start part under it.
struct ReorderableHit {
  int row = -1;
  DragStart part = DragStart::none;
};

class QorvSliverReorderableList final : public QAbstractScrollArea {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kDelay{500};
  static constexpr std::chrono::milliseconds kGapDuration{250};
  static constexpr std::chrono::milliseconds kProxyDuration{250};
  static constexpr std::chrono::milliseconds kAutoScrollStep{14};
  // Pointer travel that cancels a delayed start before it fires.
  static constexpr qreal kTouchSlop = 18;

  struct Config {
    int itemCount = 0;
    std::function<qreal(int index)> itemExtent;
    // Paints row `index` into `rect` (list coordinates of the row).
    std::function<void(QPainter& painter, const QRectF& rect, int index)> paintItem;
    // The drag-start part at `local` (row coordinates) of row `index`; by
    // default the whole row is a delayed listener.
    std::function<DragStart(int index, QPointF local, QSizeF size)> dragStartAt;
    std::function<void()> onReorderStart;
    std::function<void(int dragIndex, int insertIndex)> onReorderMove;
    std::function<void(int oldIndex, int newIndex)> onReorder;
    // Paints the proxy: `child` is the row's picture; `animation` runs 0 → 1
    // while the drag starts and back to 0 while it drops.
    std::function<void(QPainter& painter, const QRectF& rect, const QPixmap& child, int index, double animation)>
        proxyDecorator;
    // Rows from the bottom up (the axis direction is up).
    bool reverse = false;
  };

  explicit QorvSliverReorderableList(Config config, clock::Clock& clock = clock::defaultClock(),
                                     QWidget* parent = nullptr);
  ~QorvSliverReorderableList() override;

  // A different count ends any drag without onReorder.
  void setItemCount(int itemCount);
  [[nodiscard]] int itemCount() const { return _config.itemCount; }
  [[nodiscard]] bool isReverse() const { return _config.reverse; }

  [[nodiscard]] int offset() const;
  [[nodiscard]] int maxOffset() const;
  void setOffset(int offset);

  // The row and part at a viewport point.
  [[nodiscard]] ReorderableHit hitTest(QPointF viewportPoint) const;
  // Where row `index` is painted now (viewport coordinates, gap offset included).
  [[nodiscard]] QRectF itemRect(int index) const;
  // The rows in view.
  [[nodiscard]] std::pair<int, int> visibleRange() const;

  // Arms a drag of `index` for a pointer pressed at `globalPos`: it starts at
  // once or after kDelay. A row out of view is logged and nothing is armed.
  bool startItemDragReorder(int index, QPointF globalPos, DragStart kind);

  [[nodiscard]] bool isDragging() const { return bool(_drag); }
  [[nodiscard]] std::optional<int> dragIndex() const { return _dragIndex; }
  [[nodiscard]] int insertIndex() const { return _insertIndex; }
  [[nodiscard]] bool isAutoScrolling() const { return _autoScrolling; }
  // The proxy's entry in the overlay, while a drag shows one.
  [[nodiscard]] std::shared_ptr<overlay::OverlayEntry> proxyEntry() const;
  // Rows visited by the last insert-index search (benches).
  [[nodiscard]] int lastVisitCount() const { return _visited; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  struct Gap {
    qreal start = 0;
    qreal target = 0;
    qint64 startMs = -1;  // running animation's start; -1 when none
  };
  struct DragInfo;

  void measure();
  [[nodiscard]] qreal contentExtent() const;
  [[nodiscard]] qreal naturalStart(int index) const;  // along the axis, content coordinates
  [[nodiscard]] qreal itemExtentOf(int index) const;
  [[nodiscard]] qreal toViewport(qreal contentStart, qreal extent) const;
  [[nodiscard]] qreal currentOffsetOf(int index) const;
  [[nodiscard]] bool isRegistered(int index) const;

  void dragStart(QPointF globalPos);
  void dragUpdate(QPointF globalPos);
  void dragEnd();
  void dropCompleted();
  void dragReset();
  void updateItemGap(int index, int gapIndex, bool animate);
  void dragUpdateItems();
  void autoScrollIfNecessary();
  void updateProxy();
  void tickGaps();
  [[nodiscard]] QRectF proxyRectGlobal() const;

  Config _config;
  clock::Clock& _clock;
  std::vector<qreal> _ends;  // prefix sums of extents
  std::unordered_map<int, Gap> _gaps;  // rows whose offset is not zero
  std::optional<int> _dragIndex;
  int _insertIndex = 0;
  int _lastReportedInsertIndex = -1;
  std::unique_ptr<DragInfo> _drag;
  std::optional<QPointF> _finalDropPosition;  // global
  bool _autoScrolling = false;
  clock::Timer _armTimer;
  clock::Timer _autoScrollTimer;
  clock::Timer _gapTimer;
  std::optional<QPointF> _armedPress;  // global, while a delayed start waits
  DragStart _armedKind = DragStart::none;
  int _visited = 0;
};

}  // namespace qorvi::ui
