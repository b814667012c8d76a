// The common ground of the hover and press wrappers: a widget that holds one
// child filling it and keeps hover and press flags from the pointer.
//
// Taps follow the desktop rules: a primary press and release inside the widget
// is a tap; a release outside, a drag beyond the slop or the widget hiding
// cancels it. Left-button events are taken (accepted) only when the wrapper
// handles taps, so enclosing widgets do not treat the same click as theirs;
// otherwise they travel on to the parent.
#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>

namespace qorvi::ui {

class MouseRegion : public QWidget {
  Q_OBJECT

public:
  // Where the region takes presses when it handles taps: only over its child
  // widgets (deferToChild), or anywhere in its rectangle.
  enum class HitTest { deferToChild, opaque, translucent };

  // A drag farther than this from the press point is no tap.
  static constexpr qreal kTapSlop = 18.0;

  [[nodiscard]] QWidget* child() const { return _child; }
  // Replaces the child (the old one is deleted).
  void setChild(QWidget* child);

  [[nodiscard]] bool isHovered() const { return _hovered; }
  [[nodiscard]] bool isPressed() const { return _pressed; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  explicit MouseRegion(QWidget* child, QWidget* parent = nullptr);

  void setHandlesTaps(bool on) { _handlesTaps = on; }
  [[nodiscard]] bool handlesTaps() const { return _handlesTaps; }
  void setHitTest(HitTest hitTest) { _hitTest = hitTest; }
  // Right-button presses and context-menu requests stop here.
  void setClaimsSecondary(bool on) { _claimsSecondary = on; }

  // Hooks; the flags are already updated when they run.
  virtual void hoverChanged() {}
  virtual void pressChanged() {}
  virtual void tapDown(QPointF /*local*/) {}
  virtual void tap() {}
  virtual void tapCancel() {}
  // A second press in the toolkit's double-click interval.
  virtual void doubleTapDown() {}
  virtual void secondaryTapDown(QPointF /*local*/) {}
  virtual void secondaryTap() {}

  // Sets the flags without the pointer (a component that clears its hover
  // look after a click); runs the hooks on a change.
  void setHovered(bool hovered);
  void setPressed(bool pressed);

  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  [[nodiscard]] bool takesPressAt(QPointF local) const;
  void press(QMouseEvent* event, bool second);

  QPointer<QWidget> _child;
  bool _hovered = false;
  bool _pressed = false;
  bool _handlesTaps = false;
  bool _claimsSecondary = false;
  bool _secondaryDown = false;
  HitTest _hitTest = HitTest::deferToChild;
  QPointF _pressPos;
};

}  // namespace qorvi::ui
