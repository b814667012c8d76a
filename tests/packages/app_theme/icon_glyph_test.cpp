#include "app_theme/icon_glyph.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

using namespace qorvi::theme;

namespace {

// How many pixels a glyph painted in black on white changed.
int inkOf(char32_t codePoint, const QString& family = QString::fromLatin1(kIconFontFamily)) {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    paintIconGlyph(p, QRectF(0, 0, 32, 32), codePoint, 24, Qt::black, family);
  }
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ink += image.pixelColor(x, y) != QColor(Qt::white);
  return ink;
}

}  // namespace

// No icon font ships: the glyphs the components use are drawn, and a glyph
// with no drawing leaves the box empty instead of showing a missing-glyph box.
TEST(IconGlyphTest, StandInsDrawAndUnknownGlyphsStayEmpty) {
  for (char32_t known : {glyph::back, glyph::close, glyph::tick, glyph::forward, glyph::refresh}) {
    EXPECT_TRUE(hasIconGlyph(known)) << std::hex << static_cast<unsigned>(known);
    EXPECT_GT(inkOf(known), 10) << std::hex << static_cast<unsigned>(known);
  }
  if (!hasIconGlyph(0xE6FF)) {
    EXPECT_EQ(inkOf(0xE6FF), 0);
  }
}

// The quote badges, arrows and chart legend marks all have a drawing.
TEST(IconGlyphTest, QuoteAndLegendGlyphsDraw) {
  for (char32_t known : {glyph::riseArrow, glyph::fallArrow, glyph::hkMarket, glyph::usMarket, glyph::hsMarket,
                         glyph::quoteLevel, glyph::quoteLevel2, glyph::marginTrading, glyph::stockConnect,
                         glyph::legendBar, glyph::legendLine}) {
    EXPECT_TRUE(hasIconGlyph(known)) << std::hex << static_cast<unsigned>(known);
    EXPECT_GT(inkOf(known), 5) << std::hex << static_cast<unsigned>(known);
  }
}

// The chart settings' marks and the price-adjustment and line-style buttons
// each have a drawing of their own.
TEST(IconGlyphTest, ChartSettingGlyphsDrawApart) {
  // Ticked; forward, backward, not adjusted; solid, hollow, OHLC, line, mountain.
  const char32_t glyphs[] = {0xE678, 0xE690, 0xE68D, 0xE68C, 0xE68E, 0xE68A, 0xE68B, 0xE691, 0xE68F};
  std::vector<int> inks;
  for (char32_t known : glyphs) {
    EXPECT_TRUE(hasIconGlyph(known)) << std::hex << static_cast<unsigned>(known);
    inks.push_back(inkOf(known));
    EXPECT_GT(inks.back(), 5) << std::hex << static_cast<unsigned>(known);
  }
  // Solid and hollow candles, line and mountain, and the three adjustments differ.
  EXPECT_NE(inks[4], inks[5]);
  EXPECT_NE(inks[7], inks[8]);
  EXPECT_NE(inks[1], inks[3]);
  EXPECT_NE(inks[2], inks[3]);
}

// The account bar's switch arrow, search, theme-settings and message glyphs
// each have a drawing, all different.
TEST(IconGlyphTest, AccountBarGlyphsDrawApart) {
  std::vector<int> inks;
  for (char32_t known : {0xE630u, 0xE626u, 0xE6CFu, 0xE623u}) {
    EXPECT_TRUE(hasIconGlyph(known)) << std::hex << static_cast<unsigned>(known);
    inks.push_back(inkOf(known));
    EXPECT_GT(inks.back(), 5) << std::hex << static_cast<unsigned>(known);
  }
  std::sort(inks.begin(), inks.end());
  EXPECT_EQ(std::adjacent_find(inks.begin(), inks.end()), inks.end());
}

// The shell's glyphs of the application font have their own drawings under
// that family, distinct from the house font's glyphs of the same code point.
TEST(IconGlyphTest, ShellGlyphsOfTheApplicationFontDraw) {
  const QString family = QStringLiteral("redirodoro");
  for (char32_t known : {58985u, 58986u, 58987u, 58995u, 59000u, 59002u, 59003u, 59004u, 59005u, 59006u, 59099u, 0xE69Fu, 0xE6A0u,
                         0xE66Cu, 0xE66Du, 0xE66Eu, 0xE675u}) {
    EXPECT_TRUE(hasIconGlyph(known, family)) << unsigned(known);
    EXPECT_GT(inkOf(known, family), 10) << unsigned(known);
  }
  // A house-only drawing is not taken for the application font's glyph.
  EXPECT_FALSE(hasIconGlyph(glyph::back, family));
  EXPECT_EQ(inkOf(glyph::back, family), 0);
}

// The price and quantity panel's step buttons: fill market price, minus and
// plus draw apart, and the house minus is not the application font's avatar.
TEST(IconGlyphTest, OrderFormStepGlyphsDrawApart) {
  std::vector<int> inks;
  for (char32_t known : {0xE679u, 0xE6DBu, 0xE6DCu}) {
    EXPECT_TRUE(hasIconGlyph(known)) << std::hex << unsigned(known);
    inks.push_back(inkOf(known));
    EXPECT_GT(inks.back(), 5) << std::hex << unsigned(known);
  }
  EXPECT_LT(inks[1], inks[2]);
  EXPECT_NE(inkOf(0xE6DB), inkOf(0xE6DB, QStringLiteral("redirodoro")));
}

// A drawn glyph is kept as an image after its first paint: later paints, at
// whole and fractional positions and under a scaled painter, put the same ink
// where the stroked drawing would.
TEST(IconGlyphTest, CachedStandInsMatchTheirStrokedDrawing) {
  const QString family = QString::fromLatin1(kIconFontFamily);
  for (char32_t code : {glyph::back, glyph::close, glyph::tick}) {
    const std::optional<QPainterPath> path = iconGlyphStandIn(code, family);
    ASSERT_TRUE(path.has_value());
    for (qreal offset : {0.0, 0.25, 0.5, 0.7}) {
      for (qreal scale : {1.0, 2.0}) {
        auto paint = [&](bool cached) {
          QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
          image.fill(Qt::white);
          QPainter p(&image);
          p.scale(scale, scale);
          const QRectF box(2 + offset, 3 + offset, 16, 16);
          if (cached) {
            paintIconGlyph(p, box, code, 12, Qt::black, family);
          } else {
            paintIconStandIn(p, box, *path, 12, Qt::black);
          }
          return image;
        };
        (void)paint(true);  // fills the cache
        const QImage fromCache = paint(true);
        const QImage stroked = paint(false);
        int worst = 0;
        int ink = 0;
        for (int y = 0; y < 48; ++y) {
          for (int x = 0; x < 48; ++x) {
            const int a = qGray(fromCache.pixel(x, y));
            const int b = qGray(stroked.pixel(x, y));
            worst = std::max(worst, std::abs(a - b));
            ink += b < 128;
          }
        }
        SCOPED_TRACE(testing::Message() << std::hex << static_cast<unsigned>(code) << std::dec << " at +" << offset
                                        << " x" << scale);
        EXPECT_GT(ink, 5);
        // Within a quarter pixel of the drawing: edges differ in shade only.
        EXPECT_LT(worst, 64);
      }
    }
  }
}

// Painted by a widget grabbed into a pixmap (a redirected painter), the cached
// glyph lands where the stroke does.
TEST(IconGlyphTest, CachedStandInsLandInPlaceInAGrabbedWidget) {
  class GlyphBox final : public QWidget {
  public:
    bool cached = true;

  protected:
    void paintEvent(QPaintEvent*) override {
      QPainter p(this);
      p.fillRect(rect(), Qt::white);
      const QRectF box(20.5, 10, 16, 16);
      if (cached) {
        paintIconGlyph(p, box, glyph::close, 12, Qt::black);
      } else {
        paintIconStandIn(p, box, *iconGlyphStandIn(glyph::close, QString::fromLatin1(kIconFontFamily)), 12, Qt::black);
      }
    }
  };
  QWidget parent;
  parent.resize(120, 80);
  auto* box = new GlyphBox;
  box->setParent(&parent);
  box->setGeometry(30, 20, 60, 40);
  (void)box->grab();  // fills the cache
  const QImage fromCache = box->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  box->cached = false;
  const QImage stroked = box->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(fromCache.size(), stroked.size());
  int worst = 0;
  int ink = 0;
  for (int y = 0; y < stroked.height(); ++y) {
    for (int x = 0; x < stroked.width(); ++x) {
      worst = std::max(worst, std::abs(qGray(fromCache.pixel(x, y)) - qGray(stroked.pixel(x, y))));
      ink += qGray(stroked.pixel(x, y)) < 128;
    }
  }
  EXPECT_GT(ink, 5);
  EXPECT_LT(worst, 64);
}
