#include "app/widgets/painting/box_shadow.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace qorvi::painting {

namespace {

// One pass of a box blur of radius r over the rows (or, transposed, the
// columns) of a premultiplied image.
void boxBlurPass(QImage& image, int r, bool horizontal) {
  if (r <= 0) return;
  const int w = image.width();
  const int h = image.height();
  const int lines = horizontal ? h : w;
  const int length = horizontal ? w : h;
  std::vector<std::array<int, 4>> line(static_cast<std::size_t>(length));
  const int window = 2 * r + 1;
  for (int l = 0; l < lines; ++l) {
    auto pixel = [&](int i) -> QRgb& {
      const int x = horizontal ? i : l;
      const int y = horizontal ? l : i;
      return reinterpret_cast<QRgb*>(image.scanLine(y))[x];
    };
    for (int i = 0; i < length; ++i) {
      const QRgb p = pixel(i);
      line[static_cast<std::size_t>(i)] = {qAlpha(p), qRed(p), qGreen(p), qBlue(p)};
    }
    std::array<int, 4> sum{0, 0, 0, 0};
    auto at = [&](int i) -> const std::array<int, 4>& {
      static const std::array<int, 4> zero{0, 0, 0, 0};
      return (i < 0 || i >= length) ? zero : line[static_cast<std::size_t>(i)];
    };
    for (int i = -r; i <= r; ++i) {
      for (int c = 0; c < 4; ++c) sum[static_cast<std::size_t>(c)] += at(i)[static_cast<std::size_t>(c)];
    }
    for (int i = 0; i < length; ++i) {
      pixel(i) = qRgba(sum[1] / window, sum[2] / window, sum[3] / window, sum[0] / window);
      for (int c = 0; c < 4; ++c) {
        sum[static_cast<std::size_t>(c)] +=
            at(i + r + 1)[static_cast<std::size_t>(c)] - at(i - r)[static_cast<std::size_t>(c)];
      }
    }
  }
}

QPixmap shadowPixmap(const QSizeF& size, qreal radius, const QColor& color, qreal sigma, int pad) {
  const QString key = QStringLiteral("qorvi_shadow_%1x%2_%3_%4_%5")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(radius)
                          .arg(color.rgba(), 0, 16)
                          .arg(sigma);
  QPixmap cached;
  if (QPixmapCache::find(key, &cached)) return cached;
  QImage image(qCeil(size.width()) + 2 * pad, qCeil(size.height()) + 2 * pad, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(QPointF(pad, pad), size), radius, radius);
  }
  // Three box blurs come close to a Gaussian of the same deviation.
  const int r = std::max(0, static_cast<int>(std::lround(std::sqrt(sigma * sigma * 4.0 + 1.0) - 1.0) / 2));
  for (int i = 0; i < 3; ++i) {
    boxBlurPass(image, r, true);
    boxBlurPass(image, r, false);
  }
  cached = QPixmap::fromImage(std::move(image));
  QPixmapCache::insert(key, cached);
  return cached;
}

}  // namespace

qreal blurSigma(qreal blurRadius) { return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0; }

void paintBoxShadow(QPainter& painter, const QRectF& box, qreal radius, const BoxShadow& shadow) {
  if (!shadow.color.isValid() || shadow.color.alpha() == 0) return;
  const QRectF spread = box.adjusted(-shadow.spreadRadius, -shadow.spreadRadius, shadow.spreadRadius,
                                     shadow.spreadRadius);
  if (spread.isEmpty()) return;
  const qreal sigma = blurSigma(shadow.blurRadius);
  const int pad = static_cast<int>(std::ceil(sigma * 3.0));
  const QPixmap pixmap = shadowPixmap(spread.size(), radius + shadow.spreadRadius, shadow.color, sigma, pad);
  painter.drawPixmap(spread.topLeft() + shadow.offset - QPointF(pad, pad), pixmap);
}

void paintBoxDecoration(QPainter& painter, const QRectF& box, const BoxDecoration& decoration, const QColor& fill) {
  const qreal radius = decoration.shape == BoxShape::circle ? std::min(box.width(), box.height()) / 2.0
                                                            : decoration.radius.value_or(0.0);
  for (const BoxShadow& shadow : decoration.shadows) paintBoxShadow(painter, box, radius, shadow);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  if (decoration.shape == BoxShape::circle) {
    path.addEllipse(box.center(), radius, radius);
  } else {
    path.addRoundedRect(box, radius, radius);
  }
  if (fill.isValid()) painter.fillPath(path, fill);
  if (decoration.gradient) painter.fillPath(path, *decoration.gradient);
  if (decoration.borderWidth > 0 && decoration.borderColor.isValid()) {
    const qreal inset = decoration.borderWidth / 2.0;
    QPainterPath border;
    const QRectF inner = box.adjusted(inset, inset, -inset, -inset);
    if (decoration.shape == BoxShape::circle) {
      border.addEllipse(inner.center(), radius - inset, radius - inset);
    } else {
      border.addRoundedRect(inner, std::max<qreal>(0, radius - inset), std::max<qreal>(0, radius - inset));
    }
    painter.strokePath(border, QPen(decoration.borderColor, decoration.borderWidth));
  }
  painter.restore();
}

}  // namespace qorvi::painting
