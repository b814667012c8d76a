// The style table of the semicircular ratio dial of the derivatives and
// warrant statistics. Sizes are the same in every theme; colours are palette
// roles, filled in by Styles::build.
#pragma once

#include <QColor>

namespace qorvi::theme {

struct RatioDialStyle {
  int labelPixelSize = 11;
  qreal labelOpacity = 0.45;
  // Between the labels' circle and the ticks, and the ticks and the arc's centre line.
  qreal tickInset = 6;
  qreal arcInset = 16;
  qreal majorTick = 4;
  qreal minorTick = 2;
  qreal tickWidth = 1;
  qreal tickOpacity = 0.2;
  qreal trackOpacity = 0.1;
  qreal arcWidth = 24;
  int percentPixelSize = 33;
  int percentWeight = 700;
  // Between the percentage's bottom and the dial's bottom edge.
  qreal percentBottom = 16;

  QColor labelFg;
  QColor dial;
  QColor gradientStart;
  QColor percentFg;
};

}  // namespace qorvi::theme
