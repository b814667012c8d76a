// The motion table of the house carousel: how long a page change takes, how
// fast a released drag must be to turn the page, and how a sideways scroll
// turns it. The same in every theme; nothing here is a colour.
#pragma once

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
};

}  // namespace qorvi::theme
