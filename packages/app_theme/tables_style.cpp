#include "app_theme/tables_style.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

#include <map>
#include <vector>
#include <memory>

namespace qorvi::theme {

TablesStyles TablesStyles::build(const CustomColor& c) {
  TablesStyles s;
  s.commonCard.titleBarBg = c.hoverBackground;
  s.commonCard.titleFg = c.primaryText;
  s.commonCard.divider = c.primaryDivider;
  s.commonCard.bodyBg = c.contentBackground;

  s.currencyMenu.panelBg = c.panelBackground;
  s.currencyMenu.border = c.primaryDivider;
  s.currencyMenu.hover = c.primary;
  s.currencyMenu.checkFg = c.primary;
  s.currencyMenu.codeFg = c.primaryText;

  s.emptyWidget.background = c.contentBackground;
  s.emptyWidget.textFg = c.tertiaryText;

  s.stockSelect.titleFg = c.primaryText;
  s.stockSelect.arrowFg = c.secondaryText;

  s.calendarDate.fieldBorderColor = c.primaryDivider;
  s.calendarDate.fieldBg = c.contentBackground;
  s.calendarDate.fieldFg = c.primaryText;
  s.calendarDate.glyphFg = c.secondaryText;
  s.calendarDate.popoverBg = c.panelBackground;
  s.calendarDate.popoverBorder = c.primaryDivider;
  s.calendarDate.okBg = c.primary;
  s.calendarDate.okFg = c.buttonText;
  s.calendarDate.cancelBorder = c.primaryDivider;
  s.calendarDate.cancelFg = c.primaryText;

  s.monthCalendar.titleFg = c.primaryText;
  s.monthCalendar.arrowFg = c.secondaryText;
  s.monthCalendar.arrowDisabledFg = c.remarksText;
  s.monthCalendar.weekdayFg = c.tertiaryText;
  s.monthCalendar.dayFg = c.primaryText;
  s.monthCalendar.outsideFg = c.remarksText;
  s.monthCalendar.disabledFg = c.remarksText;
  s.monthCalendar.selectedBg = c.primary;
  s.monthCalendar.selectedFg = c.buttonText;
  s.monthCalendar.todayBorder = c.primary;
  s.monthCalendar.hoverBg = c.hoverBackground;
  return s;
}

const TablesStyles& tablesStyles(const QWidget* widget) {
  // One table per palette, told apart by the colours the tables read.
  static std::map<std::vector<QRgb>, std::unique_ptr<TablesStyles>> built;
  const CustomColor& c = AppTheme::of(widget).color();
  std::vector<QRgb> key;
  for (const QColor* color : {&c.hoverBackground, &c.primaryText, &c.primaryDivider, &c.contentBackground,
                              &c.panelBackground, &c.primary, &c.tertiaryText, &c.secondaryText, &c.buttonText,
                              &c.remarksText}) {
    key.push_back(color->rgba());
  }
  std::unique_ptr<TablesStyles>& slot = built[key];
  if (!slot) slot = std::make_unique<TablesStyles>(TablesStyles::build(c));
  return *slot;
}

}  // namespace qorvi::theme
