#include "app_theme/settings_style.h"

#include "app_theme/custom_color.h"
#include "app_theme/styles.h"

namespace qorvi::theme {

void assignSettingsStyles(Styles& s, const CustomColor& c) {
  s.settingsMenu.panelBg = c.panelBackground;
  s.settingsMenu.selectedBg = c.tintBackground;
  s.settingsMenu.hoverBg = c.hoverBackground;
  s.settingsMenu.itemFg = c.secondaryText;
  s.settingsMenu.selectedFg = c.primaryText;
  s.settingsMenu.divider = c.primaryDivider;
  s.settingsMenu.logoutFg = c.tertiaryText;

  s.settingsInfo.labelFg = c.tertiaryText;
  s.settingsInfo.textFg = c.primaryText;
  s.settingsInfo.linkFg = c.accentText;
  s.settingsInfo.fieldBorder = c.primaryDivider;

  s.settingOption.titleFg = c.primaryText;
  s.settingOption.labelFg = c.primaryText;
  s.settingOption.currentBorder = c.primary;
  s.settingOption.border = c.extra17;

  s.languageSetting.rowBg = c.contentBackground;
  s.languageSetting.titleFg = c.primaryText;
  s.languageSetting.nameFg = c.remarksText;
  s.languageSetting.glyphFg = c.remarksText;
  s.languageSetting.tickFg = c.accentText;
  s.languageSetting.divider = c.primaryDivider;

  s.hotKeyPage.textFg = c.primaryText;
  s.hotKeyPage.headerFg = c.secondaryText;
  s.hotKeyPage.border = c.primaryDivider;
  s.hotKeyPage.focusBorder = c.primary;
  s.hotKeyPage.placeholderFg = c.tertiaryText;
  s.hotKeyPage.recordingFg = c.primary;
  s.hotKeyPage.iconFg = c.tertiaryText;
  s.hotKeyPage.iconHoverFg = c.primary;
  s.hotKeyPage.linkFg = c.accentText;
  s.hotKeyPage.segmentFg = c.secondaryText;
  s.hotKeyPage.segmentSelectedFg = c.buttonText;
  s.hotKeyPage.segmentSelectedBg = c.primary;

  s.hotKeyDescription.textFg = c.primaryText;
  s.hotKeyDescription.tipsFg = c.secondaryText;
  s.hotKeyDescription.border = c.primaryDivider;
  // Rows of text lie on it: hover grey keeps them readable in both themes.
  s.hotKeyDescription.stripeBg = c.hoverBackground;

  s.hotKeySideBar.fg = c.secondaryText;
  s.hotKeySideBar.hoverFg = c.primary;
}

}  // namespace qorvi::theme
