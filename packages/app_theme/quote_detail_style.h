// The style tables of the security detail page's small parts that other pages
// place too: the broker queue and the top brokers, the module title bar, the
// drop-down selector, the snapshot dashboard cell and the price notice strip.
// Sizes are the same in every theme; colours are palette roles, filled in by
// QuoteDetailStyles::build. Rise and fall colours are not here: they follow
// the user's reversal, so painters take them from the theme at paint time.
//
// A widget reads them at paint time: QuoteDetailStyles::of(this).brokerQueue.
#pragma once

#include "app_theme/box_shadow_style.h"

#include <QColor>

class QWidget;

namespace qorvi::theme {

class CustomColor;

// The broker queue under the order book: one buy/sell pair per row.
struct BrokerQueueStyle {
  qreal rowHeight = 24;
  qreal insetX = 10;
  qreal insetY = 2;
  // Between the buy half and the sell half.
  qreal halfGap = 30;
  int textPixelSize = 12;

  QColor textFg;
};

// The top ten buying and selling brokers.
struct GrandBrokerStyle {
  qreal titleHeight = 28;
  int titlePixelSize = 14;
  int updatePixelSize = 12;
  qreal updateHeight = 24;
  int headingPixelSize = 13;
  qreal headingHeight = 24;
  qreal headingGap = 10;
  qreal columnGap = 10;
  qreal sidePadding = 12;

  // One broker: the name, a gap, the value line, a gap.
  int namePixelSize = 12;
  qreal nameGap = 3;
  qreal lineHeight = 15;
  qreal itemGap = 12;
  int amountPixelSize = 12;
  int amountWeight = 500;
  qreal amountGap = 4;
  qreal barHeight = 8;
  qreal barRadius = 4;
  // The bar's full width is the column's less this.
  qreal barReserve = 60;
  // Rows after the first paint their side colour at this alpha (of 255).
  int laterRowAlpha = 102;

  QColor titleFg;
  QColor updateFg;
  QColor headingFg;
  QColor nameFg;
  QColor valueFg;
  // The house broker: name, amount and bar.
  QColor houseFg;
};

// The thin title bar that opens a block of a data page.
struct ModuleTitleStyle {
  qreal height = 28;
  qreal backgroundOpacity = 0.4;
  qreal borderWidth = 1;
  qreal padding = 12;
  int textPixelSize = 14;

  QColor background;  // before the opacity
  QColor border;
  QColor textFg;
};

// The small drop-down selector: its button and its popup list.
struct SelectStyle {
  qreal entryWidth = 130;
  qreal entryPadding = 10;
  int entryPixelSize = 14;
  qreal dividerWidth = 1;
  qreal dividerInset = 12;
  qreal radius = 4;
  BoxShadow shadow{QColor(0, 0, 0, 26), QPointF(0, 0), 8, 0};
  int buttonPixelSize = 14;
  qreal glyphGap = 4;
  qreal glyphSize = 6;

  QColor entryFg;
  QColor selectedFg;
  QColor divider;
  QColor buttonFg;
};

// A label/value cell of the snapshot dashboard.
struct DashboardCellStyle {
  int labelPixelSize = 12;
  int badgePixelSize = 6;
  qreal valueGap = 2;
  int valuePixelSize = 12;
  int valueWeight = 500;

  QColor labelFg;
  // A value without a value type.
  QColor valueFg;
  QColor flatFg;
};

// The strip under quote lists that says what kind of prices they show.
struct PriceNoticeStyle {
  qreal height = 32;
  qreal padding = 12;
  qreal gap = 8;
  int textPixelSize = 12;
  qreal refreshSize = 18;
  int capsulePixelSize = 11;
  int capsuleWeight = 500;
  qreal capsuleHeight = 26;
  qreal capsuleBorder = 1;
  qreal capsulePadding = 12;

  QColor background;
  QColor textFg;
  QColor capsuleFg;
};

struct QuoteDetailStyles {
  BrokerQueueStyle brokerQueue;
  GrandBrokerStyle grandBroker;
  ModuleTitleStyle moduleTitle;
  SelectStyle select;
  DashboardCellStyle dashboardCell;
  PriceNoticeStyle priceNotice;

  // The tables of a theme whose palette is `palette`.
  [[nodiscard]] static QuoteDetailStyles build(const CustomColor& palette);
  // The tables of the theme offered to `widget`.
  [[nodiscard]] static QuoteDetailStyles of(const QWidget* widget);
};

}  // namespace qorvi::theme
