#include "app_theme/asset_page_style.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

namespace qorvi::theme {

AssetPageStyles assetPageStyles(const CustomColor& c) {
  AssetPageStyles s;
  s.page.pageBg = c.background;
  s.page.cardBg = c.contentBackground;
  s.page.divider = c.primaryDivider;
  s.page.iconFg = c.secondaryText;
  AssetTableStyle& t = s.table;
  t.labelFg = c.secondaryText;
  t.valueFg = c.primaryText;
  t.titleFg = c.primaryText;
  t.line = c.secondaryDivider;
  t.rowBg = c.contentBackground;
  t.rowAltBg = c.tintBackground;
  t.linkFg = c.accentText;
  t.emptyFg = c.tertiaryText;
  s.profile.borderColor = c.primaryDivider;
  s.profile.labelFg = c.secondaryText;
  s.profile.valueFg = c.primaryText;
  s.profile.linkFg = c.accentText;
  s.function.titleFg = c.primaryText;
  s.function.hoverBg = c.hoverBackground;
  NoAccountStyle& n = s.noAccount;
  n.titleFg = c.primaryText;
  n.descFg = c.secondaryText;
  n.accent = c.accentText;
  n.linkFg = c.accentText;
  n.dividerFg = c.secondaryDivider;
  return s;
}

AssetPageStyles assetPageStyles(const AppTheme& theme) { return assetPageStyles(theme.color()); }

}  // namespace qorvi::theme
