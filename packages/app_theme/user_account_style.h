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

// The personal information page (its rows, avatar, remark and log-out bar),
// the nickname and permission dialogs, and the mobile-number page's rows.
struct MineInfoStyle {
  int rowPadding = 16;
  int rowPixelSize = 15;
  int arrowSize = 16;
  qreal dividerWidth = 0.5;
  int avatarSize = 45;
  int cancelGap = 8;
  int remarkPixelSize = 11;
  QMargins remarkPadding{16, 8, 16, 0};
  int logoutHeight = 44;
  int logoutRadius = 22;
  int logoutPixelSize = 15;
  QMargins logoutMargins{16, 32, 16, 16};
  int dialogTextWidth = 300;
  int dialogTextPixelSize = 16;
  int nicknameFieldHeight = 44;
  int tipsPixelSize = 13;
  int buttonHeight = 44;
  QMargins buttonMargins{16, 32, 16, 16};
  QColor titleFg;        // primaryText
  QColor valueFg;        // secondaryText
  QColor arrowFg;        // remarksText
  QColor dividerFg;      // primaryDivider
  QColor placeholderFg;  // placeholderBackground
  QColor remarkFg;       // tertiaryText
  QColor rowBg;          // contentBackground
  QColor logoutFg;       // primary
  QColor logoutBg;       // contentBackground
  QColor linkFg;         // primary
};

void assignUserAccountStyles(Styles& s, const CustomColor& c);

}  // namespace qorvi::theme
