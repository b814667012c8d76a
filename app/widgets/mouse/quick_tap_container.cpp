#include "app/widgets/mouse/quick_tap_container.h"

namespace qorvi::ui {

QuickTapContainer::QuickTapContainer(QWidget* child, Options options, QWidget* parent, clock::Clock& clock)
    : MouseRegion(child, parent), _options(std::move(options)), _clock(clock) {
  setHandlesTaps(true);
  setHitTest(HitTest::translucent);
  setClaimsSecondary(_options.onSecondaryTap || _options.onSecondaryTapDown || _options.onSecondaryTapDownAt);
}

void QuickTapContainer::tap() {
  if (_waiting) {
    // The window stays as the first tap opened it.
    if (_options.onDoubleTap) _options.onDoubleTap();
    return;
  }
  _waiting = true;
  if (_options.onTap) _options.onTap();
  _timer = _clock.singleShot(kDoubleTapWindow, [this] {
    _timer.stop();
    _waiting = false;
  });
}

void QuickTapContainer::secondaryTapDown(QPointF local) {
  if (_options.onSecondaryTapDown) _options.onSecondaryTapDown();
  if (_options.onSecondaryTapDownAt) _options.onSecondaryTapDownAt(mapToGlobal(local));
}

void QuickTapContainer::secondaryTap() {
  if (_options.onSecondaryTap) _options.onSecondaryTap();
}

}  // namespace qorvi::ui
