#include "app_theme/kline_setting_style.h"

#include "app_theme/custom_color.h"

namespace qorvi::theme {

KLineSettingStyles KLineSettingStyles::build(const CustomColor& c) {
  KLineSettingStyles s;
  // Group titles are the fixed grey 153/153/153 in both themes.
  s.klineSettingPanel.titleFg = QColor(153, 153, 153);
  s.klineSettingPanel.groupDivider = c.primaryDivider;
  // The chosen pill: the primary at a tenth (extra11); the others the
  // placeholder grey (extra12).
  s.klineSettingPanel.pillBg = c.extra12;
  s.klineSettingPanel.pillSelectedBg = c.extra11;
  s.klineSettingPanel.pillFg = c.secondaryText;
  s.klineSettingPanel.pillSelectedFg = c.primary;
  s.klineSettingPanel.checkOn = c.primary;
  s.klineSettingPanel.checkOff = c.remarksText;
  s.klineSettingPanel.checkedFg = c.primaryText;
  s.klineSettingPanel.uncheckedFg = c.secondaryText;

  s.chartIndexPad.chosenFg = c.primary;
  s.chartIndexPad.labelFg = c.secondaryText;
  // The line colour of outlined controls (extra17).
  s.chartIndexPad.frame = c.extra17;
  s.chartIndexPad.divider = c.extra17;
  return s;
}

}  // namespace qorvi::theme
