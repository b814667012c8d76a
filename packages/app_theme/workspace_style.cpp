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
  const bool dark = c.background.lightness() < 128;
  s.workspaceTabBar.background = c.hoverBackground;
  s.workspaceTabBar.selectedBackground = c.panelBackground;
  s.workspaceTabBar.hoverTint = dark ? QColor(255, 255, 255, 8) : QColor(0, 0, 0, 8);
  s.workspaceTabBar.divider = c.primaryDivider;
  s.workspaceTabBar.dragBorder = c.secondaryDivider;
  s.workspaceTabBar.nameFg = c.primaryText;
  s.workspaceTabBar.closeFg = c.secondaryText;
  s.workspaceTabBar.unlockedFg = c.secondaryText;
  s.workspaceTabBar.lockedFg = c.primary;
  s.workspaceTabBar.insertMark = c.red;

  s.workspaceToolbar.iconFg = c.secondaryText;
  s.workspaceToolbar.activeFg = c.primary;

  s.customGuide.cardFill = c.panelBackground;
  s.customGuide.highlight = c.primary;
  s.customGuide.headingFg = c.primaryText;
  s.customGuide.lineFg = c.secondaryText;
  s.customGuide.dotFg = c.grey;
  s.customGuide.previousFg = c.secondaryText;

  s.lockTip.background = c.panelBackground;
  s.lockTip.border = c.primaryDivider;
  s.lockTip.glyphFg = c.orange;
  s.lockTip.textFg = c.primaryText;
  s.lockTip.buttonBg = c.primary;

  s.toolBox.background = c.panelBackground;
  s.toolBox.border = c.primaryDivider;
  s.toolBox.titleFg = c.primaryText;
  s.toolBox.closeFg = c.secondaryText;
  s.toolBox.divider = c.primaryDivider;
  s.toolBox.tabFg = c.primaryText;
  s.toolBox.indicator = c.primary;
  s.toolBox.cellHover = c.hoverBackground;
  s.toolBox.nameFg = c.primaryText;

  s.templateCard.border = c.primaryDivider;
  s.templateCard.hoverBorder = c.primary;
  s.templateCard.nameFg = c.primaryText;
  s.templateCard.descFg = c.secondaryText;
  s.templateCard.iconFg = c.secondaryText;
  s.templateCard.iconHoverFg = c.primaryText;
  s.templateCard.editingFg = c.primary;
  s.templateCard.linkFg = c.primary;

  // The canvas behind the cards is the palette's last extra slot.
  s.workspaceContent.background = c.extra25.isValid() ? c.extra25 : c.background;
  s.workspaceContent.logo = c.tertiaryText;
  s.workspaceContent.divider = c.primaryDivider;
  s.workspaceContent.focusBorder = c.primary;

  s.cardSearchField.fill = c.contentBackground;
  s.cardSearchField.warrantFill = c.hoverBackground;
  s.cardSearchField.border = c.primaryDivider;
  s.cardSearchField.focusBorder = c.primary;
  s.cardSearchField.textFg = c.primaryText;
  s.cardSearchField.hintFg = c.tertiaryText;
  s.cardSearchField.glyphFg = c.tertiaryText;
  s.cardSearchField.panelBg = c.contentBackground;
  s.cardSearchField.panelBorder = c.primaryDivider;

  s.securityCard.nameFg = c.primaryText;
  s.securityCard.divider = c.primaryDivider;
  s.securityCard.background = c.contentBackground;
  s.assetCard.titleFg = c.primaryText;
  s.assetCard.accountFg = c.secondaryText;
  s.assetCard.badgeFg = c.secondaryText;
  s.assetCard.badgeBorder = c.secondaryText;
  s.assetCard.labelFg = c.secondaryText;
  s.assetCard.valueFg = c.primaryText;
  s.assetCard.arrowFg = c.secondaryText;
  s.assetCard.eyeFg = c.secondaryText;
  s.assetCard.unlockBg = c.primary;
  s.assetCard.unlockFg = c.buttonText;
  s.assetCard.divider = c.secondaryDivider;
  s.assetCard.rowBg = c.contentBackground;
  s.assetCard.rowAltBg = c.tintBackground;
  s.assetCard.linkFg = c.accentText;
  s.assetCard.emptyFg = c.tertiaryText;
  s.assetCard.background = c.contentBackground;
}

}  // namespace qorvi::theme
