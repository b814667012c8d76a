#include "app/widgets/mouse/mouse_foreground.h"

#include "app_theme/app_theme.h"

#include <QPainter>

namespace qorvi::ui {

class MouseForeground::Overlay final : public QWidget {
public:
  explicit Overlay(MouseForeground* owner) : QWidget(owner), _owner(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    if (!_owner->_overlayPainter) return;
    QPainter p(this);
    _owner->_overlayPainter(p, QRectF(rect()), _owner->isHovered(), _owner->isPressed());
  }

private:
  MouseForeground* _owner;
};

MouseForeground::MouseForeground(QWidget* child, Painter background, Painter overlay, std::function<void()> onTap,
                                 QWidget* parent)
    : MouseRegion(child, parent),
      _background(std::move(background)),
      _overlayPainter(std::move(overlay)),
      _onTap(std::move(onTap)),
      _overlay(new Overlay(this)) {
  setHandlesTaps(true);
  setHitTest(HitTest::translucent);
  setClaimsSecondary(true);
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
  refresh();
}

void MouseForeground::tap() {
  if (_onTap) _onTap();
}

void MouseForeground::paintEvent(QPaintEvent*) {
  if (!_background) return;
  QPainter p(this);
  _background(p, QRectF(rect()), isHovered(), isPressed());
}

void MouseForeground::resizeEvent(QResizeEvent* event) {
  MouseRegion::resizeEvent(event);
  _overlay->setGeometry(rect());
}

void MouseForeground::refresh() {
  // Both layers follow the flags on every change.
  update();
  const bool show = isHovered() || isPressed();
  _overlay->setVisible(show);
  if (show) {
    _overlay->raise();
    _overlay->update();
  }
}

}  // namespace qorvi::ui
