// A panel floating over the workspace area that the user can drag anywhere on
// it. It measures its panel after the first frame and keeps it inside the
// window: 0 ≤ x ≤ W − width − 60, 0 ≤ y ≤ H − height − 104 (lower bounds
// first, so a window too small for the panel lets the upper bounds win). A
// new start position re-places it; the same one keeps where it was dragged.
#pragma once

#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QWidget>
#include <optional>

namespace qorvi::module::custom {

class FloatingView final : public QWidget {
  Q_OBJECT

public:
  static constexpr double kRightReserve = 60;
  static constexpr double kBottomReserve = 40 + 32 + 32;

  // `child` becomes the panel; the view places itself in its parent.
  FloatingView(QWidget* child, QPointF startPosition, QWidget* parent);

  // The panel's clamped offset for the window's current size.
  [[nodiscard]] QPointF overflow(QPointF offset) const;
  // didUpdateWidget: only a different start position moves the panel.
  void setStartPosition(QPointF startPosition);
  [[nodiscard]] QPointF startPosition() const { return _start; }
  [[nodiscard]] QPointF position() const { return _position; }
  [[nodiscard]] QSizeF measured() const { return _measured; }
  [[nodiscard]] QWidget* child() const { return _child; }
  // Moves by a pointer's movement, then clamps (a drag step).
  void dragBy(QPointF delta);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void measure();
  void place();
  void watch(QObject* object);
  bool handlePointer(QEvent* event);

  QPointer<QWidget> _child;
  QPointF _start;
  QPointF _position;
  QSizeF _measured;
  std::optional<QPointF> _pressGlobal;
  QPointF _lastGlobal;
  bool _dragging = false;
};

}  // namespace qorvi::module::custom
