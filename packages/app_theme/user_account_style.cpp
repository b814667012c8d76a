#include "app_theme/user_account_style.h"

#include "app_theme/custom_color.h"
#include "app_theme/styles.h"

namespace qorvi::theme {

void assignUserAccountStyles(Styles& s, const CustomColor& c) {
  s.userLoginPage.titleFg = c.primaryText;
  s.userLoginPage.tipsFg = c.tertiaryText;
  s.userLoginPage.regionFg = c.primaryText;
  s.userLoginPage.markFg = c.tertiaryText;
  s.userLoginPage.dividerFg = c.primaryDivider;
  s.userLoginPage.errorFg = c.red;
  s.mineInfo.titleFg = c.primaryText;
  s.mineInfo.valueFg = c.secondaryText;
  s.mineInfo.arrowFg = c.remarksText;
  s.mineInfo.dividerFg = c.primaryDivider;
  s.mineInfo.placeholderFg = c.placeholderBackground;
  s.mineInfo.remarkFg = c.tertiaryText;
  s.mineInfo.rowBg = c.contentBackground;
  s.mineInfo.logoutFg = c.primary;
  s.mineInfo.logoutBg = c.contentBackground;
  s.mineInfo.linkFg = c.primary;
}

}  // namespace qorvi::theme
