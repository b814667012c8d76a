// The style tables of the status views: the loading, empty and error
// placeholders of lists and pages, the end-of-list tip and the skeleton rows.
// Sizes are the same in every theme; colours are palette roles or fixed,
// filled in by Styles::build.
#pragma once

#include <QColor>
#include <QSizeF>

namespace qorvi::theme {

// StatusContainer's default loading, empty and error views.
struct StatusViewStyle {
  int pictureWidth = 130;
  // The tertiary content font.
  int textPixelSize = 13;
  int spinnerRadius = 12;
  // Under the spinner, the empty picture and the error picture.
  int loadingGap = 13;
  int emptyGap = 6;
  int errorGap = 13;
  // Between the error text and the retry link.
  int retryGap = 10;
};

// The placeholder of an empty list.
struct EmptyDataStyle {
  int pictureWidth = 150;
  // Above and below, when the caller asks for padding.
  int paddingV = 65;
  int textPixelSize = 12;
};

// The placeholder of a list whose data failed to load; the same in every theme.
struct ErrorDataStyle {
  int paddingTop = 20;
  int pictureWidth = 150;
  int pictureGap = 10;
  int textPixelSize = 12;
  int buttonGap = 20;
  int buttonPixelSize = 14;
  int buttonPaddingH = 16;
  int buttonPaddingV = 6;
  // A pill: as round as the button's height allows.
  qreal buttonRadius = 30;
  qreal buttonBorderWidth = 1;

  QColor textFg{QColor::fromRgba(0xFF999999)};
  QColor buttonFg{QColor::fromRgba(0xFFE92424)};
};

// The small placeholders: no data yet, a function to come, a picture that
// did not load.
struct PlaceholderStyle {
  int pictureHeight = 80;
  int textPixelSize = 12;
  int loadFailPictureHeight = 50;
  int loadFailGap = 16;
  int loadFailTextPixelSize = 14;
};

// The end of a list: a short text between two short hairlines.
struct NomoreTipsStyle {
  int textPixelSize = 11;
  qreal dividerWidth = 10;
  qreal dividerHeight = 0.3;
  qreal dividerMargin = 5;

  QColor fg;
};

// Grey bars standing in for the rows of a loading list.
struct SkeletonStyle {
  qreal barHeight = 15;
  qreal barGap = 10;
  qreal marginH = 16;
  qreal marginV = 12;
  QSizeF block{120, 80};
  qreal radius = 3;
  // What the longest bar leaves of the row's width: the margins, and with a
  // picture also the block and its gap.
  qreal barInset = 32;
  qreal barInsetWithBlock = 180;

  QColor fg;
};

}  // namespace qorvi::theme
