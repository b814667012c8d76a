// Style tables of the desktop data tables' small components: the card frame
// around tables, the currency menu, the empty view, the stock filter and the
// history date field with its month calendar. Kept apart from styles.h: one
// table per theme, built from its palette on first use.
#pragma once

#include "app_theme/box_shadow_style.h"

#include <QColor>
#include <QSizeF>

class QWidget;

namespace qorvi::theme {

class CustomColor;

// The frame of a table card: its title bar and the vertical lines before and
// between its actions.
struct CommonCardStyle {
  qreal titleBarHeight = 32;
  qreal titleLeading = 12;
  int titlePixelSize = 14;
  qreal dividerWidth = 1;
  qreal bottomBorder = 1;

  QColor titleBarBg;
  QColor titleFg;
  QColor divider;
  QColor bodyBg;
};

// The HKD / CNY / USD menu under a currency switch.
struct CurrencyMenuStyle {
  QSizeF size{120, 105};
  qreal padding = 4;
  qreal radius = 4;
  qreal borderWidth = 0.5;
  qreal rowHeight = 32;
  qreal rowLeading = 4;
  qreal rowRadius = 4;
  qreal checkSlot = 14;
  qreal checkGap = 4;
  qreal flagSize = 14;
  qreal flagGap = 8;
  int codePixelSize = 12;
  qreal hoverOpacity = 0.3;
  BoxShadow shadow{QColor(0, 0, 0, 26), QPointF(0, 0), 16, 2};

  QColor panelBg;
  QColor border;
  QColor hover;
  QColor checkFg;
  QColor codeFg;
};

// The page-filling "no data" view.
struct EmptyWidgetStyle {
  qreal rightMargin = 24;
  qreal bottomMargin = 24;
  qreal imageWidth = 100;
  qreal textGap = 8;
  int textPixelSize = 12;

  QColor background;
  QColor textFg;
};

// The stock filter's trigger.
struct StockSelectStyle {
  int titlePixelSize = 13;
  // Choices are measured at this size and weight.
  int measurePixelSize = 14;
  int measureWeight = 500;
  qreal arrowBox = 25;
  qreal arrowSize = 7;

  QColor titleFg;
  QColor arrowFg;
};

// The history date field and the pop-over with its month calendar.
struct CalendarDateStyle {
  QSizeF fieldSize{112, 20};
  qreal fieldRadius = 2;
  qreal fieldBorder = 1;
  qreal glyphSize = 14;
  qreal glyphLeading = 6;
  qreal textGap = 4;
  int textPixelSize = 12;
  QSizeF popoverSize{266, 300};
  qreal calendarHeight = 258;
  QSizeF buttonSize{72, 24};
  qreal buttonGap = 8;
  qreal buttonRadius = 2;
  int buttonPixelSize = 12;
  qreal popoverRadius = 4;
  BoxShadow shadow{QColor(0, 0, 0, 26), QPointF(0, 2), 12, 1};

  QColor fieldBorderColor;
  QColor fieldBg;
  QColor fieldFg;
  QColor glyphFg;
  QColor popoverBg;
  QColor popoverBorder;
  QColor okBg;
  QColor okFg;
  QColor cancelBorder;
  QColor cancelFg;
};

struct MonthCalendarStyle {
  qreal headerHeight = 40;
  qreal weekdayHeight = 28;
  qreal arrowBox = 28;
  qreal arrowSize = 12;
  qreal dayRadius = 13;
  int titlePixelSize = 14;
  int weekdayPixelSize = 12;
  int dayPixelSize = 12;

  QColor titleFg;
  QColor arrowFg;
  QColor arrowDisabledFg;
  QColor weekdayFg;
  QColor dayFg;
  QColor outsideFg;
  QColor disabledFg;
  QColor selectedBg;
  QColor selectedFg;
  QColor todayBorder;
  QColor hoverBg;
};

struct TablesStyles {
  CommonCardStyle commonCard;
  CurrencyMenuStyle currencyMenu;
  EmptyWidgetStyle emptyWidget;
  StockSelectStyle stockSelect;
  CalendarDateStyle calendarDate;
  MonthCalendarStyle monthCalendar;

  [[nodiscard]] static TablesStyles build(const CustomColor& palette);
};

// The tables of the theme in force for `widget`.
[[nodiscard]] const TablesStyles& tablesStyles(const QWidget* widget);

}  // namespace qorvi::theme
