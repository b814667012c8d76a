#include "app/widgets/overlay/overlay_popup.h"

#include "animation/animation_controller.h"
#include "animation/curves.h"
#include "app/widgets/overlay/overlay_host.h"
#include "frame/frame_clock.h"


namespace qorvi::overlay {

OverlayPopupController::~OverlayPopupController() {
  if (_popup) _popup->setController(nullptr);
}

void OverlayPopupController::dismiss() {
  if (_popup) _popup->hide(false);
}

OverlayPopup::OverlayPopup(QWidget* child, PopupMenuBuilder builder, OverlayPopupOptions options, QWidget* parent)
    : MouseRegion(child, parent), _builder(std::move(builder)), _options(std::move(options)) {
  setHandlesTaps(true);
  setHitTest(HitTest::translucent);
  setCursor(Qt::PointingHandCursor);
  setController(_options.controller);
}

OverlayPopup::~OverlayPopup() {
  // Only the panel goes with the trigger: the owner's dismiss callback may
  // reach into a screen that is being torn down around it.
  setController(nullptr);
  removeEntry();
}

void OverlayPopup::setController(OverlayPopupController* controller) {
  if (_options.controller && _options.controller->_popup == this) _options.controller->_popup = nullptr;
  _options.controller = controller;
  if (controller) controller->_popup = this;
}

ArrowPopupLayer* OverlayPopup::layer() const {
  return _entry && _entry->mounted() ? qobject_cast<ArrowPopupLayer*>(_entry->widget()) : nullptr;
}

animation::AnimationController& OverlayPopup::controller() {
  if (!_controller) {
    // Made on first use: by then the trigger sits in its window.
    _controller = std::make_unique<animation::AnimationController>(frame::FrameClock::of(this), kOverlayPopupShow,
                                                                   kOverlayPopupHide);
    connect(_controller.get(), &animation::AnimationController::valueChanged, this, [this](double t) {
      if (ArrowPopupLayer* l = layer()) l->setProgress(animation::standardEasing().valueForProgress(t));
    });
  }
  return *_controller;
}

void OverlayPopup::open() {
  // An entry its host took down with it (the window's overlay went) is over.
  if (_entry && !_entry->mounted()) _entry = nullptr;
  if (_entry) return;
  OverlayHost* host = OverlayHost::rootOf(this);
  if (!host) return;
  const QPointF anchor = host->mapFromWidget(this, QPointF(width() / 2.0, height() / 2.0));
  QPointer<OverlayPopup> self = this;
  const std::function<void(bool)> hideFn = [self](bool immediately) {
    if (self) self->hide(immediately);
  };
  const QColor barrier = _options.barrierColor.value_or(QColor(Qt::transparent));
  auto builder = _builder;
  const ArrowPopupStyle style = _options.style;
  _entry = OverlayEntry::create([anchor, style, barrier, builder, hideFn](OverlayEntry&, QWidget* parent) {
    auto* layer = new ArrowPopupLayer(
        anchor, style, barrier,
        [&builder, &hideFn](QWidget* frame) { return builder ? builder(frame, hideFn) : nullptr; }, parent);
    layer->setOnOutsideGesture([hideFn] { hideFn(false); });
    return layer;
  });
  host->insert(_entry, OverlayLayer::popover);
  animation::AnimationController& c = controller();
  if (ArrowPopupLayer* l = layer()) l->setProgress(animation::standardEasing().valueForProgress(c.value()));
  c.forward([self] {
    if (self && self->_options.onShow) self->_options.onShow();
  });
}

void OverlayPopup::hide(bool immediately) {
  if (!_entry) return;
  if (immediately) {
    controller().setValue(0);
    removeEntry();
    if (_options.onDismiss) _options.onDismiss();
    return;
  }
  QPointer<OverlayPopup> self = this;
  controller().reverse([self] {
    if (!self) return;
    self->removeEntry();
    if (self->_options.onDismiss) self->_options.onDismiss();
  });
}

void OverlayPopup::removeEntry() {
  if (!_entry) return;
  const OverlayEntryPtr entry = std::move(_entry);
  _entry = nullptr;
  entry->remove();
}

}  // namespace qorvi::overlay
