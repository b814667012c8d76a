#include "app/widgets/overlay/popover_overlay.h"

#include "animation/animation_controller.h"
#include "app/widgets/overlay/fade_scale_effect.h"
#include "app/widgets/overlay/overlay_entry_manager.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/popover_overlay_util.h"

#include <QApplication>
#include <QMouseEvent>

namespace qorvi::overlay {

PopoverOverlay::PopoverOverlay(OverlayEntry& entry, QRectF target, const MenuContentBuilder& builder,
                               CloseCallback dismiss, std::chrono::milliseconds animationDuration, QWidget* parent)
    : AnimatedOverlaySurface(entry, std::move(dismiss), parent), _target(target) {
  const CloseCallback closeFromContent = [self = QPointer<PopoverOverlay>(this)] {
    if (self) self->runClosingSequence();
  };
  open(builder ? builder(this, closeFromContent) : nullptr, animationDuration);
}

void PopoverOverlay::layoutContent() {
  QWidget* shown = content();
  if (!shown) return;
  shown->adjustSize();
  const QSizeF overlay = parentWidget() ? QSizeF(parentWidget()->size()) : QSizeF(size());
  const QMargins insets = shown->property(kOverlayInsetsProperty).value<QMargins>();
  const QSizeF panel = QSizeF(shown->size().shrunkBy(insets));
  const PopoverPlacement placed = placePopover(_target, panel, overlay);
  _side = placed.side;
  shown->move(placed.rect.topLeft().toPoint() - QPoint(insets.left(), insets.top()));
  if (opened()) applyProgress(controller().value());
}

void PopoverOverlay::applyProgress(double t) {
  QWidget* shown = content();
  if (!shown) return;
  const QMargins insets = shown->property(kOverlayInsetsProperty).value<QMargins>();
  const QRect panel = shown->rect().marginsRemoved(insets);
  const qreal originY = _side == PopoverPositoin::top ? panel.y() + panel.height() : panel.y();
  applyFadeScale(shown, t, growScale(t), QPointF(panel.x() + panel.width() / 2.0, originY));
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
    : MouseRegion(child, parent), _builder(std::move(builder)), _options(std::move(options)) {
  setHandlesTaps(true);
  setHitTest(HitTest::translucent);
}

void OverlayPopover::open() {
  PopoverOverlayOptions popover;
  popover.animationDuration = _options.animationDuration;
  popover.onDismiss = _options.onDismiss;
  popover.targetMargin = _options.targetMargin;
  showPopoverOverlay(this, _builder, std::move(popover));
  if (_options.onShow) _options.onShow();
}

void OverlayPopover::tapDown(QPointF local) { _pressGlobal = mapToGlobal(local); }

void OverlayPopover::mouseMoveEvent(QMouseEvent* event) {
  // Handled here in full: the drag distance, not the tap slop, ends a press.
  if (!isPressed()) {
    event->ignore();
    return;
  }
  event->accept();
  if ((event->globalPosition() - _pressGlobal).manhattanLength() >= QApplication::startDragDistance()) {
    setPressed(false);
    if (_options.onDismiss) _options.onDismiss();
  }
}

}  // namespace qorvi::overlay
