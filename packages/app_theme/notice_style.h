// The style tables of the broker's notices: the strip in the main window's
// title bar (a one-line title with its detail link, or a scrolling line on a
// light orange band) and the small window that shows one notice. Sizes are
// the same in every theme; colours are palette roles, filled in per theme by
// Styles::build.
#pragma once

#include <QColor>

namespace qorvi::theme {

class CustomColor;
struct Styles;

struct NoticeBarStyle {
  int height = 24;
  int textPixelSize = 13;
  // The close glyph and the square it answers taps in.
  int closeGlyphSize = 16;
  int closeBox = 24;
  // The scrolling form: padding, notice icon, gap before the line, and what
  // the close box and its trailing gap take; together the 78 px the line
  // does not get.
  int bandLeading = 12;
  int iconSize = 14;
  int iconGap = 12;
  int bandTrailing = 40;
  qreal bandRadius = 4;
  // Marquee speed in pixels a second.
  qreal scrollSpeed = 40;

  QColor titleFg;
  QColor linkFg;
  QColor closeFg;
  QColor iconFg;
  QColor bandFg;
  // The light orange band: 0xFFF1922E at 8 %.
  QColor bandBg{QColor::fromRgbF(0xF1 / 255.0, 0x92 / 255.0, 0x2E / 255.0, 0.08)};
};

// The notice window: its text block, margins and the one button under it.
struct SystemNoticeStyle {
  int width = 400;
  int minHeight = 204;
  // Height of everything but the text: title row, margins and the button.
  int chromeHeight = 140;
  int textPixelSize = 14;
  qreal lineHeight = 1.2;
  int sideMargin = 32;
  int topMargin = 24;
  int buttonGap = 24;
  int buttonWidth = 100;
  int buttonHeight = 32;
  qreal buttonRadius = 4;
  int buttonTextPixelSize = 14;
  qreal buttonHoverOpacity = 0.8;

  QColor textFg;
  QColor buttonBg;
  QColor buttonFg{Qt::white};
};

void assignNoticeStyles(Styles& s, const CustomColor& c);

}  // namespace qorvi::theme
