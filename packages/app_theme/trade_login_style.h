// The trade sign-in dialog, its pages and the account forms' clearable field.
// Sizes are the same in every theme; colours are palette roles, read from the
// theme's palette each time the tables are asked for (they are small).
#pragma once

#include <QColor>
#include <QMargins>

namespace qorvi::theme {

class AppTheme;
class CustomColor;

// The single-line field of the account forms: hint, text and up to three
// trailing controls (Caps Lock mark, clear, show/hide).
struct ClearableInputStyle {
  int textPixelSize = 22;
  int textWeight = 600;
  int hintPixelSize = 15;
  int hintWeight = 400;
  int capsLockSize = 20;
  int capsLockGap = 12;
  int clearIconSize = 16;
  int eyeIconSize = 16;
  // The clear and show/hide controls each sit in a box this wide.
  int controlWidth = 30;
  QColor textFg;       // primaryText
  QColor hintFg;       // tertiaryText
  QColor shownIconFg;  // secondaryText
  QColor lineFg;       // primaryDivider
};

struct TradeLoginStyle {
  int headerHeight = 36;
  int headerPixelSize = 14;
  QMargins pagePadding{24, 0, 24, 0};
  // Labelled input rows.
  int rowHeight = 40;
  int labelWidth = 75;
  int labelPixelSize = 14;
  int labelGap = 5;
  int inputPixelSize = 18;
  int hintPixelSize = 14;
  int eyeSize = 16;
  int capsLockSize = 20;
  int capsLockGap = 12;
  // Error lines: 16 px on the account page, 14 px elsewhere.
  int errorPixelSize = 12;
  int accountErrorHeight = 16;
  int errorHeight = 14;
  // The main button.
  int buttonHeight = 40;
  qreal buttonRadius = 4;
  int buttonPixelSize = 16;
  int spinnerSize = 30;
  // Links under the button.
  int linkPixelSize = 12;
  int linkRowHeight = 12;
  int linkSpacing = 24;
  // The agreement row.
  int agreementPixelSize = 13;
  int agreementMinPixelSize = 12;
  int tickWidth = 15;
  int tickGap = 7;
  // The SMS page.
  int smsHeadingPixelSize = 16;
  int smsLinePixelSize = 13;
  int resendPixelSize = 14;
  // The prompts of the password change.
  int promptIconSize = 48;
  int promptHeadingPixelSize = 16;
  int promptTextPixelSize = 14;
  int sloganPixelSize = 12;
  QColor headerBg;     // panelBackground
  QColor headerFg;     // primaryText
  QColor labelFg;      // secondaryText
  QColor inputFg;      // primaryText
  QColor hintFg;       // tertiaryText
  QColor dividerFg;    // primaryDivider
  QColor errorFg;      // lightRed (0xFFEF6666)
  QColor buttonBg;     // primary
  QColor disabledBg;   // grey
  QColor buttonFg;     // buttonText
  QColor linkFg;       // primary
  QColor eyeFg;        // grey
  QColor warningFg;    // orange
  QColor successFg;    // lightGreen (0xFF69C276)
  QColor pageBg;       // contentBackground
  QColor textFg;       // primaryText
  QColor secondaryFg;  // secondaryText
};

// The stand-alone page of the forced first-login password change.
struct FirstLoginPasswordStyle {
  int sidePadding = 20;
  int titlePixelSize = 26;
  int titleWeight = 600;
  int noticeGap = 10;
  int labelPixelSize = 14;
  int inputGap = 5;
  int inputHeight = 50;
  int rowGap = 16;
  int errorGap = 16;
  int errorPixelSize = 12;
  int buttonGap = 88;
  int buttonHeight = 44;
  QColor titleFg;   // primaryText
  QColor noticeFg;  // secondaryText
  QColor labelFg;   // secondaryText
  QColor errorFg{233, 36, 36};
};

struct TradeLoginStyles {
  ClearableInputStyle clearableInput;
  TradeLoginStyle tradeLogin;
  FirstLoginPasswordStyle firstLoginPassword;
};

// The tables of the palette `c`.
[[nodiscard]] TradeLoginStyles tradeLoginStyles(const CustomColor& c);
// The tables of the theme in force for `theme`.
[[nodiscard]] TradeLoginStyles tradeLoginStyles(const AppTheme& theme);

}  // namespace qorvi::theme
