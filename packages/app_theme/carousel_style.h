// The motion table of the house carousel: how long a page change takes, how
// fast a released drag must be to turn the page, and how a sideways scroll
// turns it; the pace of auto-play and the page indicator's bars. The same in
// every theme: the bars are black over any picture.
#pragma once

#include <QColor>
#include <QEasingCurve>

namespace qorvi::theme {

struct CarouselStyle {
  // A page change by the owner or the snap after a gesture.
  int animationMs = 300;
  QEasingCurve::Type curve = QEasingCurve::OutCubic;
  // A drag released at least this fast (logical pixels per millisecond)
  // turns to the neighbour in its direction, however short it was.
  qreal flingVelocity = 0.4;
  // Only the pointer's last movements count for the release speed.
  int velocityWindowMs = 100;
  // A touchpad swipe: the gesture ends after this long without a scroll, and
  // turns the page when it moved at least this fraction of a page.
  int scrollSettleMs = 160;
  qreal scrollTurnFraction = 0.2;
  // A sideways wheel turns one page per notch.
  int wheelNotch = 120;

  // Auto-play: the pause on one page, then the turn to the next.
  int autoPlayIntervalMs = 3000;
  int autoPlayTransitionMs = 800;

  // The indicator: one bar per page, centred over the bottom edge; the bar of
  // the page in view is wider and darker, and widths change over a short time.
  qreal indicatorCurrentWidth = 12;
  qreal indicatorWidth = 4;
  qreal indicatorHeight = 4;
  qreal indicatorGap = 4;
  qreal indicatorBottom = 8;
  QColor indicatorCurrentColor = QColor(0, 0, 0, 128);
  QColor indicatorColor = QColor(0, 0, 0, 77);
  int indicatorAnimationMs = 200;
};

}  // namespace qorvi::theme
