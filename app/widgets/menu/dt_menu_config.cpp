#include "app/widgets/menu/dt_menu_config.h"

#include "app/core/utils/text_utils.h"
#include "app/widgets/menu/dt_menu_dialog.h"
#include "app/widgets/overlay/menu_overlay.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_theme/fonts.h"
#include "app_theme/menu_style.h"

#include <algorithm>
#include <cmath>

namespace qorvi::menu {

namespace {

// The sizes the geometry is computed with; no colours are read here.
const theme::MenuStyle& menuSizes() {
  static const theme::MenuStyle style;
  return style;
}

// Made per use: the fonts follow the application's font at that moment.
TitleWidth orDefault(const TitleWidth& titleWidth) { return titleWidth ? titleWidth : defaultTitleWidth(); }

}  // namespace

TitleWidth defaultTitleWidth() {
  const QFont entry = menuSizes().entry.title.font();
  const QFont sub = menuSizes().subEntry.title.font();
  return [entry, sub](const QString& title, bool subEntry) {
    return core::TextUtils::cachedPaintWidth(title, subEntry ? sub : entry);
  };
}

DTMenuPlacement placeDTMenu(const DTMenuPlacementInput& in) {
  DTMenuPlacement out;
  const qreal W = in.window.width();
  const qreal H = in.window.height();
  qreal top;
  if (in.point.y() + in.maxDisplayHeight > H) {
    top = in.point.y() - in.maxDisplayHeight;
    out.isBTT = true;
  } else {
    top = in.point.y() + in.offsetYOnTTB;
    out.isBTT = false;
  }
  qreal left;
  if (in.point.x() + in.maxDisplayWidth > W) {
    left = in.point.x() - in.maxDisplayWidth + in.offsetXOnRTL;
    out.isLTR = false;
  } else {
    left = in.point.x();
    out.isLTR = true;
  }
  // No sub-panel is taller than the main one: the panels line up at the bottom.
  if (in.mainPanelHeight == in.maxDisplayHeight) out.isBTT = true;
  // Kept inside the window: a menu near a corner of a small window would
  // otherwise open partly off-screen and out of reach.
  left = std::clamp(left, 0.0, std::max(0.0, W - in.menuWidth));
  top = std::clamp(top, 0.0, std::max(0.0, H - in.maxDisplayHeight));
  out.topLeft = QPointF(left, top);
  return out;
}

DTMenuConfig::DTMenuConfig(std::vector<DTMenuItem> items, DTMenuOptions options, const TitleWidth& titleWidth)
    : _items(std::move(items)), _options(options) {
  for (DTMenuItem& item : _items) item.checkColumn = _options.isItemSelectEnable;
  computeWidths(_items, titleWidth);
  qreal widest = 0;
  qreal widestSub = 0;
  for (const DTMenuItem& item : _items) {
    widest = std::max(widest, item.width);
    widestSub = std::max(widestSub, subPanelWidth(item));
  }
  _itemWidth = _options.itemWidth != 0 ? _options.itemWidth : widest;
  _menuWidth = _itemWidth + widestSub + menuSizes().trailingRoom;
  _maxDisplayHeight = getMaxDisplayHeight(_items);
}

DTMenuConfig DTMenuConfig::withLayout(bool isLTR, bool isBTT, std::optional<QRectF> bounds) const {
  DTMenuConfig copy = *this;
  copy._options.isLTR = isLTR;
  copy._options.isBTT = isBTT;
  copy._options.bounds = bounds;
  return copy;
}

void DTMenuConfig::computeWidths(std::vector<DTMenuItem>& items, const TitleWidth& titleWidth) {
  const TitleWidth measure = orDefault(titleWidth);
  for (DTMenuItem& item : items) {
    item.width = entryWidth(item, measure);
    item.subItemWidth = 0;
    if (!item.subItems) continue;
    for (DTMenuSubItem& sub : *item.subItems) {
      sub.checkColumn = item.isSubItemSelectEnable;
      sub.width = subEntryWidth(sub, measure);
      item.subItemWidth = std::max(item.subItemWidth, sub.width);
    }
  }
}

qreal DTMenuConfig::entryWidth(const DTMenuItem& item, const TitleWidth& titleWidth) {
  const theme::MenuStyle& st = menuSizes();
  return (item.checkColumn ? st.checkColumnWidth : 0) + st.rowInsets + orDefault(titleWidth)(item.title, false) +
         (item.hasSubItems() ? st.arrowAllowance : 0) + (item.iconConfig ? st.iconAllowance : 0);
}

qreal DTMenuConfig::subEntryWidth(const DTMenuSubItem& sub, const TitleWidth& titleWidth) {
  const theme::MenuStyle& st = menuSizes();
  return (sub.checkColumn ? st.checkColumnWidth : 0) + st.rowInsets + orDefault(titleWidth)(sub.title, true);
}

qreal DTMenuConfig::subPanelWidth(const DTMenuItem& item) {
  if (!item.hasSubItems()) return 0;
  const int c = item.columns();
  return item.subItemWidth * c + c * menuSizes().columnGap + menuSizes().panelPadding;
}

qreal DTMenuConfig::subPanelHeight(const DTMenuItem& item) {
  if (!item.hasSubItems()) return 0;
  const int c = item.columns();
  const auto k = static_cast<int>(item.subItems->size());
  const int rows = (k + c - 1) / c;
  const auto dividers = std::count_if(item.subItems->begin(), item.subItems->end(),
                                      [](const DTMenuSubItem& s) { return s.dividerBottom; });
  const theme::MenuStyle& st = menuSizes();
  return rows * st.itemHeight + static_cast<qreal>(dividers) * st.separatorHeight + st.panelPadding;
}

qreal DTMenuConfig::mainPanelHeight(const std::vector<DTMenuItem>& items) {
  return static_cast<qreal>(items.size()) * menuSizes().itemHeight + menuSizes().panelPadding;
}

qreal DTMenuConfig::getMaxDisplayHeight(const std::vector<DTMenuItem>& items) {
  qreal height = mainPanelHeight(items);
  for (const DTMenuItem& item : items) {
    if (item.hasSubItems()) height = std::max(height, subPanelHeight(item));
  }
  return height;
}

qreal DTMenuConfig::getMaxDisplayWidth(const std::vector<DTMenuItem>& items) {
  qreal widest = 0;
  qreal widestSub = 0;
  for (const DTMenuItem& item : items) {
    widest = std::max(widest, item.width);
    widestSub = std::max(widestSub, subPanelWidth(item));
  }
  return widest + widestSub + menuSizes().trailingRoom;
}

void DTMenuConfig::show(QWidget* context, std::vector<DTMenuItem> items, QPointF offset, DTMenuShowOptions options) {
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(context);
  if (!host) return;
  const bool selectable = options.itemSelectable.value_or(false);
  const DTMenuConfig measured(std::move(items), DTMenuOptions{true, false, selectable, options.itemWidth, {}});
  DTMenuPlacementInput in;
  in.window = QSizeF(host->size());
  in.point = offset;
  in.maxDisplayWidth = getMaxDisplayWidth(measured.items());
  in.maxDisplayHeight = measured.maxDisplayHeight();
  in.mainPanelHeight = measured.mainPanelHeight();
  in.menuWidth = measured.menuWidth();
  in.offsetXOnRTL = options.offsetXOnRTL;
  in.offsetYOnTTB = options.offsetYOnTTB;
  const DTMenuPlacement placed = placeDTMenu(in);

  // A menu larger than the window keeps its panels inside it all the same.
  const QRectF window(-placed.topLeft, in.window);
  auto config = std::make_shared<DTMenuConfig>(measured.withLayout(placed.isLTR, placed.isBTT, window));
  overlay::MenuOverlayOptions layer;
  layer.animationDuration = std::chrono::milliseconds(0);
  layer.onOverLayDismiss = std::move(options.onDismiss);
  overlay::MenuOverLayUtil::show(
      context,
      [config](QWidget* parent, const overlay::CloseCallback& close) -> QWidget* {
        return new DTMenuDialog(*config, close, parent);
      },
      placed.topLeft, std::move(layer));
}

}  // namespace qorvi::menu
