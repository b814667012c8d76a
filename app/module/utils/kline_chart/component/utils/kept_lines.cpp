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

bool keepable(const QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return false;
  if (painter.deviceTransform().type() > QTransform::TxTranslate) return false;
  if (painter.opacity() != 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver) return false;
  const QPen& pen = painter.pen();
  // Wider pens take the general stroker, whose pixels depend on more than
  // the place within a pixel.
  return pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern && pen.widthF() <= 1;
}

}  // namespace

void drawKeptHorizontalLines(QPainter& painter, RenderCacheManager* manager, const QLineF* lines, int count) {
  if (count <= 0) return;
  if (!manager || !manager->keepsStrokes() || !keepable(painter)) return painter.drawLines(lines, count);
  const double y = lines[0].y1();
  double left = std::numeric_limits<double>::infinity();
  double right = -left;
  for (int i = 0; i < count; ++i) {
    const QLineF& l = lines[i];
    if (l.y1() != y || l.y2() != y || !std::isfinite(l.x1()) || !std::isfinite(l.x2())) {
      return painter.drawLines(lines, count);
    }
    left = std::min({left, l.x1(), l.x2()});
    right = std::max({right, l.x1(), l.x2()});
  }
  const QTransform device = painter.deviceTransform();
  const double dx = device.dx();
  const double dy = device.dy();
  const QPen& pen = painter.pen();
  // Caps and antialiasing reach this far past the line's ends and sides.
  const double reach = std::max(1.0, pen.widthF()) / 2 + 2;
  const double deviceY = y + dy;
  if (!std::isfinite(deviceY) || !std::isfinite(left + dx) || !std::isfinite(right + dx)) {
    return painter.drawLines(lines, count);
  }
  // The strip's origin on whole device pixels: subtracting it keeps each
  // coordinate's place within its pixel exactly.
  const double originX = std::floor(left + dx - reach);
  const double originY = std::floor(deviceY - reach);
  const double width = std::ceil(right + dx + reach - originX) + 1;
  const double height = std::ceil(deviceY + reach - originY) + 1;
  if (!(width > 0 && width <= 16384 && height > 0 && height <= 64)) return painter.drawLines(lines, count);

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
  append(key, deviceY - originY);
  for (int i = 0; i < count; ++i) {
    const QLineF l(lines[i].x1() + dx - originX, deviceY - originY, lines[i].x2() + dx - originX, deviceY - originY);
    append(key, l.x1());
    append(key, l.x2());
    local.append(l);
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
      p.drawLines(local.data(), count);
    }
    manager->keepStroke(key, std::move(image));
    strip = manager->keptStroke(key);
  }
  painter.drawImage(QPointF(originX - dx, originY - dy), *strip);
}

}  // namespace qorvi::kline
