// The pages of the sign-in dialog: the number page and the SMS-code page.
// Sizes are the same in every theme; colours are palette roles filled in by
// Styles::build.
#pragma once

#include <QColor>
#include <QMargins>

namespace qorvi::theme {

struct Styles;
class CustomColor;

// The number page and the SMS-code page share one column layout.
struct UserLoginPageStyle {
  QMargins padding{40, 40, 40, 24};
  int titlePixelSize = 24;
  int tipsPixelSize = 14;
  int titleGap = 8;
  int sectionGap = 32;
  int inputHeight = 48;
  int inputPixelSize = 16;
  int regionPixelSize = 16;
  int regionGap = 8;
  int dropMarkSize = 8;
  int dividerWidth = 1;
  int dividerHeight = 16;
  int clearSize = 16;
  QMargins clearPadding{4, 4, 4, 4};
  int errorPixelSize = 12;
  int errorGap = 6;
  int agreementGap = 16;
  int buttonHeight = 44;
  int buttonGap = 32;
  QColor titleFg;     // primaryText
  QColor tipsFg;      // tertiaryText
  QColor regionFg;    // primaryText
  QColor markFg;      // tertiaryText
  QColor dividerFg;   // primaryDivider
  QColor errorFg;     // red
};

void assignUserAccountStyles(Styles& s, const CustomColor& c);

}  // namespace qorvi::theme
