#include "app_theme/shell_style.h"

#include "app_theme/custom_color.h"
#include "app_theme/styles.h"

namespace qorvi::theme {

void assignShellStyles(Styles& s, const CustomColor& c) {
  s.titleBar.background = c.hoverBackground;
  s.titleBar.glyphFg = c.tertiaryText;
  s.titleBar.glyphHoverFg = c.secondaryText;
  s.titleBar.textFg = c.secondaryText;
  s.titleBar.avatarPlaceholderFg = c.remarksText;

  s.sideBarTab.activeFg = c.primary;
  s.sideBarTab.hoverFg = c.secondaryText;
  s.sideBarTab.idleFg = c.tertiaryText;

  s.sideBarAccount.fg = c.tertiaryText;
  s.sideBarAccount.hoverFg = c.secondaryText;
}

}  // namespace qorvi::theme
