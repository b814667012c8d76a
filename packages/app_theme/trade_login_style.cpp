#include "app_theme/trade_login_style.h"

#include "app_theme/custom_color.h"
#include "app_theme/app_theme.h"

namespace qorvi::theme {

TradeLoginStyles tradeLoginStyles(const CustomColor& c) {
  TradeLoginStyles s;
  s.clearableInput.textFg = c.primaryText;
  s.clearableInput.hintFg = c.tertiaryText;
  s.clearableInput.shownIconFg = c.secondaryText;
  s.clearableInput.lineFg = c.primaryDivider;

  TradeLoginStyle& t = s.tradeLogin;
  t.headerBg = c.panelBackground;
  t.headerFg = c.primaryText;
  t.labelFg = c.secondaryText;
  t.inputFg = c.primaryText;
  t.hintFg = c.tertiaryText;
  t.dividerFg = c.primaryDivider;
  t.errorFg = c.lightRed;
  t.buttonBg = c.primary;
  t.disabledBg = c.grey;
  t.buttonFg = c.buttonText;
  t.linkFg = c.primary;
  t.eyeFg = c.grey;
  t.warningFg = c.orange;
  t.successFg = c.lightGreen;
  t.pageBg = c.contentBackground;
  t.textFg = c.primaryText;
  t.secondaryFg = c.secondaryText;

  s.firstLoginPassword.titleFg = c.primaryText;
  s.firstLoginPassword.noticeFg = c.secondaryText;
  s.firstLoginPassword.labelFg = c.secondaryText;
  return s;
}

TradeLoginStyles tradeLoginStyles(const AppTheme& theme) { return tradeLoginStyles(theme.color()); }

}  // namespace qorvi::theme
