// Sizes of the trade tab's record pages (statements, rollover records): the
// filter strip with its drop-down panel, the statement month header and row,
// and the rollover card. The same in every theme; colours are palette roles
// read at paint time, but for the statement circles, which are fixed.
#pragma once

#include <QColor>

namespace qorvi::theme {

// The strip of equal filter items over the list, and the panel under it.
struct RecordFilterStyle {
  int stripHeight = 40;
  int titlePx = 14;
  int arrowGap = 4;
  int arrowPx = 5;
  qreal lineWidth = 0.5;
  int panelInset = 12;
  int captionPx = 12;
  int captionGap = 10;
  int chipPx = 14;
  int chipHeight = 32;
  qreal chipGap = 16;
  qreal statementChipRatio = 3.25;
  int buttonGap = 10;
  int buttonHeight = 36;
  int buttonTop = 12;
  qreal veilAlpha = 0.45;
};

// A month's header band and a statement row.
struct StatementListStyle {
  int headerHeight = 36;
  int headerInsetH = 12;
  int headerPx = 13;
  int rowHeight = 62;
  int insetH = 12;
  int insetV = 10;
  int circle = 44;
  int glyphPx = 18;
  int gap = 12;
  int typePx = 15;
  int timePx = 12;
  int arrowMargin = 10;
  int arrowPx = 13;
  qreal dividerWidth = 0.5;
  QColor monthlyCircle{QColor::fromRgba(0xFFD2A257)};
  QColor dailyCircle{QColor::fromRgba(0xFFA18A8A)};
  QColor glyph{Qt::white};
};

// A rollover record's card: a base block of two lines over a stock block.
struct RolloverCardStyle {
  int height = 200;
  int margin = 12;
  qreal radius = 4;
  int inset = 15;
  int textPx = 14;
  int baseHeight = 50;
  int pairGap = 15;
  int stockGap = 10;
  int captionHeight = 32;
  int boxHeight = 78;
  qreal boxBorder = 0.5;
  qreal boxRadius = 4;
  int cellHeaderHeight = 32;
  int cellInset = 12;
};

}  // namespace qorvi::theme
