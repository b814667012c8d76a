// The geometry of one opening of the desktop context menu: entry and panel
// sizes from the titles, where the menu goes relative to its point (down and
// right, flipping up or left at the window's edges), and the opening itself.
#pragma once

#include "app/widgets/menu/dt_menu_item.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace qorvi::menu {

// The one-line width of a title: of an entry (desktop family, 12 px) or of a
// sub-entry (default family, 12 px).
using TitleWidth = std::function<qreal(const QString& title, bool subEntry)>;
[[nodiscard]] TitleWidth defaultTitleWidth();

// Where an opening puts the menu box, in the window's coordinates.
struct DTMenuPlacement {
  QPointF topLeft;
  bool isLTR = true;
  bool isBTT = false;
};

struct DTMenuPlacementInput {
  QSizeF window;
  QPointF point;
  qreal maxDisplayWidth = 0;
  qreal maxDisplayHeight = 0;
  qreal mainPanelHeight = 0;
  // The drawn box (differs from maxDisplayWidth under an explicit item width).
  qreal menuWidth = 0;
  qreal offsetXOnRTL = 0;
  qreal offsetYOnTTB = 0;
};

// Down and right of the point; up when the tallest panel would pass the
// bottom edge (its bottom then on the point), left when the widest extent
// would pass the right edge. The box is then kept inside the window (pinned
// to the top-left corner when it is larger than the window; its panels are
// then kept inside by the layout, see DTMenuOptions::bounds).
[[nodiscard]] DTMenuPlacement placeDTMenu(const DTMenuPlacementInput& in);

struct DTMenuOptions {
  bool isLTR = true;
  bool isBTT = false;
  bool isItemSelectEnable = false;
  // 0: the widest entry.
  qreal itemWidth = 0;
  // The window in the menu box's coordinates; the panels are kept inside it.
  // Unset: the panels sit where the directions put them.
  std::optional<QRectF> bounds;
};

struct DTMenuShowOptions {
  // Absent: no check column.
  std::optional<bool> itemSelectable;
  qreal itemWidth = 0;
  // Added to the left edge when the menu flips left of its point.
  qreal offsetXOnRTL = 0;
  // Added to the top edge when the menu opens downward.
  qreal offsetYOnTTB = 0;
  // Whenever the menu is taken down (a choice, a tap outside, the next popover).
  std::function<void()> onDismiss;
};

// Sizes come from the menu style (theme::MenuStyle), which are the same in
// every theme.
class DTMenuConfig final {
public:
  explicit DTMenuConfig(std::vector<DTMenuItem> items, DTMenuOptions options = {}, const TitleWidth& titleWidth = {});

  [[nodiscard]] const std::vector<DTMenuItem>& items() const { return _items; }
  [[nodiscard]] bool isLTR() const { return _options.isLTR; }
  [[nodiscard]] bool isBTT() const { return _options.isBTT; }
  [[nodiscard]] bool isItemSelectEnable() const { return _options.isItemSelectEnable; }
  // The width of every entry row.
  [[nodiscard]] qreal itemWidth() const { return _itemWidth; }
  [[nodiscard]] qreal menuWidth() const { return _menuWidth; }
  [[nodiscard]] qreal maxDisplayHeight() const { return _maxDisplayHeight; }
  [[nodiscard]] qreal mainPanelHeight() const { return mainPanelHeight(_items); }
  [[nodiscard]] const std::optional<QRectF>& bounds() const { return _options.bounds; }

  // This configuration laid out the other way (same measured widths), its
  // panels kept inside `bounds` when given.
  [[nodiscard]] DTMenuConfig withLayout(bool isLTR, bool isBTT, std::optional<QRectF> bounds = std::nullopt) const;

  // Entry and sub-entry widths, written into the items (check columns as
  // already set on them; sub-entries take their parent's).
  static void computeWidths(std::vector<DTMenuItem>& items, const TitleWidth& titleWidth = {});
  [[nodiscard]] static qreal entryWidth(const DTMenuItem& item, const TitleWidth& titleWidth);
  [[nodiscard]] static qreal subEntryWidth(const DTMenuSubItem& sub, const TitleWidth& titleWidth);
  [[nodiscard]] static qreal subPanelWidth(const DTMenuItem& item);
  [[nodiscard]] static qreal subPanelHeight(const DTMenuItem& item);
  [[nodiscard]] static qreal mainPanelHeight(const std::vector<DTMenuItem>& items);
  // The taller of the main panel and the tallest sub-panel.
  [[nodiscard]] static qreal getMaxDisplayHeight(const std::vector<DTMenuItem>& items);
  // The widest entry + the widest sub-panel + 27 (widths as computed).
  [[nodiscard]] static qreal getMaxDisplayWidth(const std::vector<DTMenuItem>& items);

  // Opens the menu in the window of `context` at `offset` (window overlay
  // coordinates) through the menu layer, without animation.
  static void show(QWidget* context, std::vector<DTMenuItem> items, QPointF offset, DTMenuShowOptions options = {});

private:
  std::vector<DTMenuItem> _items;
  DTMenuOptions _options;
  qreal _itemWidth = 0;
  qreal _menuWidth = 0;
  qreal _maxDisplayHeight = 0;
};

}  // namespace qorvi::menu
