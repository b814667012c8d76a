#include "app_theme/workspace_style.h"

#include "app_theme/custom_color.h"
#include "app_theme/styles.h"

namespace qorvi::theme {

void assignWorkspaceStyles(Styles& s, const CustomColor& c) {
  s.cardCanvas.background = c.background;

  s.cardFrame.border = c.primaryDivider;
  s.cardFrame.focusBorder = c.primary;
  s.cardFrame.cardBackground = c.contentBackground;

  s.cardTitleBar.background = c.hoverBackground;
  s.cardTitleBar.titleFg = c.primaryText;
  s.cardTitleBar.closeFg = c.tertiaryText;

  s.linkage.iconFg = c.tertiaryText;
  s.linkage.popupBg = c.panelBackground;
  s.linkage.popupBorder = c.primaryDivider;
  s.linkage.headerFg = c.primaryText;
  s.linkage.labelFg = c.secondaryText;
  s.linkage.divider = c.primaryDivider;
  s.linkage.cellBorder = c.primaryDivider;

  s.clockCard.labelFg = c.primaryText;
  s.clockCard.glyphFg = c.primaryText;
  s.clockCard.dateFg = c.primaryText;
  s.clockCard.digitFg = c.primaryText;
  s.clockCard.background = c.contentBackground;
}

}  // namespace qorvi::theme
