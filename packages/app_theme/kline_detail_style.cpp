#include "app_theme/kline_detail_style.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

namespace qorvi::theme {

KLineDetailStyles KLineDetailStyles::build(const CustomColor& c) {
  KLineDetailStyles s;
  s.dashboard.chevronFg = c.tertiaryText;

  s.header.titleFg = c.primaryText;
  s.header.subFg = c.secondaryText;
  s.header.labelFg = c.secondaryText;
  s.header.valueFg = c.primaryText;
  s.header.glyphFg = c.primaryText;

  s.page.background = c.panelBackground;
  s.page.divider = c.primaryDivider;
  s.page.settingsFg = c.tertiaryText;

  s.switcher.background = c.contentBackground;
  s.switcher.headerFg = c.secondaryText;
  s.switcher.nameFg = c.primaryText;
  s.switcher.currentFg = c.primary;
  s.switcher.codeFg = c.secondaryText;
  s.switcher.divider = c.primaryDivider;
  return s;
}

KLineDetailStyles KLineDetailStyles::of(const QWidget* widget) { return build(AppTheme::of(widget).color()); }

}  // namespace qorvi::theme
