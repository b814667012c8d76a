// The trading-account screens: the SMS code card, the account cards and
// tiles, the client-data page and the title bar's account bar. Sizes are the
// same in every theme; colours are palette roles of the theme in force.
#pragma once

#include <QColor>
#include <QMargins>

namespace qorvi::theme {

class AppTheme;
class CustomColor;

// The card that takes an SMS code just sent.
struct VerificationCodeInputStyle {
  qreal radius = 8;
  int headerHeight = 36;
  int headerPixelSize = 14;
  int closeInset = 12;
  int sidePadding = 20;
  int titleTop = 12;
  int titlePixelSize = 16;
  int titleWeight = 600;
  int lineTop = 8;
  int linePixelSize = 13;
  int codeTop = 16;
  int codeRowHeight = 40;
  int codePixelSize = 14;
  int errorTop = 6;
  int errorPixelSize = 12;
  int errorHeight = 16;
  int buttonTop = 16;
  int buttonHeight = 40;
  qreal buttonRadius = 4;
  int buttonPixelSize = 14;
  int bottomPadding = 20;
  QColor background;  // contentBackground
  QColor headerFg;    // primaryText
  QColor titleFg;     // primaryText
  QColor lineFg;      // secondaryText
  QColor hintFg;      // tertiaryText
  QColor divider;     // primaryDivider
  QColor errorFg;     // red
  QColor buttonBg;    // primary
  QColor disabledBg;  // grey
  QColor buttonFg;    // buttonText
};

struct TradeAccountStyles {
  VerificationCodeInputStyle verificationCodeInput;
};

// The tables of the palette `c`.
[[nodiscard]] TradeAccountStyles tradeAccountStyles(const CustomColor& c);
// The tables of the theme in force for `theme`.
[[nodiscard]] TradeAccountStyles tradeAccountStyles(const AppTheme& theme);

}  // namespace qorvi::theme
