// The pointer gestures of a card frame: a press and release without movement
// is a tap; moving beyond a small slop starts a pan, measured from the press.
// The title bar's drag area and the resize handles are such regions; both
// take the pointer themselves, so nothing below them sees it.
#pragma once

#include <QPointF>
#include <QWidget>

namespace qorvi::ccview {

class CCViewContainer;

class CCPanRegion : public QWidget {
  Q_OBJECT

public:
  // A mouse that moves this far from the press starts a pan.
  static constexpr qreal kPanSlop = 2;

  [[nodiscard]] bool isPanning() const { return _panning; }

protected:
  explicit CCPanRegion(QWidget* parent);

  virtual void onTap() = 0;
  virtual void onPanStart(QPointF globalPress) = 0;
  virtual void onPanUpdate(QPointF global) = 0;
  virtual void onPanEnd() = 0;

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void finish();

  QPointF _pressGlobal;
  bool _pressed = false;
  bool _panning = false;
};

// The drag area around a card's title bar: the grab cursor; a tap brings the
// card to the front, a pan moves it.
class CCViewDrag final : public CCPanRegion {
  Q_OBJECT

public:
  CCViewDrag(CCViewContainer& frame, QWidget* parent);

  // Takes `child` (the title bar) to fill the area.
  void setChild(QWidget* child);
  [[nodiscard]] QWidget* child() const { return _child; }

protected:
  void onTap() override;
  void onPanStart(QPointF globalPress) override;
  void onPanUpdate(QPointF global) override;
  void onPanEnd() override;

private:
  CCViewContainer& _frame;
  QWidget* _child = nullptr;
};

}  // namespace qorvi::ccview
