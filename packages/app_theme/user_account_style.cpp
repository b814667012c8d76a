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
}

}  // namespace qorvi::theme
