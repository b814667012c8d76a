#include "app_theme/f10_style.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

namespace qorvi::theme {

F10Style F10Style::build(const CustomColor& c) {
  F10Style s;
  s.background = c.background;
  s.stripe = c.contentBackground;
  s.hover = c.hoverBackground;
  s.dividerColor = c.primaryDivider;
  s.headerFg = c.secondaryText;
  s.cellFg = c.primaryText;
  s.tabFg = c.primaryText;
  // The current tab: the primary colour at 8 %.
  s.tabSelected = c.primary;
  s.tabSelected.setAlphaF(0.08);
  s.labelFg = c.secondaryText;
  s.valueFg = c.primaryText;
  s.link = c.systemBlue;
  return s;
}

F10Style F10Style::of(const QWidget* widget) { return build(AppTheme::of(widget).color()); }

}  // namespace qorvi::theme
