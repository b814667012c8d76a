// Style tables of the order form's parts: the labelled form row, the price
// and quantity panel, the B-share risk notice and the large-order split
// confirmation. One table per theme, built from its palette on first use.
#pragma once

#include <QColor>
#include <QMarginsF>

class QWidget;

namespace qorvi::theme {

class CustomColor;

// One labelled row of an order form: title area, framed content area and an
// optional line under it.
struct TradeRowItemStyle {
  QMarginsF margin{12, 6, 12, 6};
  qreal titleWidth = 72;
  qreal rowHeight = 32;
  int titlePixelSize = 14;
  qreal questionBox = 14;
  qreal questionIcon = 12;
  qreal questionGap = 1;
  qreal contentRadius = 2;

  QColor background;
  QColor titleFg;
  QColor border;
};

// The price and quantity panel.
struct TradeAssetPanelStyle {
  qreal stepButton = 26;
  qreal stepGlyph = 15;
  qreal stepGap = 16;
  qreal fieldBorder = 1;
  qreal fieldIndent = 12;
  int fieldPixelSize = 14;
  int notePixelSize = 12;
  int amountPixelSize = 14;
  int submitDescPixelSize = 11;
  int submitDescMinPixelSize = 10;
  qreal submitDescMaxWidth = 80;
  qreal lineHeight = 28;
  qreal blockPadding = 12;

  QColor fieldFg;
  QColor hintFg;
  QColor border;
  QColor focusBorder;
  QColor stepFg;
  QColor stepDisabledFg;
  QColor textFg;
  QColor secondaryFg;
  QColor linkFg;
  QColor highlightFg;
  // Fixed orange of the filled-quantity and 24-spread notes.
  QColor warningFg{QColor::fromRgba(0xFFF1922E)};
};

// The B-share investor risk notice.
struct BStockRiskDialogStyle {
  qreal maxWidth = 400;
  int titlePixelSize = 16;
  int titleWeight = 500;
  int bodyPixelSize = 14;
  qreal paraLineHeight = 1.8;
  qreal introLineHeight = 2.0;
  qreal gap = 15;
  qreal tickTop = 10;
  qreal tickBox = 20;
  qreal tickIcon = 16;
  qreal tickGap = 6;
  int tickPixelSize = 13;
  qreal actionWidth = 88;

  QColor titleFg;
  QColor bodyFg;
  QColor linkFg;
  QColor tickFg;
};

// The large-order split confirmation's content.
struct HkSplitDialogStyle {
  int rulePixelSize = 14;
  int detailTitlePixelSize = 12;
  int cellPixelSize = 12;
  int quantityPixelSize = 14;
  int quantityWeight = 500;
  qreal ruleGap = 24;
  qreal detailGap = 8;
  qreal rowHeight = 28;
  qreal rowInset = 12;
  qreal firstColumn = 96;
  qreal line = 0.5;
  qreal bodyMaxHeight = 140;

  QColor primaryFg;
  QColor secondaryFg;
  QColor divider;
  QColor headerBg;
};

struct TradeFormStyles {
  TradeRowItemStyle rowItem;
  TradeAssetPanelStyle assetPanel;
  BStockRiskDialogStyle bStockRisk;
  HkSplitDialogStyle hkSplit;

  [[nodiscard]] static TradeFormStyles build(const CustomColor& palette);
};

// The tables of the theme in force for `widget`.
[[nodiscard]] const TradeFormStyles& tradeFormStyles(const QWidget* widget);

}  // namespace qorvi::theme
