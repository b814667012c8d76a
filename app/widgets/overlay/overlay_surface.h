// The surface of an overlay layer: it covers its host and takes every pointer
// event in its area, so nothing under it is reached while the layer is open.
// A primary tap, or the start of a primary drag, on it (or on a part of its
// content that no control takes) is an outside gesture; the wheel is not.
// Optionally it paints a barrier colour and takes the keyboard focus after
// its first frame, handing it back to the widget that had it when it goes;
// while it holds the keyboard, an Escape its content leaves is an outside
// gesture too.
#pragma once

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi::overlay {

class OverlaySurface : public QWidget {
  Q_OBJECT

public:
  explicit OverlaySurface(QWidget* parent = nullptr);
  ~OverlaySurface() override;

  void setOnOutsideGesture(std::function<void()> callback) { _onOutside = std::move(callback); }
  // Invalid or transparent: nothing painted.
  void setBarrierColor(const QColor& color);
  [[nodiscard]] const QColor& barrierColor() const { return _barrier; }
  // Takes the keyboard focus after the first frame; of the keys only Escape
  // is the surface's own.
  void takeFocusAfterFirstFrame();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void outside();

  std::function<void()> _onOutside;
  QColor _barrier;
  QPointer<QWidget> _previousFocus;
  bool _tracking = false;
  QPointF _pressGlobal;
};

}  // namespace qorvi::overlay
