#include "app/widgets/menu/menu_dialog_container.h"

#include "app/widgets/menu/dt_menu_config.h"
#include "app/widgets/overlay/overlay_host.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace qorvi::menu {

MenuDialogContainer::MenuDialogContainer(QWidget* child, std::vector<DTMenuItem> items, MenuDialogContainerOptions options,
                                         QWidget* parent)
    : QWidget(parent), _child(child), _items(std::move(items)), _options(options) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (_child) layout->addWidget(_child);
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

void MenuDialogContainer::mousePressEvent(QMouseEvent* event) {
  // A secondary click does nothing here.
  _pressed = event->button() == Qt::LeftButton;
  event->setAccepted(_pressed);
}

void MenuDialogContainer::mouseReleaseEvent(QMouseEvent* event) {
  if (!_pressed || event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  _pressed = false;
  event->accept();
  if (rect().contains(event->position().toPoint())) open();
}

}  // namespace qorvi::menu
