// The trade tab's more-functions popup: the window blurred under black at
// 62 %, the entries in groups as white round icons, and the "回到交易" pill.
// The same in every theme.
#pragma once

#include <QColor>
#include <chrono>

namespace qorvi::theme {

struct TradeMorePopupStyle {
  std::chrono::milliseconds slide{200};
  qreal blurSigma = 30;
  QColor barrier{QColor::fromRgbF(0, 0, 0, 0.62f)};
  qreal sideInset = 18;
  qreal bottomInset = 48;
  qreal groupPadding = 18;
  int groupTitlePixelSize = 16;
  qreal groupTitleInset = 8;
  qreal groupTitleGap = 12;
  qreal cellWidth = 68;
  qreal cellGap = 22;
  qreal lineGap = 20;
  qreal circle = 44;
  int iconPixelSize = 22;
  qreal titleGap = 10;
  int titlePixelSize = 13;
  QColor groupTitle{Qt::white};
  QColor icon{Qt::white};
  QColor title{QColor::fromRgbF(1, 1, 1, 0.8f)};
  qreal backWidth = 100;
  qreal backHeight = 36;
  qreal backRadius = 18;
  qreal backBottom = 24;
  int backPixelSize = 15;
  int backWeight = 500;
  QColor backBg{QColor::fromRgbF(1, 1, 1, 0.8f)};
  QColor backFg{QColor::fromRgba(0xFF181818)};
};

}  // namespace qorvi::theme
