// The trade tab's account card: a red gradient card with white content, the
// large main asset over a divider and three small figures. Sizes are the
// same in every theme; the card keeps its red in both.
#pragma once

#include <QColor>

namespace qorvi::theme {

struct AccountCardStyle {
  qreal height = 148.5;
  qreal radius = 8;
  qreal paddingH = 16;
  qreal paddingTop = 16;
  qreal paddingBottom = 10;
  qreal topRowHeight = 20;
  qreal eyeSize = 16;
  qreal eyeGap = 6;
  qreal mainGap = 4;
  qreal mainHeight = 34;
  int mainPixelSize = 26;
  int profitPixelSize = 18;
  int labelPixelSize = 12;
  int minPixelSize = 12;
  qreal dividerMargin = 12;
  qreal dividerHeight = 0.5;
  qreal blockHeight = 40;
  qreal blockGap = 5;
  qreal blockTitleGap = 3;
  int blockPixelSize = 15;
  qreal infoSize = 14;
  qreal infoGap = 4;
  qreal infoTapSize = 40;
  qreal pillWidth = 80;
  qreal pillHeight = 26;
  int pillPixelSize = 13;
  int valueWeight = 600;

  QColor gradientStart{QColor::fromRgba(0xFFF2585B)};
  QColor gradientEnd{QColor::fromRgba(0xFFD8323A)};
  QColor content{Qt::white};
  QColor label{QColor::fromRgbF(1, 1, 1, 0.8f)};
  QColor divider{QColor::fromRgbF(1, 1, 1, 0.2f)};
  QColor pillBg{Qt::white};
  QColor pillFg{QColor::fromRgba(0xFFD8323A)};
};

}  // namespace qorvi::theme
