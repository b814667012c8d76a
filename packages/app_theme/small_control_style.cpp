#include "app_theme/small_control_style.h"

#include "app_theme/custom_color.h"
#include "app_theme/styles.h"

namespace qorvi::theme {

void assignSmallControls(Styles& s, const CustomColor& c) {
  // The plain roles, once: the brand gold, the line colour of outlined
  // buttons (extra17), the tertiary text, the accent text and the content.
  s.roles.accent = c.secondary;
  s.roles.border = c.extra17;
  s.roles.hint = c.tertiaryText;
  s.roles.link = c.accentText;
  s.roles.surface = c.contentBackground;

  // A dark tip with light text in both themes.
  s.overflowPopup.background = c.maskBackground;
  s.overflowPopup.textFg = c.buttonText;

  s.chipGroup.radioOn = c.secondary;
  s.chipGroup.radioOff = c.remarksText;
  s.chipGroup.labelFg = c.primaryText;
  s.chipGroup.captionFg = c.secondaryText;
  s.chipGroup.panelBg = c.background;

  s.exportButton.iconFg = c.secondaryText;
  s.exportButton.labelFg = c.primaryText;
  s.exportButton.border = s.roles.border;

  s.foldIcon.expandedFg = s.roles.hint;
  s.foldIcon.collapsedFg = s.roles.accent;

  s.titlePanel.background = c.contentBackground;
  s.titlePanel.border = c.secondaryDivider;
  s.titlePanel.barBg = c.hoverBackground;
  s.titlePanel.titleFg = c.primaryText;
  s.titlePanel.arrowOn = c.secondaryText;
  s.titlePanel.arrowOff = c.remarksText;
  s.titlePanel.trailingFg = c.accentText;

  s.refreshButton.iconFg = c.secondaryText;

  s.tradeRefreshButton.iconFg = c.secondaryText;
  s.tradeRefreshButton.labelFg = c.primaryText;
  s.tradeRefreshButton.border = s.roles.border;

  s.positionCard.background = c.contentBackground;
  s.positionCard.divider = c.secondaryDivider;

  s.orderCard.background = c.contentBackground;
  s.orderCard.divider = c.secondaryDivider;
  s.orderCard.separator = c.primaryDivider;
  s.orderCard.dateTextFg = c.primaryText;
  s.orderCard.chipTextFg = QColor(Qt::white);
  s.orderCard.chipDisabledBg = c.placeholderBackground;
  s.orderCard.modifyChipBg = c.steelBlue;
  s.orderCard.cancelChipBg = c.taupe;
  s.orderCard.linkFg = c.secondary;

  s.crpqTip.background = c.panelBackground;
  s.crpqTip.border = c.secondaryDivider;
  s.crpqTip.textFg = c.primaryText;
  s.crpqTip.linkFg = c.secondary;

  s.agreement.agreedFg = c.primary;
  s.agreement.notAgreedFg = c.remarksText;
  s.agreement.prefixFg = c.secondaryText;
  s.agreement.policyFg = c.secondary;
}

}  // namespace qorvi::theme
