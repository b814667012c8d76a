#include "app/widgets/mouse/mouse_foreground_container.h"

#include "app/core/utils/throttle.h"
#include "app_theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace qorvi::ui {

class MouseForegroundContainer::Overlay final : public QWidget {
public:
  explicit Overlay(MouseForegroundContainer* owner) : QWidget(owner), _owner(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const QColor color = _owner->currentForeground();
    if (!color.isValid()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(rect()), _owner->_options.radius, _owner->_options.radius);
  }

private:
  MouseForegroundContainer* _owner;
};

MouseForegroundContainer::MouseForegroundContainer(QWidget* child, Options options, QWidget* parent)
    : MouseRegion(child, parent), _options(std::move(options)), _overlay(new Overlay(this)) {
  // The whole area takes the pointer, also where the child leaves it empty.
  setHitTest(HitTest::translucent);
  apply();
}

QColor MouseForegroundContainer::createForeground(bool hovered, bool pressed, bool followTheme,
                                                  const QColor& overlayColor, bool lightTheme) {
  if (!hovered && !pressed) return {};
  QColor base;
  if (followTheme) {
    base = overlayColor.isValid() ? overlayColor : QColor(lightTheme ? Qt::black : Qt::white);
  } else {
    base = QColor(pressed ? Qt::black : Qt::white);
  }
  if (pressed) {
    base.setAlphaF(followTheme ? 0.05f : 0.1f);
  } else {
    base.setAlphaF(followTheme ? 0.03f : 0.15f);
  }
  return base;
}

void MouseForegroundContainer::setEnabledState(bool enabled) {
  _options.enabled = enabled;
  apply();
}

void MouseForegroundContainer::setOnTap(std::function<void()> onTap) {
  _options.onTap = std::move(onTap);
  apply();
}

MouseForegroundContainer* MouseForegroundContainer::throttle(clock::Clock& clock) {
  if (_options.onTap) {
    _options.onTap = core::Throttle::wrap(std::move(_options.onTap), core::Throttle::kTapInterval, clock);
  }
  return this;
}

QColor MouseForegroundContainer::currentForeground() const {
  if (!_options.enabled) return {};
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  return createForeground(isHovered(), isPressed(), _options.followTheme, _options.overlayColor.resolve(theme),
                          theme.isLight());
}

QRectF MouseForegroundContainer::overlayRect() const {
  const qreal w = std::isinf(_options.width) ? width() : _options.width;
  const qreal h = std::isinf(_options.height) ? height() : _options.height;
  return QRectF((width() - w) / 2.0, (height() - h) / 2.0, w, h);
}

QSize MouseForegroundContainer::sizeHint() const {
  // The box is centred over the child; the area holds both.
  QSize hint = MouseRegion::sizeHint();
  if (!std::isinf(_options.width)) hint.setWidth(std::max(hint.width(), int(std::ceil(_options.width))));
  if (!std::isinf(_options.height)) hint.setHeight(std::max(hint.height(), int(std::ceil(_options.height))));
  return hint;
}

void MouseForegroundContainer::tap() {
  if (_options.enabled && _options.onTap) _options.onTap();
}

void MouseForegroundContainer::resizeEvent(QResizeEvent* event) {
  MouseRegion::resizeEvent(event);
  _overlay->setGeometry(overlayRect().toAlignedRect());
}

void MouseForegroundContainer::apply() {
  setHandlesTaps(_options.enabled);
  setClaimsSecondary(_options.enabled);
  if (_options.enabled) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
  _overlay->setGeometry(overlayRect().toAlignedRect());
  updateGeometry();
  refresh();
}

void MouseForegroundContainer::refresh() {
  const bool show = currentForeground().isValid();
  _overlay->setVisible(show);
  if (show) {
    _overlay->raise();
    _overlay->update();
  }
}

}  // namespace qorvi::ui
