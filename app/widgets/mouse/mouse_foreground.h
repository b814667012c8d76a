// A clickable area with the hand cursor whose background (under the child)
// and overlay (over the child, only while hovered or pressed) are drawn by the
// caller from the hover and press flags.
#pragma once

#include "app/widgets/mouse/mouse_region.h"

#include <QRectF>
#include <functional>

class QPainter;

namespace qorvi::ui {

class MouseForeground final : public MouseRegion {
  Q_OBJECT

public:
  using Painter = std::function<void(QPainter& painter, const QRectF& rect, bool hovered, bool pressed)>;

  MouseForeground(QWidget* child, Painter background, Painter overlay, std::function<void()> onTap,
                  QWidget* parent = nullptr);

protected:
  void hoverChanged() override { refresh(); }
  void pressChanged() override { refresh(); }
  void tap() override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  class Overlay;
  void refresh();

  Painter _background;
  Painter _overlayPainter;
  std::function<void()> _onTap;
  Overlay* _overlay;
};

}  // namespace qorvi::ui
