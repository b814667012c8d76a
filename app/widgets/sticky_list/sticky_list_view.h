// A vertical list of painted items of varying height, some of them sticky:
// the last sticky item that reached the top edge stays pinned there until the
// next sticky item pushes it up (the day labels of a news time line). One
// scroll area paints every item; there is no widget per item. Widgets given
// as trailing widgets (a status area, a load-more footer) scroll along below
// the items.
//
// The caller sets the delegate again whenever its data changes (setDelegate);
// the next pass rebuilds the window of items, reusing their elements by index,
// and keeps the heights measured so far. A content or theme change of items
// already shown goes through invalidateItems().
#pragma once

#include "app/widgets/sticky_list/sticky_list_controller.h"
#include "app/widgets/sticky_list/sticky_list_element.h"

#include <QAbstractScrollArea>
#include <QPixmap>
#include <QPointer>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qorvi::ui {

class StickyListView final : public QAbstractScrollArea {
  Q_OBJECT

public:
  // `controller` is not taken over; none: the list makes one of its own.
  explicit StickyListView(StickyListDelegate delegate, StickyListController* controller = nullptr,
                          QWidget* parent = nullptr);
  ~StickyListView() override;

  void setDelegate(StickyListDelegate delegate);
  [[nodiscard]] const StickyListDelegate& delegate() const { return _element.delegate(); }
  // Another controller: it takes over the pinned item's index.
  void setController(StickyListController* controller);
  [[nodiscard]] StickyListController& controller() const { return *_controller; }

  // Taken over and placed below the items, as wide as the list.
  void setTrailingWidgets(std::vector<QWidget*> widgets);
  [[nodiscard]] const std::vector<QPointer<QWidget>>& trailingWidgets() const { return _trailing; }

  // The live items' content or theme changed: measured again in the next pass.
  void invalidateItems();
  void invalidateItem(int index);

  [[nodiscard]] qreal scrollOffset() const { return _offset; }
  [[nodiscard]] qreal maxScrollOffset() const { return _maxOffset; }
  void jumpTo(qreal offset);
  // Lays out now when something is pending.
  void layoutIfNeeded();
  // Passes run so far.
  [[nodiscard]] int layoutCount() const { return _layouts; }
  // Items painted to pixels so far; a scroll frame only copies the pixels of
  // the items that stayed in view.
  [[nodiscard]] int itemPaints() const { return _itemPaints; }
  // Rows warmed ahead of the window on each side while idle.
  static constexpr int kPrefetchRows = 3;

  [[nodiscard]] const StickyListElement& element() const { return _element; }
  // The item under a point of the viewport.
  [[nodiscard]] std::optional<int> indexAt(QPoint pos) const;
  [[nodiscard]] std::optional<int> hoveredIndex() const { return _hovered; }

Q_SIGNALS:
  // A left click on an item, at `local` in its own coordinates.
  void itemTapped(int index, QPointF local);
  void hoveredIndexChanged(std::optional<int> index);
  // Fires after each pass that changed the extent (load-more triggers listen).
  void extentChanged(qreal scrollExtent);

protected:
  void paintEvent(QPaintEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void scheduleLayout();
  void relayout();
  qreal trailingExtent(int width) const;
  void placeTrailing();
  void notifySticky();
  void schedulePrefetch();
  void prefetchStep();
  void setHovered(std::optional<int> index);
  const QPixmap& pixelsOf(const StickyListRenderData& item, bool pinned);

  struct Painted {
    QPixmap pixmap;
    int version = -1;
    int width = -1;
    bool hovered = false;
    bool pinned = false;
    qreal dpr = 0;
  };

  StickyListElement _element;
  QPointer<StickyListController> _controller;
  StickyListController* _ownController = nullptr;
  std::vector<QPointer<QWidget>> _trailing;

  qreal _offset = 0;
  qreal _maxOffset = 0;
  qreal _lastExtent = -1;
  bool _layoutPending = true;
  bool _layoutScheduled = false;
  bool _inLayout = false;
  bool _stickyNotifyQueued = false;
  int _layouts = 0;

  std::optional<int> _pressed;
  QPoint _pressAt;
  std::optional<int> _hovered;
  std::unordered_map<const StickyListItem*, Painted> _painted;
  int _itemPaints = 0;
  // Rows still to warm while idle, nearest the window first.
  std::vector<int> _prefetchQueue;
  bool _prefetchScheduled = false;
};

}  // namespace qorvi::ui
