#include "app_theme/input_styles.h"

#include "app_theme/custom_color.h"
#include "app_theme/styles.h"

namespace qorvi::theme {

namespace {

void assignSwitches(Styles& s, const CustomColor& c) {
  s.switchControl.activeTrack = c.secondary;
  // The off track: the menu line grey (extra17).
  s.switchControl.inactiveTrack = c.extra17;
  s.switchControl.thumb = QColor(Qt::white);
  s.segmentControl.border = c.secondaryDivider;
  s.segmentControl.selectedFg = c.accentText;
  s.segmentControl.fg = c.secondaryText;
}

void assignTextFields(Styles& s, const CustomColor& c) {
  s.textField.textFg = c.primaryText;
  s.textField.hintFg = c.remarksText;
  s.textField.bottomLine = c.primaryDivider;
}

void assignSheets(Styles& s, const CustomColor& c) {
  s.actionSheet.panelBg = c.contentBackground;
  s.actionSheet.dividerFg = c.primaryDivider;
  s.actionSheet.gapBg = c.background;
  s.actionSheet.actionFg = c.primaryText;
  s.actionSheet.highlightedFg = c.primary;
  s.actionSheet.cancelFg = c.secondaryText;
  QColor ripple = c.primaryText;
  ripple.setAlphaF(0.06f);
  s.actionSheet.pressedBg = ripple;
  s.bottomSheet.panelBg = c.contentBackground;
  // The close mark keeps one grey in both themes.
  s.bottomSheet.closeFg = QColor::fromRgba(0xFF999999);
  s.drawer.panelBg = c.contentBackground;
  s.drawer.closeFg = c.primaryText;
  s.drawer.closeDivider = c.primaryDivider;
  s.shareDialog.panelBg = c.contentBackground;
  s.shareDialog.titleFg = c.primaryText;
  s.shareDialog.stripBg = c.background;
  s.shareDialog.cancelFg = c.tertiaryText;
}

void assignPickers(Styles& s, const CustomColor& c) {
  s.datePicker.background = c.contentBackground;
  s.datePicker.itemFg = c.primaryText;
  // The pages' title buttons: white cancel, black confirm, in both themes.
  s.datePicker.cancelFg = QColor(Qt::white);
  s.datePicker.confirmFg = QColor(Qt::black);
  DateRangePickerStyle& r = s.dateRangePicker;
  r.panelBg = c.contentBackground;
  r.titleFg = c.primaryText;
  r.closeFg = c.secondaryText;
  r.rangeFg = c.primaryText;
  r.tildeFg = c.secondaryText;
  r.lineActive = c.secondary;
  r.lineIdle = c.primaryDivider;
  r.resetFg = c.secondary;
  r.resetBorder = c.secondary;
  r.confirmBg = c.secondary;
  r.confirmFg = c.buttonText;
}

void assignDials(Styles& s, const CustomColor& c) {
  s.ratioDial.labelFg = c.tertiaryText;
  s.ratioDial.dial = c.systemBlue;
  s.ratioDial.gradientStart = c.cyan;
  s.ratioDial.percentFg = c.systemBlue;
}

}  // namespace

void assignInputStyles(Styles& s, const CustomColor& c) {
  assignSwitches(s, c);
  assignTextFields(s, c);
  assignSheets(s, c);
  assignPickers(s, c);
  assignDials(s, c);
}

}  // namespace qorvi::theme
