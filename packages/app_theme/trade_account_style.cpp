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

  AccountListTileStyle& l = s.accountListTile;
  l.loginFg = c.buttonText;
  l.logoutFg = c.secondaryText;
  l.logoutAliasFg = c.remarksText;
  l.pictureTint = c.grey;
  l.actionBarLoginBg = Qt::white;
  l.actionBarLogoutBg = c.secondaryText;

  AccountTileCardStyle& t = s.accountTile;
  t.cardBg = c.panelBackground;
  t.shadow = c.maskBackground;
  t.shadow.setAlphaF(0.08);
  t.numberFg = c.primaryText;
  t.aliasFg = c.secondaryText;
  t.actionFg = c.gold;
  t.logoutBadgeBg = c.placeholderBackground;
  t.logoutBadgeFg = c.secondaryText;
  t.pageBg = c.background;
  t.bindFg = c.primaryText;

  TradeAccountInfoStyle& i = s.tradeAccountInfo;
  i.background = c.panelBackground;
  i.labelFg = c.secondaryText;
  i.valueFg = c.primaryText;
  i.sectionFg = c.primaryText;
  i.divider = c.primaryDivider;

  AccountManageRowStyle& r = s.accountManageRow;
  r.titleFg = c.primaryText;
  r.arrowFg = c.remarksText;
  r.background = c.panelBackground;
  r.divider = c.primaryDivider;

  TradeAccountBarStyle& b = s.tradeAccountBar;
  b.highlightFg = c.primary;
  b.mainFg = c.primaryText;
  b.greyFg = c.grey;
  b.hoverBg = c.hoverBackground;
  b.divider = c.primaryDivider;
  b.listBg = c.panelBackground;
  b.shadow = c.maskBackground;
  b.shadow.setAlphaF(0.16);
  b.arrowFg = c.secondaryText;
  return s;
}

TradeAccountStyles tradeAccountStyles(const AppTheme& theme) { return tradeAccountStyles(theme.color()); }

}  // namespace qorvi::theme
