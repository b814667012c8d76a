#include "app/widgets/overlay/menu_overlay.h"

#include "app/widgets/overlay/fade_scale_effect.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/popover_overlay_util.h"

namespace qorvi::overlay {

MenuOverlayContainer::MenuOverlayContainer(OverlayEntry& entry, std::chrono::milliseconds animationDuration,
                                           CloseCallback close, const MenuContentBuilder& builder, QPointF offset,
                                           QWidget* parent)
    : AnimatedOverlaySurface(entry, std::move(close), parent), _offset(offset) {
  open(builder ? builder(this, closeCallback()) : nullptr, animationDuration);
}

void MenuOverlayContainer::layoutContent() {
  QWidget* panel = content();
  if (!panel) return;
  panel->adjustSize();
  panel->move(_offset.toPoint());
  panel->show();
}

void MenuOverlayContainer::applyProgress(double t) {
  QWidget* panel = content();
  if (!panel) return;
  applyFadeScale(panel, t, growScale(t), QPointF(panel->width() / 2.0, 0.0));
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
