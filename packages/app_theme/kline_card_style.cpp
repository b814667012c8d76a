#include "app_theme/kline_card_style.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

namespace qorvi::theme {

KLineCardStyles KLineCardStyles::build(const CustomColor& c) {
  KLineCardStyles s;
  s.background = c.contentBackground;
  s.divider = c.primaryDivider;
  s.crossLine.background = c.panelBackground;
  s.crossLine.labelFg = c.secondaryText;
  s.crossLine.dateFg = c.primaryText;
  return s;
}

KLineCardStyles KLineCardStyles::of(const QWidget* widget) { return build(AppTheme::of(widget).color()); }

}  // namespace qorvi::theme
