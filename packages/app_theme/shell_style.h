// The main window's own frame: the title bar's entries and avatar, the side
// bar's tabs and its trade-account entry, and the log-out confirmations.
// Boxes that hold text size themselves to it; the sizes here are the parts
// they are made of.
#pragma once

#include <QColor>

namespace qorvi::theme {

class CustomColor;
struct Styles;

// The title bar's entries (glyph, gap, label) and the avatar at its end.
struct TitleBarStyle {
  int height = 40;
  int glyphPixelSize = 16;
  int textPixelSize = 12;
  int glyphGap = 4;
  int itemPadding = 7;
  int rightPadding = 24;
  int avatarSize = 24;
  // The gap after the skin entry, before the avatar.
  int skinRightMargin = 13;
  int skinMenuItemWidth = 94;

  QColor background;
  QColor glyphFg;
  QColor glyphHoverFg;
  QColor textFg;
  QColor avatarPlaceholderFg;
};

// A page tab of the side bar: its icon, and the label under it.
struct SideBarTabStyle {
  int iconBottomMargin = 4;
  int labelPixelSize = 12;

  QColor activeFg;
  QColor hoverFg;
  QColor idleFg;
};

// The side bar's trade-account entry: a 16-px icon over its label, in a box
// as tall as both and as wide as the widest of its three labels.
struct SideBarAccountStyle {
  int iconSize = 16;
  int labelPixelSize = 12;
  int minWidth = 50;
  int minHeight = 30;

  QColor fg;
  QColor hoverFg;
};

// The confirmations of a log-out (the user's, a trade account's): one
// action under the question.
struct LogoutDialogStyle {
  int width = 400;
  int actionWidth = 88;
};

void assignShellStyles(Styles& s, const CustomColor& c);

}  // namespace qorvi::theme
