// One item of a GroupTableView: a section header or a row. It has a fixed
// height, paints itself into the rectangle the list gives it and answers a
// tap; the list owns scrolling and the pointer. An item that needs a live
// widget (a spinner, the caller's empty state) hands it out through widget():
// the list places it over the item's rectangle while the item is in view.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QPainter;
class QRect;

namespace qorvi::ui {

class GroupListItem {
public:
  GroupListItem() = default;
  GroupListItem(const GroupListItem&) = delete;
  GroupListItem& operator=(const GroupListItem&) = delete;
  virtual ~GroupListItem();

  [[nodiscard]] virtual int height() const = 0;
  // `list` is the widget the item is painted on (theme, fonts).
  virtual void paint(QPainter& painter, const QRect& rect, const QWidget& list) const;
  // A tap at `pos`, in the item's own coordinates.
  virtual void tap(QPoint pos);
  // Owned by the item; parented to the list's viewport when shown.
  [[nodiscard]] virtual QWidget* widget() const { return nullptr; }
};

using GroupListItemPtr = std::shared_ptr<GroupListItem>;

// An item of a fixed height that paints and taps through callbacks.
class PaintedGroupItem final : public GroupListItem {
public:
  using Paint = std::function<void(QPainter& painter, const QRect& rect, const QWidget& list)>;
  using Tap = std::function<void(QPoint pos)>;

  PaintedGroupItem(int height, Paint paint, Tap tap = {});

  [[nodiscard]] int height() const override { return _height; }
  void paint(QPainter& painter, const QRect& rect, const QWidget& list) const override;
  void tap(QPoint pos) override;

private:
  int _height;
  Paint _paint;
  Tap _tap;
};

// An item that shows a widget of its own (owned by the item).
class WidgetGroupItem final : public GroupListItem {
public:
  WidgetGroupItem(int height, QWidget* widget);
  ~WidgetGroupItem() override;

  [[nodiscard]] int height() const override { return _height; }
  [[nodiscard]] QWidget* widget() const override { return _widget; }

private:
  int _height;
  // The list's viewport may have taken it with it already.
  QPointer<QWidget> _widget;
};

}  // namespace qorvi::ui
