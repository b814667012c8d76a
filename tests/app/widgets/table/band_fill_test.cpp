#include "app/widgets/table/band_fill.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <gtest/gtest.h>

namespace qorvi::table {
namespace {

// A ground where every pixel differs from its neighbours, so a band that
// misses or doubles a row shows.
QImage ground(QImage::Format format, qreal dpr) {
  QImage image(static_cast<int>(180 * dpr), static_cast<int>(300 * dpr), format);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x + y) % 256));
  }
  image.setDevicePixelRatio(dpr);
  return image;
}

struct Case {
  const char* name;
  QRectF rect;
  QColor color;
  QPointF translate;
  bool antialiased = false;
  qreal dpr = 1;
  QRegion clip;
};

TEST(BandFill, CoversExactlyThePixelsOfOneFill) {
  const QColor tint(233, 36, 36, 10);
  const Case cases[] = {
      {"tall list tint", QRectF(0, 0, 160, 290), tint, {}},
      {"a whole number of bands", QRectF(4, 2, 100, 4 * kFillBandRows), tint, {}},
      {"fractional edges", QRectF(10.4, 3.5, 90.6, 250.49), tint, {}},
      {"half a pixel down", QRectF(0.5, 0.5, 120, 200), tint, {}},
      {"shorter than a band", QRectF(5, 5, 50, 20), tint, {}},
      {"moved by whole pixels", QRectF(0, 0, 100, 200), tint, {7, 11}},
      {"moved by a fraction", QRectF(0, 0, 100, 200), tint, {0.5, 0.25}},
      {"antialiased", QRectF(0.3, 0.7, 100, 200), tint, {}, true},
      {"opaque", QRectF(3, 3, 100, 250), QColor(20, 40, 60), {}},
      {"device scale 2", QRectF(0, 0.5, 90, 140.5), tint, {}, false, 2},
      {"under a clip of strips", QRectF(0, 0, 170, 290), QColor(0, 160, 80, 60), {}, false, 1,
       QRegion(20, 0, 30, 290) + QRegion(90, 40, 50, 100)},
  };
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      QImage once = ground(format, c.dpr);
      QImage banded = once;
      for (QImage* image : {&once, &banded}) {
        QPainter p(image);
        p.setRenderHint(QPainter::Antialiasing, c.antialiased);
        p.translate(c.translate);
        if (!c.clip.isEmpty()) p.setClipRegion(c.clip);
        if (image == &once) {
          p.fillRect(c.rect, c.color);
        } else {
          fillInBands(p, c.rect, c.color);
        }
      }
      EXPECT_EQ(once, banded);
    }
  }
}

}  // namespace
}  // namespace qorvi::table
