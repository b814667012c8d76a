#include "app_theme/us_list_style.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

namespace qorvi::theme {

USListStyle USListStyle::build(const CustomColor& c) {
  USListStyle s;
  s.background = c.background;
  s.divider = c.primaryDivider;
  s.text = c.primaryText;
  s.grey = c.secondaryText;
  s.highlight = c.primary;
  s.panel = c.contentBackground;
  s.pill = c.hoverBackground;
  s.barrier = c.maskBackground;
  return s;
}

USListStyle USListStyle::of(const QWidget* widget) { return build(AppTheme::of(widget).color()); }

}  // namespace qorvi::theme
