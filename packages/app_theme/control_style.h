// The style tables of the smaller controls: buttons, the focus ring, the
// refresh rows, the page bars and list rows, the expandable text, the overlay
// scroll bar, the theme-following wrappers and the popovers. Sizes are the same in every theme; colours are
// palette roles, filled in by Styles::build.
#pragma once

#include <QColor>

namespace qorvi::theme {

// The large pill-shaped action button.
struct PrimaryButtonStyle {
  // As round as the button's height allows.
  qreal radius = 44;
  int labelPixelSize = 16;
  int labelWeight = 500;
  // The label's opacity while disabled, and the tint of primaryText over the
  // button under the pointer and while pressed.
  qreal disabledLabelOpacity = 0.3;
  qreal overOpacity = 0.04;
  qreal downOpacity = 0.12;

  QColor disabledBg;
};

// The focus ring of a keyboard-operable button.
struct FocusRingStyle {
  qreal radius = 4;
  // Between the button and the ring.
  qreal spacing = 2;
};

// The full-width action button with a spinner.
struct LoadingButtonStyle {
  int height = 40;
  qreal radius = 4;
  int textPixelSize = 16;
  // The spinner's box before the text, and the spinner in it.
  int spinnerBox = 30;
  qreal spinnerRadius = 8;

  QColor disabledBg;
};

// The pull-to-refresh header and the load-more footer.
struct RefreshStyle {
  int height = 60;
  int iconPixelSize = 14;
  // Between the icon and the text.
  int gap = 7;
  // 0: the secondary content font's size.
  int textPixelSize = 0;
  // Invalid: tertiaryText.
  QColor fg;
};

// The bars of the account and settings pages and their list rows.
struct AppBarStyle {
  int height = 44;
  int titlePixelSize = 18;
  int titleWeight = 500;
  // The slot at the bar's leading edge, and the back arrow centred in it.
  int leadingWidth = 56;
  int backIconSize = 24;
  qreal dividerWidth = 0.5;
  // The bottom line of the plain bar.
  int shadowHeight = 1;

  qreal tileDividerIndent = 16;
  qreal tileDividerWidth = 0.5;
};

// A long text with its "展开" / "收起" toggle.
struct FlexTextStyle {
  int labelPixelSize = 13;
  int iconPixelSize = 12;
  // Between the label and the icon.
  qreal toggleGap = 2;
  int toggleHeight = 20;
};

// The theme-following text and image wrappers.
struct ThemedContentStyle {
  // Of text whose style gives no size.
  int textPixelSize = 16;
  int imageSide = 48;
};

// The thin scroll bar over a scroll area's edge.
struct ScrollBarStyle {
  int thickness = 4;
  int minThumb = 18;
};

// The popovers and the menus that open over an anchor.
struct PopoverStyle {
  qreal arrowSize = 10;
  // Kept from the window's edges, and the arrow kept this far in from the sides.
  qreal screenEdge = 10;
  qreal arrowEdge = 16;
  // Between an anchor and a menu opened above or below it.
  qreal menuGap = 5;
};

}  // namespace qorvi::theme
