#include "app/widgets/table/band_fill.h"

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QTransform>
#include <algorithm>

namespace qorvi::table {

namespace {
bool gBands = true;
}  // namespace

void setFillBandsEnabled(bool on) { gBands = on; }

void fillInBands(QPainter& painter, const QRectF& rect, const QColor& color) {
  const QTransform t = painter.deviceTransform();
  if (!gBands || color.alpha() == 255 || painter.testRenderHint(QPainter::Antialiasing) ||
      t.type() > QTransform::TxScale || t.m22() <= 0) {
    painter.fillRect(rect, color);
    return;
  }
  // The device rows a single fill covers: its edges mapped and rounded to
  // whole pixels. Each band maps back onto whole device rows.
  const QRectF r = rect.normalized();
  const QRectF device = t.mapRect(r);
  const int top = qRound(device.top());
  const int bottom = qRound(device.bottom());
  if (bottom - top <= kFillBandRows) {
    painter.fillRect(rect, color);
    return;
  }
  const auto logical = [&t](int y) { return (y - t.dy()) / t.m22(); };
  for (int y = top; y < bottom; y += kFillBandRows) {
    const int end = std::min(bottom, y + kFillBandRows);
    const qreal from = logical(y);
    painter.fillRect(QRectF(r.left(), from, r.width(), logical(end) - from), color);
  }
}

}  // namespace qorvi::table
