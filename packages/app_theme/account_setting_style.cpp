#include "app_theme/account_setting_style.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

namespace qorvi::theme {

AccountSettingStyles accountSettingStyles(const CustomColor& c) {
  AccountSettingStyles s;
  AccountSettingStyle& p = s.page;
  p.pageBg = c.background;
  p.blockBg = c.contentBackground;
  p.selectFg = c.grey;
  p.cardLoginFg = QColor(Qt::white);
  p.cardLogoutFg = c.secondaryText;
  p.cardAliasLogoutFg = c.grey;
  p.logoutBg = c.contentBackground;
  p.logoutFg = c.secondaryText;
  s.password.titleFg = c.primaryText;
  s.password.labelFg = c.secondaryText;
  s.password.tipsFg = c.tertiaryText;
  s.alias.inputFg = c.primaryText;
  s.alias.hintFg = c.tertiaryText;
  s.alias.inputBg = c.placeholderBackground;
  return s;
}

AccountSettingStyles accountSettingStyles(const AppTheme& theme) { return accountSettingStyles(theme.color()); }

}  // namespace qorvi::theme
