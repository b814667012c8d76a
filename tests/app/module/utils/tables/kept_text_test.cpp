// The texts the order tables keep laid out: drawn from the kept layout they
// land on the same pixels as the painter's own drawText, through cases run in
// a row over one cache so that a layout kept under a key missing one field
// (font size, weight, family) would be drawn for the next case; one layout
// serves every device scale.
#include "app/module/utils/tables/table/kept_text.h"

#include "app_theme/icon_glyph.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <gtest/gtest.h>

namespace qorvi::module::tables {
namespace {

struct Case {
  const char* name;
  QString text;
  QString family;
  int pixelSize;
  int weight;
  qreal scale;
  Qt::Alignment alignment;
  QColor color;
};

QFont fontOf(const Case& c) {
  QFont f(c.family);
  f.setPixelSize(c.pixelSize);
  f.setWeight(static_cast<QFont::Weight>(c.weight));
  return f;
}

// Where a paint left ink, for the failure message.
QRect inkBox(const QImage& im) {
  QRect r;
  for (int y = 0; y < im.height(); ++y) {
    for (int x = 0; x < im.width(); ++x) {
      if (im.pixel(x, y) != QColor(250, 250, 250).rgb()) r = r.united(QRect(x, y, 1, 1));
    }
  }
  return r;
}

QImage paint(const Case& c, bool kept, int times = 1) {
  setKeepTexts(kept);
  QImage image(QSize(160, 40) * c.scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(c.scale);
  for (int i = 0; i < times; ++i) {
    image.fill(QColor(250, 250, 250));
    QPainter p(&image);
    p.setPen(c.color);
    // Off the pixel grid, as cells of fractional widths are.
    drawKeptText(p, QRectF(3.25, 2.5, 150.5, 33.75), c.alignment, c.text, fontOf(c));
  }
  setKeepTexts(true);
  return image;
}

TEST(KeptTextTest, DrawsThePixelsOfDrawTextWhateverChangesBetweenCells) {
  const QString sans = QStringLiteral("DejaVu Sans");
  const auto centre = Qt::AlignCenter;
  const auto left = Qt::AlignLeft | Qt::AlignVCenter;
  const QColor ink(30, 30, 30);
  const std::vector<Case> cases = {
      {"chip", QStringLiteral("改单"), sans, 12, 400, 1, centre, ink},
      {"same text, larger", QStringLiteral("改单"), sans, 15, 400, 1, centre, ink},
      {"same text, bold", QStringLiteral("改单"), sans, 15, 700, 1, centre, ink},
      {"same text, other family", QStringLiteral("改单"), QStringLiteral("DejaVu Serif"), 15, 700, 1, centre, ink},
      {"same text, device scale 2", QStringLiteral("改单"), QStringLiteral("DejaVu Serif"), 15, 700, 2, centre, ink},
      {"same text, device scale 1.5", QStringLiteral("改单"), QStringLiteral("DejaVu Serif"), 15, 700, 1.5, centre, ink},
      {"other colour", QStringLiteral("改单"), sans, 12, 400, 1, centre, QColor(200, 40, 40)},
      {"status, left", QStringLiteral("部分成交"), sans, 14, 400, 1, left, ink},
      {"status, right", QStringLiteral("部分成交"), sans, 14, 400, 1, Qt::AlignRight | Qt::AlignVCenter, ink},
      {"latin and digits", QStringLiteral("Filled 1,000 @ 10.25"), sans, 13, 400, 2, left, ink},
      {"icon glyph", QString::fromUcs4(U"\ue600", 1), QString::fromLatin1(theme::kIconFontFamily), 12, 400, 1, centre,
       ink},
  };
  const quint64 before = keptTextsMade();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage plain = paint(c, false);
    const QImage kept = paint(c, true, 2);
    const auto where = [](const QImage& im) {
      const QRect r = inkBox(im);
      return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    EXPECT_EQ(kept, plain) << "ink " << where(kept) << ", drawText's " << where(plain);
  }
  EXPECT_GT(keptTextsMade(), before) << "the texts were drawn from kept layouts";
  // Painted again, every case finds its layout.
  const quint64 made = keptTextsMade();
  for (const Case& c : cases) (void)paint(c, true);
  EXPECT_EQ(keptTextsMade(), made);
  // A recorder is given the text itself.
  QPicture picture;
  {
    QPainter p(&picture);
    drawKeptText(p, QRectF(0, 0, 100, 20), Qt::AlignCenter, QStringLiteral("撤单 recorded"), fontOf(cases[0]));
  }
  EXPECT_EQ(keptTextsMade(), made);
  EXPECT_GT(picture.size(), 0u);
}

}  // namespace
}  // namespace qorvi::module::tables
