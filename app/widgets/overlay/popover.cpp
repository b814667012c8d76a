#include "app/widgets/overlay/popover.h"

#include "animation/animation_controller.h"
#include "animation/curves.h"
#include "app/widgets/overlay/arrow_popup_layer.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "frame/frame_clock.h"

#include <QPointer>

namespace qorvi::overlay {

namespace {

// The bubble grows a little as it fades in.
constexpr qreal kStartScale = 0.9;

}  // namespace

Popover::Popover(QWidget* child, BodyBuilder body, PopoverOptions options, QWidget* parent)
    : MouseRegion(child, parent), _body(std::move(body)), _options(std::move(options)) {
  setHandlesTaps(true);
  setHitTest(HitTest::translucent);
  setPopoverEnabled(_options.enabled);
}

Popover::~Popover() {
  if (_entry) _entry->remove();
}

void Popover::setPopoverEnabled(bool enabled) {
  _options.enabled = enabled;
  setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
  setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool Popover::isOpen() const { return _entry && _entry->mounted(); }

ArrowPopupLayer* Popover::layer() const {
  return isOpen() ? qobject_cast<ArrowPopupLayer*>(_entry->widget()) : nullptr;
}

animation::AnimationController& Popover::controller() {
  if (!_controller) {
    _controller = std::make_unique<animation::AnimationController>(
        frame::FrameClock::of(this), _options.transitionDuration.value_or(kPopoverTransition));
    connect(_controller.get(), &animation::AnimationController::valueChanged, this,
            [this](double t) { applyProgress(t); });
  }
  return *_controller;
}

void Popover::applyProgress(double t) {
  if (ArrowPopupLayer* l = layer()) {
    const qreal eased = animation::easeOut().valueForProgress(t);
    l->setProgress(eased, kStartScale + (1.0 - kStartScale) * eased);
  }
}

void Popover::open() {
  if (!_options.enabled || isOpen()) return;
  OverlayHost* host = OverlayHost::rootOf(this);
  if (!host) return;
  const QPointF anchor = host->mapFromWidget(this, QPointF(width() / 2.0, height()));
  ArrowPopupStyle style;
  style.backgroundColor = _options.backgroundColor;
  painting::BoxDecoration decoration;
  decoration.shadows = _options.shadows;
  style.decoration = decoration;
  style.radius = _options.radius;
  style.arrowSize = theme::AppTheme::of(this).styles().popover.arrowSize;
  style.verticalMargin = 0;
  QPointer<Popover> self = this;
  const QMargins padding = _options.contentPadding;
  _entry = OverlayEntry::create([anchor, style, barrier = _options.barrierColor, body = _body, padding,
                                 self](OverlayEntry&, QWidget* parent) {
    auto* layer = new ArrowPopupLayer(
        anchor, style, barrier,
        [&body, padding](QWidget* frame) -> QWidget* {
          QWidget* content = body ? body(frame) : nullptr;
          if (content && !padding.isNull()) content->setContentsMargins(padding);
          return content;
        },
        parent);
    layer->setOnOutsideGesture([self] {
      if (self) self->close();
    });
    return layer;
  });
  host->insert(_entry, OverlayLayer::popover);
  animation::AnimationController& c = controller();
  c.setValue(0);
  applyProgress(0);
  c.forward();
}

void Popover::close(bool immediately) {
  if (!_entry) return;
  if (immediately) {
    controller().setValue(0);
    const OverlayEntryPtr entry = std::move(_entry);
    _entry = nullptr;
    entry->remove();
    return;
  }
  QPointer<Popover> self = this;
  controller().reverse([self] {
    if (self) self->close(true);
  });
}

}  // namespace qorvi::overlay
