// A vertical list of itemCount items built lazily by index that can jump to
// any index, however far, without building the items in between, and that
// reports which items are in view and where.
//
// The target item is the centre of the content: offset 0 puts its top edge at
// `alignment` × the viewport's height; the items before it grow upwards from
// there and the items after it downwards, so the scroll range runs negative.
// Only the items in view and within two viewport heights beyond each edge are
// built. Extents of items never built are estimated from those measured.
#pragma once

#include "app/widgets/positioned_list/item_position.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

namespace qorvi::ui {

class ScrollablePositionedList;

// Jumps a positioned list to an index. Attached to one list at a time.
class ItemScrollController final : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;

  [[nodiscard]] bool isAttached() const { return _list != nullptr; }
  // Shows item `index` with its top edge at half the viewport's height; an
  // index past the end means the last item, a negative one the first. On a
  // detached controller this is logged and changes nothing.
  void jumpTo(int index);

private:
  friend class ScrollablePositionedList;
  QPointer<ScrollablePositionedList> _list;
};

class ScrollablePositionedList final : public QAbstractScrollArea {
  Q_OBJECT

public:
  using ItemBuilder = std::function<QWidget*(int index)>;

  ScrollablePositionedList(int itemCount, ItemBuilder itemBuilder, ItemScrollController* itemScrollController,
                           ItemPositionsNotifier* itemPositionsListener, QWidget* parent = nullptr);
  ~ScrollablePositionedList() override;

  [[nodiscard]] int itemCount() const { return _count; }
  // Rebuild with another count: the target is kept within the items.
  void setItemCount(int itemCount);
  // Another controller takes this list; the previous one is detached.
  void setItemScrollController(ItemScrollController* controller);

  [[nodiscard]] int targetIndex() const { return _target; }
  [[nodiscard]] double alignment() const { return _alignment; }
  [[nodiscard]] int offset() const;
  [[nodiscard]] int minOffset() const;
  [[nodiscard]] int maxOffset() const;
  void scrollTo(int offset);

  // The page-state key under which the first visible item is saved; by default
  // made from the list's place in its page.
  void setPageStorageKey(QString key) { _storageKey = std::move(key); }

  [[nodiscard]] QWidget* builtItem(int index) const;
  [[nodiscard]] std::size_t builtCount() const { return _built.size(); }
  [[nodiscard]] int buildCalls() const { return _buildCalls; }
  // Lays out now (tests, benches).
  void layoutItems();

  static constexpr int kMaxLayoutAttempts = 10;

protected:
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  friend class ItemScrollController;
  struct Item {
    QPointer<QWidget> widget;
    qreal extent = 0;
  };
  struct Laid {
    int index;
    qreal y;
    qreal extent;
  };

  void jumpToIndex(int index);
  qreal extentOf(int index, int width);
  [[nodiscard]] qreal averageExtent() const;
  bool layoutOnce();
  void dropOutside(int first, int last);
  void schedulePositionUpdate();
  void reportPositions();
  void updatePositions(const std::vector<ItemPosition>& all);
  void restore();
  [[nodiscard]] QString storageKey() const;

  int _count;
  ItemBuilder _builder;
  QPointer<ItemScrollController> _controller;
  QPointer<ItemPositionsNotifier> _listener;
  int _target = 0;
  double _alignment = 0;
  std::map<int, Item> _built;
  std::vector<Laid> _laid;
  int _anchorIndex = 0;
  qreal _anchorY = 0;  // the anchor item's top, target's top = 0
  qreal _measuredSum = 0;
  int _measuredCount = 0;
  int _buildCalls = 0;
  bool _inLayout = false;
  bool _updateScheduled = false;
  bool _restored = false;
  bool _everLaid = false;
  QString _storageKey;
};

}  // namespace qorvi::ui
