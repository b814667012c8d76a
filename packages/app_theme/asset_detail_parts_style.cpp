#include "app_theme/asset_detail_parts_style.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

namespace qorvi::theme {

AssetDetailPartsStyles AssetDetailPartsStyles::build(const CustomColor& c) {
  AssetDetailPartsStyles s;
  s.stockListHeader.background = c.contentBackground;
  s.stockListHeader.textFg = c.remarksText;
  s.stockListHeader.dividerColor = c.primaryDivider;

  s.stockListRow.background = c.contentBackground;
  s.stockListRow.nameFg = c.primaryText;
  s.stockListRow.codeFg = c.remarksText;
  s.stockListRow.markFg = c.primary;
  s.stockListRow.dividerColor = c.primaryDivider;

  s.stockListPlaceholder.textFg = c.secondaryText;

  s.bottomBar.background = c.contentBackground;
  s.bottomBar.dividerColor = c.primaryDivider;
  s.bottomBar.itemFg = c.secondaryText;
  s.bottomBar.selectedFg = c.primary;

  s.fundFlowHistory.cellBackground = c.panelBackground;
  s.fundFlowHistory.textFg = c.primaryText;
  s.fundFlowHistory.borderColor = c.primaryDivider;
  return s;
}

AssetDetailPartsStyles AssetDetailPartsStyles::of(const QWidget* widget) { return build(AppTheme::of(widget).color()); }

}  // namespace qorvi::theme
