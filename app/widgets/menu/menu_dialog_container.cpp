#include "app/widgets/menu/menu_dialog_container.h"

#include "app/widgets/menu/dt_menu_config.h"
#include "app/widgets/overlay/overlay_host.h"

namespace qorvi::menu {

MenuDialogContainer::MenuDialogContainer(QWidget* child, std::vector<DTMenuItem> items, MenuDialogContainerOptions options,
                                         QWidget* parent)
    : MouseRegion(child, parent), _items(std::move(items)), _options(options) {
  setHandlesTaps(true);
  setHitTest(HitTest::translucent);
  setCursor(Qt::PointingHandCursor);
}

void MenuDialogContainer::open() {
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(this);
  if (!host) return;
  const QPointF topLeft = host->mapFromWidget(this, QPointF(0, 0));
  DTMenuShowOptions show;
  show.itemSelectable = _options.itemSelectable;
  show.itemWidth = _options.itemWidth;
  show.offsetXOnRTL = width();
  show.offsetYOnTTB = height();
  DTMenuConfig::show(this, _items, topLeft, show);
}

}  // namespace qorvi::menu
