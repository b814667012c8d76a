// The style tables of the dialogs after a trade login (the mainland investor
// declaration and its success notice, the BCAN consent page and its notice)
// and of the account and trade-password retrieval pages. Sizes are the same
// in every theme; colours are palette roles of the theme in force.
#pragma once

#include <QColor>

namespace qorvi::theme {

class AppTheme;
class CustomColor;

// A bordered or filled 100 × 32 button of these dialogs.
struct CheckButtonStyle {
  int width = 100;
  int height = 32;
  qreal radius = 4;
  int pixelSize = 14;
  qreal disabledTextOpacity = 0.3;
  // Over the background while hovered and pressed.
  qreal hoverOverlay = 0.08;
  qreal pressOverlay = 0.16;
  QColor primaryBg;
  QColor disabledBg;
  QColor primaryFg;
  QColor outlineFg;
  QColor outlineBorder;
};

struct DeclarationStyle {
  int sidePadding = 24;
  int headingPixelSize = 16;
  int headingTop = 24;
  int headingBottom = 22;
  int boxPadding = 16;
  qreal boxRadius = 4;
  int clausePixelSize = 14;
  int leadGap = 12;
  int bulletGap = 5;
  int tickRowTop = 24;
  int tickBox = 24;
  int tickImage = 16;
  int tickGap = 8;
  int buttonsTop = 48;
  int buttonsBottom = 24;
  int buttonGap = 23;
  // The success notice.
  int successImage = 24;
  int successGap = 12;
  int successTitlePixelSize = 16;
  int successButtonTop = 24;

  QColor headingFg;
  QColor boxBg;
  QColor leadFg;
  QColor clauseFg;
  QColor agreementFg;
  QColor tickOnFg;
  QColor tickOffFg;
  QColor successContentFg;
};

struct BcanPageStyle {
  int titleBarHeight = 36;
  int titlePixelSize = 14;
  int statementTop = 24;
  int statementTitlePixelSize = 16;
  int statementSubtitlePixelSize = 14;
  int boxMargin = 24;
  qreal boxBorder = 0.5;
  qreal boxRadius = 4;
  int paragraphPixelSize = 14;
  qreal paragraphLineHeight = 1.5;
  int bodySideMargin = 16;
  int consentTop = 24;
  int consentInset = 24;
  int tickPixelSize = 14;
  int consentPixelSize = 14;
  int corporateTop = 8;
  int corporatePixelSize = 12;
  int buttonRowHeight = 40;
  qreal buttonRowTop = 13.5;
  qreal buttonRowBottom = 33.5;
  int buttonGap = 23;
  // The consent-submitted notice.
  int noticeImage = 48;
  int noticeGap = 12;
  int noticeTitlePixelSize = 16;
  int noticeTipsPixelSize = 14;
  int noticeSidePadding = 32;

  QColor titleFg;
  QColor statementFg;
  QColor boxBorderFg;
  QColor paragraphFg;
  QColor boldFg;
  QColor tickOnFg;
  QColor tickOffFg;
  QColor consentFg;
  QColor corporateFg;
};

struct RetrievalPageStyle {
  int sidePadding = 24;
  int topPadding = 24;
  int titlePixelSize = 26;
  int subTitlePixelSize = 22;
  int labelPixelSize = 13;
  int labelTop = 24;
  int labelGap = 8;
  int inputHeight = 50;
  int inputPixelSize = 22;
  int errorPixelSize = 13;
  int tipPixelSize = 11;
  int tipLineHeight = 18;
  int tipTop = 16;
  int buttonTop = 32;
  int buttonHeight = 44;
  int regionPixelSize = 22;
  int regionRowHeight = 28;
  int regionListMaxHeight = 400;
  int regionInsetLeft = 20;
  int regionInsetRight = 100;
  int regionSlideMs = 250;
  int errorSlideMs = 200;
  // The code page.
  int codeLinePixelSize = 14;
  int codeBox = 44;
  int codePixelSize = 26;
  int countdownPixelSize = 14;
  // The success page.
  int successIcon = 20;
  int successPixelSize = 20;
  int messagePixelSize = 14;
  int loginButtonHeight = 40;
  int hotlinePixelSize = 11;
  int warmTipsPixelSize = 12;

  QColor titleFg;
  QColor labelFg;
  QColor tipFg;
  QColor errorFg{QColor::fromRgba(0xFFF54345)};
  QColor accentFg;
  QColor countdownFg;
  QColor regionFg;
  QColor listBorder;
  QColor listBg;
  QColor successFg;
};

struct AccountCheckStyles {
  CheckButtonStyle checkButton;
  DeclarationStyle declaration;
  BcanPageStyle bcanPage;
  RetrievalPageStyle retrievalPage;

  [[nodiscard]] static AccountCheckStyles build(const CustomColor& c);
};

// The tables of the theme in force (made once per palette).
[[nodiscard]] const AccountCheckStyles& accountCheckStyles(const AppTheme& theme);

}  // namespace qorvi::theme
