// The style tables of the toasts and the loading overlay: the bottom toast,
// the failed-request toast, the push-message banner and the loading box.
// Sizes are the same in every theme; colours are palette roles, filled in by
// Styles::build.
#pragma once

#include "app_theme/box_shadow_style.h"
#include "app_theme/text_style.h"

#include <QColor>

namespace qorvi::theme {

// A toast of any content near the bottom of the window.
struct ToastStyle {
  int sideMargin = 16;
  // Above the bottom edge: the view inset (none on the desktop), 24 and 44.
  int bottomSpace = 24 + 44;
};

// The toast of a failed request: its message over the code and the path.
struct NetworkToastStyle {
  int paddingH = 24;
  int paddingV = 12;
  int minWidth = 120;
  int maxWidth = 272;
  qreal radius = 4;
  // Between the message and the detail line.
  int gap = 6;
  int detailPixelSize = 10;

  QColor background;
  QColor detailFg;
};

// The banner of a push message near the top of the window.
struct BannerStyle {
  int width = 640;
  int sideMargin = 20;
  // Vertical alignment of the banner: -1 is the top edge, 1 the bottom.
  qreal alignment = -0.88;
  qreal radius = 12;
  int padding = 12;
  // Room for the shadow around the banner.
  int shadowRoom = 20;
  int iconSize = 24;
  int iconGap = 4;
  // Between the title row and the message.
  int lineGap = 6;
  qreal borderWidth = 0.5;
  TextStyle title{.pixelSize = 15, .weight = 500};
  TextStyle content{.pixelSize = 13, .weight = 400};

  QColor background;
  QColor border;
  QColor textFg;
  BoxShadow shadow{QColor(0, 0, 0, 61), QPointF(0, 4), 16, 0};
};

// The loading overlay's box: an indicator, a status text or both.
struct LoadingStyle {
  // Space between the box and the window edge it is placed against.
  int edgeSpace = 24;
  int spinnerRadius = 18;
  int iconSize = 40;
  int customIconSize = 35;

  int padding = 24;
  int statusOnlyPaddingV = 12;
  // Between the indicator and the status.
  int gap = 12;
  // The smallest box with an indicator and a status, both ways.
  int minSide = 122;
  int minStatusOnlyWidth = 120;
  int maxWidth = 272;
  int maxIndicatorOnlyWidth = 343;
  qreal radius = 8;

  QColor background;
  QColor iconFg{Qt::white};
};

}  // namespace qorvi::theme
