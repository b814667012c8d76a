#include "app/widgets/overlay/menu_overlay.h"

#include "animation/animation_controller.h"
#include "app/widgets/overlay/fade_scale_effect.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/popover_overlay_util.h"
#include "frame/frame_clock.h"

#include <QEvent>

namespace qorvi::overlay {

MenuOverlayContainer::MenuOverlayContainer(OverlayEntry& entry, std::chrono::milliseconds animationDuration,
                                           CloseCallback close, const MenuContentBuilder& builder, QPointF offset,
                                           QWidget* parent)
    : OverlaySurface(parent), _entry(&entry), _close(std::move(close)), _offset(offset) {
  _windowWidth = parent ? parent->width() : 0;
  setOnOutsideGesture([this] { runClosingSequence(); });
  connect(&entry, &OverlayEntry::needsBuild, this, &MenuOverlayContainer::rebuild);
  if (builder) _content = builder(this, _close);
  if (_content) {
    _content->setParent(this);
    _content->installEventFilter(this);
    placeContent();
  }
  _controller = std::make_unique<animation::AnimationController>(frame::FrameClock::of(this), animationDuration);
  connect(_controller.get(), &animation::AnimationController::valueChanged, this,
          [this](double t) { applyProgress(t); });
  applyProgress(0.0);
  _controller->forward();
  takeFocusAfterFirstFrame();
}

MenuOverlayContainer::~MenuOverlayContainer() = default;

void MenuOverlayContainer::runClosingSequence() {
  if (_closing) return;
  _closing = true;
  QPointer<MenuOverlayContainer> self = this;
  _controller->reverse([self] {
    if (self && self->_entry && self->_entry->mounted() && self->_close) self->_close();
  });
}

bool MenuOverlayContainer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _content && event->type() == QEvent::LayoutRequest) placeContent();
  return OverlaySurface::eventFilter(watched, event);
}

void MenuOverlayContainer::rebuild() {
  const qreal width = parentWidget() ? parentWidget()->width() : 0;
  if (width != _windowWidth) {
    // A narrower or wider window would leave the menu beside its anchor.
    _windowWidth = width;
    runClosingSequence();
  }
}

void MenuOverlayContainer::placeContent() {
  if (!_content) return;
  _content->adjustSize();
  _content->move(_offset.toPoint());
  _content->show();
}

void MenuOverlayContainer::applyProgress(double t) {
  if (!_content) return;
  applyFadeScale(_content, t, growScale(t), QPointF(_content->width() / 2.0, 0.0));
}

OverlayEntryPtr MenuOverLayUtil::show(QWidget* context, MenuContentBuilder builder, QPointF offset,
                                      MenuOverlayOptions options) {
  const std::chrono::milliseconds duration = options.animationDuration.value_or(kMenuOverlayDuration);
  auto weak = std::make_shared<std::weak_ptr<OverlayEntry>>();
  CloseCallback close = [weak] {
    const OverlayEntryPtr entry = weak->lock();
    if (!entry) return;
    if (PopoverOverlayUtil::currentEntry() == entry) {
      PopoverOverlayUtil::dismissPopoverOverlay();
    } else {
      entry->remove();
    }
  };
  OverlayEntryPtr entry = OverlayEntry::create(
      [duration, close, builder = std::move(builder), offset](OverlayEntry& e, QWidget* parent) -> QWidget* {
        return new MenuOverlayContainer(e, duration, close, builder, offset, parent);
      });
  *weak = entry;
  std::function<void()> onOverLayDismiss = std::move(options.onOverLayDismiss);
  const bool shown = PopoverOverlayUtil::showPopoverOverlay(context, entry, [onOverLayDismiss] {
    if (onOverLayDismiss) onOverLayDismiss();
  });
  if (!shown) return nullptr;
  if (options.onOverLayShow) options.onOverLayShow();
  return entry;
}

void MenuOverLayUtil::dismiss(const OverlayEntryPtr& entry, const std::function<void()>& onOverLayDismiss) {
  if (!entry || !entry->mounted()) return;
  entry->remove();
  if (onOverLayDismiss) onOverLayDismiss();
}

}  // namespace qorvi::overlay
