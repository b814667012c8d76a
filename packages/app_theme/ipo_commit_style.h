// The style table of the IPO subscription result pages. They are white in
// every theme, so their colours are fixed rather than palette roles.
#pragma once

#include <QColor>

namespace qorvi::theme {

struct IpoCommitStyle {
  QColor background{QColor::fromRgb(0xFFFFFF)};

  // The picture.
  qreal pictureSize = 60;
  qreal pictureTop = 32;
  qreal pictureBottom = 20;
  QColor successMark{QColor::fromRgb(0xE92424)};
  QColor failMark{QColor::fromRgb(0xF1922E)};
  QColor markGlyph{QColor::fromRgb(0xFFFFFF)};
  qreal markStroke = 4;

  // The heading and, on the failure page, the reason.
  qreal headingSize = 18;
  int headingWeight = 500;
  QColor heading{QColor::fromRgb(0x181818)};
  qreal headingBottomSuccess = 50;
  qreal headingBottomFail = 12;
  qreal reasonSize = 14;
  QColor reason{QColor::fromRgb(0x666666)};
  qreal reasonBottom = 50;

  // The outlined pill back to the first page.
  qreal pillHeight = 40;
  qreal pillSideSpace = 115;
  qreal pillMinWidth = 145;
  qreal pillOutline = 1;
  qreal pillLabelSize = 16;
  QColor pillFill{QColor::fromRgb(0xFFFFFF)};
  QColor pillAccent{QColor::fromRgb(0xE92424)};

  // The records link at the bottom.
  qreal linkBottom = 60;
  qreal linkSize = 14;
  QColor link{QColor::fromRgb(0xC69546)};
};

}  // namespace qorvi::theme
