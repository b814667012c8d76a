#include "app/module/utils/kline_chart/component/utils/kept_lines.h"

#include "app/module/utils/kline_chart/component/renderer/render_cache.h"

#include <QByteArray>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace qorvi::kline {

namespace {

template <class T>
void append(QByteArray& key, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  key.append(bytes, sizeof(T));
}

// The device pixels per unit: 1 under a translation, a whole number under
// such a scale; 0 when the rows cannot be kept.
double keptRatio(const QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return 0;
  const QTransform device = painter.deviceTransform();
  double ratio = 1;
  if (device.type() == QTransform::TxScale) {
    ratio = device.m11();
    // Powers of two: a place divided by them and multiplied back is exact.
    if (device.m22() != ratio || (ratio != 2 && ratio != 4)) return 0;
  } else if (device.type() > QTransform::TxTranslate) {
    return 0;
  }
  if (painter.opacity() != 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver) return 0;
  const QPen& pen = painter.pen();
  // Wider pens take the general stroker, whose pixels depend on more than
  // the place within a pixel.
  const bool thin = pen.isCosmetic() ? pen.widthF() <= 1 : pen.widthF() * ratio <= 1;
  return pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern && thin ? ratio : 0;
}

}  // namespace

namespace {

// A row (or a column) of lines at one height (or one x).
void drawKeptLines(QPainter& painter, RenderCacheManager* manager, const QLineF* lines, int count, bool vertical) {
  if (count <= 0) return;
  const double ratio = manager && manager->keepsStrokes() ? keptRatio(painter) : 0;
  if (ratio == 0) return painter.drawLines(lines, count);
  // Across the lines and along them.
  const auto across = [vertical](const QPointF& p) { return vertical ? p.x() : p.y(); };
  const auto along = [vertical](const QPointF& p) { return vertical ? p.y() : p.x(); };
  const double at = across(lines[0].p1());
  double first = std::numeric_limits<double>::infinity();
  double last = -first;
  for (int i = 0; i < count; ++i) {
    const QLineF& l = lines[i];
    if (across(l.p1()) != at || across(l.p2()) != at || !std::isfinite(along(l.p1())) ||
        !std::isfinite(along(l.p2()))) {
      return painter.drawLines(lines, count);
    }
    first = std::min({first, along(l.p1()), along(l.p2())});
    last = std::max({last, along(l.p1()), along(l.p2())});
  }
  const QTransform device = painter.deviceTransform();
  const double dx = device.dx();
  const double dy = device.dy();
  const double dAlong = vertical ? dy : dx;
  const double dAcross = vertical ? dx : dy;
  const QPen& pen = painter.pen();
  // Caps and antialiasing reach this far past the line's ends and sides, in device pixels.
  const double reach = std::max(1.0, pen.widthF() * (pen.isCosmetic() ? 1 : ratio)) / 2 + 2;
  const double deviceAt = at * ratio + dAcross;
  if (!std::isfinite(deviceAt) || !std::isfinite(first * ratio + dAlong) || !std::isfinite(last * ratio + dAlong)) {
    return painter.drawLines(lines, count);
  }
  // The strip's origin on whole device pixels: subtracting it keeps each
  // coordinate's place within its pixel exactly.
  const double originAlong = std::floor(first * ratio + dAlong - reach);
  const double originAcross = std::floor(deviceAt - reach);
  const double length = std::ceil(last * ratio + dAlong + reach - originAlong) + 1;
  const double thickness = std::ceil(deviceAt + reach - originAcross) + 1;
  if (!(length > 0 && length <= 16384 && thickness > 0 && thickness <= 64)) return painter.drawLines(lines, count);
  const double originX = vertical ? originAcross : originAlong;
  const double originY = vertical ? originAlong : originAcross;
  const double width = vertical ? thickness : length;
  const double height = vertical ? length : thickness;

  QVarLengthArray<QLineF, 64> local;
  local.reserve(count);
  const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
  QByteArray key;
  key.reserve(40 + 16 * count);
  append(key, quint64(pen.color().rgba64()));
  append(key, pen.widthF());
  append(key, int(pen.capStyle()));
  append(key, pen.isCosmetic());
  append(key, antialiased);
  append(key, deviceAt - originAcross);
  append(key, ratio);
  append(key, vertical);
  for (int i = 0; i < count; ++i) {
    const QLineF l = vertical ? QLineF(deviceAt - originX, lines[i].y1() * ratio + dy - originY, deviceAt - originX,
                                       lines[i].y2() * ratio + dy - originY)
                              : QLineF(lines[i].x1() * ratio + dx - originX, deviceAt - originY,
                                       lines[i].x2() * ratio + dx - originX, deviceAt - originY);
    append(key, along(l.p1()));
    append(key, along(l.p2()));
    // At a scale the strip is stroked from the painter's own coordinates
    // under the same scale, as the target strokes them.
    local.append(ratio == 1 ? l : lines[i]);
  }
  // Under a clip of its own the antialiased stroker blends another way.
  if (antialiased && painter.hasClipping()) return painter.drawLines(lines, count);
  const QImage* strip = manager->keptStroke(key);
  if (!strip) {
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return painter.drawLines(lines, count);
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing, antialiased);
      p.setPen(pen);
      if (ratio != 1) p.setTransform(QTransform(ratio, 0, 0, ratio, dx - originX, dy - originY));
      p.drawLines(local.data(), count);
    }
    if (ratio != 1) image.setDevicePixelRatio(ratio);
    manager->keepStroke(key, std::move(image));
    strip = manager->keptStroke(key);
  }
  if (ratio == 1) return painter.drawImage(QPointF(originX - dx, originY - dy), *strip);
  // Placed in device pixels: the painter's coordinates without its own
  // transform are the device's divided by the ratio.
  painter.save();
  painter.resetTransform();
  const QTransform unmoved = painter.deviceTransform();
  painter.drawImage(QPointF((originX - unmoved.dx()) / ratio, (originY - unmoved.dy()) / ratio), *strip);
  painter.restore();
}

}  // namespace

void drawKeptHorizontalLines(QPainter& painter, RenderCacheManager* manager, const QLineF* lines, int count) {
  drawKeptLines(painter, manager, lines, count, false);
}

void drawKeptVerticalLines(QPainter& painter, RenderCacheManager* manager, const QLineF* lines, int count) {
  drawKeptLines(painter, manager, lines, count, true);
}

}  // namespace qorvi::kline
