#include "app/widgets/overlay/popover_overlay.h"

#include "animation/animation_controller.h"
#include "app/widgets/overlay/fade_scale_effect.h"
#include "app/widgets/overlay/overlay_entry_manager.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/popover_overlay_util.h"
#include "frame/frame_clock.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace qorvi::overlay {

PopoverOverlay::PopoverOverlay(OverlayEntry& entry, QRectF target, const MenuContentBuilder& builder,
                               CloseCallback dismiss, std::chrono::milliseconds animationDuration, QWidget* parent)
    : OverlaySurface(parent), _entry(&entry), _target(target), _dismiss(std::move(dismiss)) {
  _windowWidth = parent ? parent->width() : 0;
  setOnOutsideGesture([this] { runClosingSequence(); });
  connect(&entry, &OverlayEntry::needsBuild, this, &PopoverOverlay::rebuild);
  if (builder) _content = builder(this, [self = QPointer<PopoverOverlay>(this)] {
    if (self) self->runClosingSequence();
  });
  if (_content) {
    _content->setParent(this);
    _content->installEventFilter(this);
    _content->show();
  }
  layoutContent();
  _controller = std::make_unique<animation::AnimationController>(frame::FrameClock::of(this), animationDuration);
  connect(_controller.get(), &animation::AnimationController::valueChanged, this,
          [this](double t) { applyProgress(t); });
  applyProgress(0.0);
  _controller->forward();
  takeFocusAfterFirstFrame();
}

PopoverOverlay::~PopoverOverlay() = default;

void PopoverOverlay::runClosingSequence() {
  if (_closing) return;
  _closing = true;
  QPointer<PopoverOverlay> self = this;
  _controller->reverse([self] {
    if (self && self->_entry && self->_entry->mounted() && self->_dismiss) self->_dismiss();
  });
}

bool PopoverOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _content && event->type() == QEvent::LayoutRequest) layoutContent();
  return OverlaySurface::eventFilter(watched, event);
}

void PopoverOverlay::rebuild() {
  const qreal width = parentWidget() ? parentWidget()->width() : 0;
  if (width != _windowWidth) {
    _windowWidth = width;
    runClosingSequence();
    return;
  }
  layoutContent();
}

void PopoverOverlay::layoutContent() {
  if (!_content) return;
  _content->adjustSize();
  const QSizeF overlay = parentWidget() ? QSizeF(parentWidget()->size()) : QSizeF(size());
  const QMargins insets = _content->property(kOverlayInsetsProperty).value<QMargins>();
  const QSizeF panel = QSizeF(_content->size().shrunkBy(insets));
  const PopoverPlacement placed = placePopover(_target, panel, overlay);
  _side = placed.side;
  _content->move(placed.rect.topLeft().toPoint() - QPoint(insets.left(), insets.top()));
  if (_controller) applyProgress(_controller->value());
}

void PopoverOverlay::applyProgress(double t) {
  if (!_content) return;
  const QMargins insets = _content->property(kOverlayInsetsProperty).value<QMargins>();
  const QRect panel = _content->rect().marginsRemoved(insets);
  const qreal originY = _side == PopoverPositoin::top ? panel.y() + panel.height() : panel.y();
  applyFadeScale(_content, t, growScale(t), QPointF(panel.x() + panel.width() / 2.0, originY));
}

OverlayEntryPtr showPopoverOverlay(QWidget* context, MenuContentBuilder builder, PopoverOverlayOptions options) {
  OverlayHost* host = OverlayHost::rootOf(context);
  if (!host) return nullptr;
  const QRectF target = host->rectOf(context).marginsAdded(options.targetMargin);
  const std::chrono::milliseconds duration = options.animationDuration.value_or(kPopoverDuration);
  auto weak = std::make_shared<std::weak_ptr<OverlayEntry>>();
  CloseCallback closing = [weak, onDismiss = std::move(options.onDismiss)] {
    if (onDismiss) onDismiss();
    const OverlayEntryPtr entry = weak->lock();
    if (!entry) return;
    OverlayEntryManager::instance().removeEntry(entry);
    if (PopoverOverlayUtil::currentEntry() == entry) {
      PopoverOverlayUtil::dismissPopoverOverlay();
    } else {
      entry->remove();
    }
  };
  OverlayEntryPtr entry = OverlayEntry::create(
      [target, duration, closing, builder = std::move(builder)](OverlayEntry& e, QWidget* parent) -> QWidget* {
        return new PopoverOverlay(e, target, builder, closing, duration, parent);
      });
  *weak = entry;
  OverlayEntryManager::instance().addEntry(entry);
  if (!PopoverOverlayUtil::showPopoverOverlay(context, entry)) {
    OverlayEntryManager::instance().removeEntry(entry);
    return nullptr;
  }
  return entry;
}

OverlayPopover::OverlayPopover(QWidget* child, MenuContentBuilder builder, OverlayPopoverOptions options, QWidget* parent)
    : QWidget(parent), _child(child), _builder(std::move(builder)), _options(std::move(options)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (_child) layout->addWidget(_child);
}

void OverlayPopover::open() {
  PopoverOverlayOptions popover;
  popover.animationDuration = _options.animationDuration;
  popover.onDismiss = _options.onDismiss;
  popover.targetMargin = _options.targetMargin;
  showPopoverOverlay(this, _builder, std::move(popover));
  if (_options.onShow) _options.onShow();
}

void OverlayPopover::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton;
  _pressGlobal = event->globalPosition();
  event->setAccepted(_pressed);
}

void OverlayPopover::mouseMoveEvent(QMouseEvent* event) {
  if (!_pressed) {
    event->ignore();
    return;
  }
  event->accept();
  if ((event->globalPosition() - _pressGlobal).manhattanLength() >= QApplication::startDragDistance()) {
    _pressed = false;
    if (_options.onDismiss) _options.onDismiss();
  }
}

void OverlayPopover::mouseReleaseEvent(QMouseEvent* event) {
  if (!_pressed || event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  _pressed = false;
  event->accept();
  if (rect().contains(event->position().toPoint())) open();
}

}  // namespace qorvi::overlay
