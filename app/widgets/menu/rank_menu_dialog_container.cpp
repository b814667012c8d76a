#include "app/widgets/menu/rank_menu_dialog_container.h"

#include "app/widgets/menu/dt_menu_config.h"
#include "app/widgets/mouse/quick_tap_container.h"
#include "app/widgets/overlay/overlay_host.h"

#include <QVBoxLayout>

namespace qorvi::ui {

RankMenuDialogContainer::RankMenuDialogContainer(QWidget* child, Options options, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _options(std::move(options)) {
  QuickTapContainer::Options taps;
  taps.onTap = [this] {
    if (_options.onTap) _options.onTap();
  };
  taps.onDoubleTap = [this] {
    if (_options.onDoubleTap) _options.onDoubleTap();
  };
  taps.onSecondaryTapDownAt = [this](QPointF global) { _secondaryPress = global; };
  taps.onSecondaryTap = [this] { openMenu(); };
  _taps = new QuickTapContainer(child, std::move(taps), this, clock);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(_taps);
}

RankMenuDialogContainer::MenuItems RankMenuDialogContainer::fixedItems(std::vector<menu::DTMenuItem> items) {
  return [items = std::move(items)] { return items; };
}

QWidget* RankMenuDialogContainer::child() const { return _taps->child(); }

void RankMenuDialogContainer::openMenu() {
  if (!_secondaryPress || !_options.menuItems) return;
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(this);
  if (!host) return;
  std::vector<menu::DTMenuItem> items = _options.menuItems();
  if (items.empty()) return;
  menu::DTMenuShowOptions show;
  show.itemSelectable = true;
  menu::DTMenuConfig::show(this, std::move(items), host->mapFromGlobal(*_secondaryPress), show);
}

}  // namespace qorvi::ui
