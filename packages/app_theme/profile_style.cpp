#include "app_theme/profile_style.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

namespace qorvi::theme {

ProfileStyles ProfileStyles::build(const CustomColor& c, bool dark) {
  ProfileStyles s;
  s.block.titleBar = c.tintBackground;
  s.block.ruleColor = c.primaryDivider;
  s.block.titleFg = c.primaryText;
  s.block.moreFg = c.secondaryText;
  s.block.noticeFg = c.secondaryText;
  s.block.background = c.contentBackground;

  s.row.labelFg = c.secondaryText;
  s.row.valueFg = c.primaryText;

  s.table.headerFg = c.secondaryText;
  s.table.cellFg = c.primaryText;
  s.table.lineColor = c.primaryDivider;

  // The back button: black on light themes, white at 85 % on dark ones.
  s.scaffold.backFg = dark ? QColor(255, 255, 255, 217) : QColor(Qt::black);
  s.scaffold.titleFg = c.primaryText;
  s.scaffold.nameFg = c.primaryText;
  s.scaffold.codeFg = c.secondaryText;
  s.scaffold.tabFg = c.secondaryText;
  s.scaffold.activeTabFg = c.primaryText;
  s.scaffold.indicator = c.primary;
  s.scaffold.dividerColor = c.primaryDivider;
  s.scaffold.background = c.contentBackground;
  s.scaffold.panel = c.panelBackground;

  s.sheet.labelFg = c.secondaryText;
  s.sheet.valueFg = c.primaryText;
  s.sheet.link = c.systemBlue;
  s.sheet.background = c.panelBackground;
  return s;
}

ProfileStyles ProfileStyles::of(const QWidget* widget) {
  const AppTheme& t = AppTheme::of(widget);
  return build(t.color(), !t.isLight());
}

}  // namespace qorvi::theme
