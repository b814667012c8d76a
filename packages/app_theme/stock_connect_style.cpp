#include "app_theme/stock_connect_style.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

namespace qorvi::theme {

StockConnectStyles StockConnectStyles::build(const CustomColor& c) {
  StockConnectStyles s;
  MoneyFlowStyle& m = s.moneyFlow;
  m.background = c.panelBackground;
  m.title = c.primaryText;
  m.secondaryText = c.secondaryText;
  m.primaryText = c.primaryText;
  m.divider = c.primaryDivider;
  m.buttonBackground = c.tintBackground;
  m.buttonSelectedBackground = c.primary;
  m.buttonSelectedBackground.setAlphaF(0.1f);
  m.buttonText = c.secondaryText;
  m.buttonSelectedText = c.primary;

  RankTableStyle& t = s.rankTable;
  t.background = c.panelBackground;
  t.corner = c.secondaryText;
  t.primaryText = c.primaryText;
  t.footerText = c.secondaryText;
  t.divider = c.primaryDivider;
  t.netBuying = c.accentText;

  RankTabBarStyle& b = s.rankTabBar;
  b.title = c.primaryText;
  b.buttonBackground = c.tintBackground;
  b.buttonSelectedBackground = m.buttonSelectedBackground;
  b.buttonText = c.secondaryText;
  b.buttonSelectedText = c.primary;
  b.dateText = c.tertiaryText;
  b.divider = c.primaryDivider;
  return s;
}

StockConnectStyles StockConnectStyles::of(const QWidget* widget) { return build(AppTheme::of(widget).color()); }

}  // namespace qorvi::theme
