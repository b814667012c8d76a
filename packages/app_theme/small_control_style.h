// The style tables of the small shared controls: the overflow-text popups, the
// chip groups and filter panels, the export button and fold arrow, the titled
// panel with its refresh button, the consent row and the press wells. Sizes
// are the same in every theme; colours are palette roles, filled in by
// assignSmallControls.
#pragma once

#include "app_theme/box_shadow_style.h"

#include <QColor>
#include <QSizeF>

namespace qorvi::theme {

class CustomColor;
struct Styles;

// The plain roles the screens of the home, settings and service pages name.
struct PaletteRoles {
  QColor accent;
  QColor border;
  QColor hint;
  QColor link;
  QColor surface;
};

// The hover popups of a cut one-line text and of an explaining icon.
struct OverflowPopupStyle {
  qreal textPadding = 4;
  qreal radius = 4;
  int textPixelSize = 12;
  // Between the text and the popup's anchor above it.
  qreal anchorGap = 8;
  // A popup that would run past the window's right edge ends this far before it.
  qreal edgeMargin = 20;
  BoxShadow shadow{QColor(0, 0, 0, 26), QPointF(0, 12), 20, 12};

  // The explaining popup of an icon.
  qreal tipMaxWidth = 400;
  qreal tipPadding = 8;
  qreal tipLineHeight = 1.4;
  // Between the popup's lower edge and the icon.
  qreal tipGap = 5;

  QColor background;
  QColor textFg;
};

// The single- and multi-choice chip grids and the filter panels built of them.
struct ChipGroupStyle {
  int fontPixelSize = 12;
  qreal horizontalGap = 12;
  qreal rowGapFourColumns = 10;
  qreal rowGap = 5;
  qreal cellRatio = 3;
  int resizeMs = 300;
  // The radio mark, drawn at 80 % of its natural 20 px, and the label after it.
  qreal radioSide = 20;
  qreal radioScale = 0.8;
  qreal labelLeft = 28;
  qreal labelHeight = 32;

  // Multi-choice chips.
  int multiColumns = 3;
  qreal multiHorizontalGap = 6;
  qreal multiRowGap = 16;
  qreal checkHeight = 14;
  qreal checkGap = 4;

  // The filter panels.
  qreal panelMargin = 12;
  int captionPixelSize = 12;
  qreal captionGap = 10;
  int panelColumns = 3;
  qreal panelHorizontalGap = 16;
  qreal panelCellRatio = 2.5;
  int panelChipPixelSize = 14;

  QColor radioOn;
  QColor radioOff;
  QColor labelFg;
  QColor captionFg;
  QColor panelBg;
};

// The outlined export button of tables.
struct ExportButtonStyle {
  qreal iconHeight = 12;
  qreal iconGap = 2;
  int labelPixelSize = 12;
  qreal height = 22;
  qreal borderWidth = 1;
  qreal radius = 4;
  qreal innerPadding = 6;
  qreal leadingGap = 12;

  QColor iconFg;
  QColor labelFg;
  QColor border;
};

// The fold arrow of page headers.
struct FoldIconStyle {
  qreal pixelSize = 16;
  qreal lineHeight = 1.2;

  QColor expandedFg;
  QColor collapsedFg;
};

// The bordered card of the quote centre with its title bar.
struct TitlePanelStyle {
  qreal borderWidth = 1;
  qreal barHeight = 32;
  qreal barLeading = 10;
  int titlePixelSize = 14;
  qreal refreshSize = 18;
  qreal arrowHeight = 8;
  qreal arrowGap = 4;
  qreal arrowTrailing = 10;
  int trailingPixelSize = 13;
  qreal trailingLeading = 6;
  qreal trailingTrailing = 12;

  QColor background;
  QColor border;
  QColor barBg;
  QColor titleFg;
  QColor arrowOn;
  QColor arrowOff;
  QColor trailingFg;
};

// The spinning refresh button.
struct RefreshButtonStyle {
  qreal box = 32;
  qreal iconPixelSize = 18;

  QColor iconFg;
};

// The outlined refresh button of the order and position tables' bars: a
// turning glyph and its label in a bordered box.
struct TradeRefreshButtonStyle {
  qreal iconPixelSize = 14;
  qreal iconGap = 4;
  int labelPixelSize = 12;
  qreal height = 22;
  qreal borderWidth = 1;
  qreal radius = 4;
  qreal innerPadding = 6;

  QColor iconFg;
  QColor labelFg;
  QColor border;
};

// The stock position table's page: a bar of controls over the table.
struct PositionCardStyle {
  qreal barHeight = 32;
  qreal dividerHeight = 1;
  qreal barLeading = 12;
  qreal controlGap = 12;
  // The bar width the stock filter's title leaves to the other controls.
  qreal stockSelectReserve = 400;

  QColor background;
  QColor divider;
};

// The stock and fund order tables: the bar, the history's date strip and the
// painted action chips of a row.
struct OrderCardStyle {
  qreal barHeight = 32;
  qreal dateStripHeight = 32;
  qreal barLeading = 12;
  qreal controlGap = 12;
  qreal separatorWidth = 1;
  qreal separatorHeight = 12;
  qreal dateGap = 8;
  int dateTextPixelSize = 12;
  // The bar width the stock filter's title leaves to the other controls.
  qreal stockSelectReserve = 720;
  qreal chipWidth = 64;
  qreal chipHeight = 22;
  qreal chipRadius = 2;
  qreal chipGap = 4;
  int chipTextPixelSize = 12;
  qreal statusIconSize = 12;
  qreal statusIconGap = 4;

  QColor background;
  QColor divider;
  QColor separator;
  QColor dateTextFg;
  QColor chipTextFg;
  QColor chipDisabledBg;
  QColor modifyChipBg;
  QColor cancelChipBg;
  QColor linkFg;
};

// The one-line risk-questionnaire tip under the fund tables.
struct CrpqTipStyle {
  qreal height = 32;
  qreal leading = 12;
  qreal borderWidth = 0.5;
  int textPixelSize = 12;

  QColor background;
  QColor border;
  QColor textFg;
  QColor linkFg;
};

// The consent row of the login page.
struct AgreementStyle {
  qreal height = 40;
  qreal boxSide = 20;
  qreal boxGap = 6;
  qreal glyphPixelSize = 14;
  int textPixelSize = 12;
  int smallTextPixelSize = 11;

  QColor agreedFg;
  QColor notAgreedFg;
  QColor prefixFg;
  QColor policyFg;
};

// Fills the tables above of `s` from the palette.
void assignSmallControls(Styles& s, const CustomColor& c);

}  // namespace qorvi::theme
