// The sizes of the tab layout's news home page, its small pages (customer
// support, message box, PDF viewer) and the theme page of the "mine" module.
// Colours are palette roles read at paint time, except the message box's
// bar, which stays white with near-black text in every theme.
#pragma once

#include <QColor>
#include <QtGlobal>

namespace qorvi::theme {

struct HomePageStyle {
  // The tab bar under the (zero-high) app bar, its labels packed from the start.
  int tabBarHeight = 44;
  qreal labelPx = 15;
  // The app bar's elevation, drawn as a line in the primary divider colour.
  qreal shadow = 0.2;
};

struct SmallPagesStyle {
  int titlePx = 18;
  int bodyPx = 15;
  // The message box's bar: the same in both themes.
  QColor messageBarBackground = QColor::fromRgb(0xFFFFFF);
  QColor messageBarForeground = QColor::fromRgb(0x181818);
};

struct ThemeSettingStyle {
  // The block of picture cards; each card: picture, gap, check line.
  int cardsHeight = 212;
  int pictureGap = 20;
  int checkGap = 4;
  qreal checkSize = 16;
  int captionPx = 15;
  int afterCards = 8;
  // The follow-system row and its hint.
  int rowHeight = 52;
  int rowPadding = 16;
  int rowLabelPx = 15;
  int hintPx = 13;
  int hintPaddingTop = 8;
};

}  // namespace qorvi::theme
