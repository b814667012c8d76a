#include "app_theme/trade_account_style.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

namespace qorvi::theme {

TradeAccountStyles tradeAccountStyles(const CustomColor& c) {
  TradeAccountStyles s;
  VerificationCodeInputStyle& v = s.verificationCodeInput;
  v.background = c.contentBackground;
  v.headerFg = c.primaryText;
  v.titleFg = c.primaryText;
  v.lineFg = c.secondaryText;
  v.hintFg = c.tertiaryText;
  v.divider = c.primaryDivider;
  v.errorFg = c.red;
  v.buttonBg = c.primary;
  v.disabledBg = c.grey;
  v.buttonFg = c.buttonText;
  return s;
}

TradeAccountStyles tradeAccountStyles(const AppTheme& theme) { return tradeAccountStyles(theme.color()); }

}  // namespace qorvi::theme
