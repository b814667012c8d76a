// Sizes of the order entry's small parts: the side row, the quick-quantity
// lines, the order-type and trading-session selectors and the symbol search
// list. The same in every theme; colours are read from the palette by role at
// paint time, except the fixed ones given here.
#pragma once

#include <QColor>

namespace qorvi::theme {

// Buy and sell as two shaped buttons after a label column.
struct TradeDirectionRowStyle {
  int height = 44;
  qreal labelWidth = 69;
  int labelPx = 14;
  qreal blockHeight = 36;
  qreal innerInset = 2;
  qreal focusBorder = 1;
  qreal focusRadius = 4;
  int textPx = 14;
  QColor chosenText{Qt::white};
  QColor hoverOverlay{255, 255, 255, 38};  // white at 15 %
  QColor pressOverlay{0, 0, 0, 26};        // black at 10 %
};

// One line of four fraction buttons with its label and quantity.
struct QuickAmountStyle {
  int lineHeight = 24;
  int labelPx = 12;
  int quantityMaxPx = 12;
  int quantityMinPx = 9;
  qreal groupWidth = 195;
  qreal radius = 2;
  qreal border = 1;
  int buttonPx = 12;
  int buyBlockHeight = 56;
  int lineGap = 8;
  QColor selected{QColor::fromRgba(0xFFD2A257)};
  qreal selectedFillOpacity = 0.05;
  qreal disabledTextOpacityLight = 0.45;
  qreal disabledTextOpacityDark = 0.2;
  qreal disabledBorderOpacity = 0.45;
};

// The drop-down of the order-type and trading-session selectors.
struct EntrySelectStyle {
  int textPx = 14;
  qreal arrowPx = 10;
  qreal arrowGap = 6;
  qreal menuGap = 2;
  qreal menuIndent = 12;
  qreal menuExtraWidth = 12;
  int rowHeight = 32;
};

// The risk tip before a market or auction order.
struct OrderTypeTipsStyle {
  qreal iconSize = 24;
  qreal iconGap = 8;
  QColor iconLight{QColor::fromRgba(0xFFF1922E)};
  QColor iconDark{QColor::fromRgba(0xFFF29B41)};
  int titlePx = 16;
  int contentPx = 14;
  qreal lineHeight = 1.5;
  qreal gap = 12;
  qreal buttonWidth = 100;
  qreal buttonHeight = 32;
  int buttonPx = 14;
  qreal buttonGap = 12;
};

// The floating result list of the symbol field.
struct SearchListStyle {
  int width = 255;
  int rowHeight = 32;
  qreal radius = 4;
  qreal border = 0.5;
  qreal gap = 2;
  int stateHeight = 80;
  qreal nameWidth = 110;
  qreal badgeGap = 8;
  qreal inset = 12;
  int textPx = 13;
  QColor shadow{0, 0, 0, 38};  // black at 15 %
  qreal shadowOffsetY = 6;
  qreal shadowBlur = 16;
  qreal shadowSpread = 2;
  QColor untradableBg{QColor::fromRgba(0xFFF6F6F6)};
  qreal hoverOpacity = 0.3;
};

}  // namespace qorvi::theme
