// A translucent fill of a tall area, painted as bands of a few dozen pixel
// rows. The toolkit hands a blended fill taller than about a hundred rows to
// its thread pool in pieces and waits for them: for the faint tints under
// lists that wait (waking the pool's threads) costs several times the fill
// itself, and far more on a busy machine. Bands stay on the calling thread and
// cover exactly the pixels of one fill.
#pragma once

class QBrush;
class QColor;
class QPainter;
class QRectF;

namespace qorvi::table {

// Rows per band: below the height from which the toolkit spreads a fill.
inline constexpr int kFillBandRows = 32;

// Fills `rect` like QPainter::fillRect. Opaque colours (never spread),
// antialiased painters and rotated or sheared ones fill in one call.
void fillInBands(QPainter& painter, const QRectF& rect, const QColor& color);

// Off: every fill in one call (the bench's same-run baseline). On by default.
void setFillBandsEnabled(bool on);

}  // namespace qorvi::table
