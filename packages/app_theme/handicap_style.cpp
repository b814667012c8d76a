#include "app_theme/handicap_style.h"

#include "app_theme/custom_color.h"
#include "app_theme/styles.h"

namespace qorvi::theme {

void assignHandicapStyles(Styles& s, const CustomColor& c) {
  s.handicapLevel.sideLabelFg = c.secondaryText;
  s.handicapLevel.scrollThumb = c.tertiaryText;

  s.handicapLevelCell.priceNeutral = c.primaryText;
  s.handicapLevelCell.statisticFg = c.secondaryText;

  s.handicapGuide.veil = c.panelBackground;
  s.handicapGuide.textFg = c.primaryText;
  s.handicapGuide.buttonFg = c.primary;
  s.handicapGuide.buttonBorderColor = c.primary;
  s.handicapGuide.buttonHoverBg = QColor(c.primary.red(), c.primary.green(), c.primary.blue(), 26);

  s.levelSwitch.popoverBg = c.panelBackground;
}

}  // namespace qorvi::theme
