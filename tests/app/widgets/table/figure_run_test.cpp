#include "app/widgets/table/figure_run.h"

#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QTextLayout>
#include <algorithm>
#include <gtest/gtest.h>

namespace qorvi::table {
namespace {

QFont pixelFont(int px, int weight = QFont::Normal) {
  QFont f;
  f.setPixelSize(px);
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

QImage canvas() {
  QImage image(180, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(0xF4, 0xEE, 0xE2));
  return image;
}

// `figure` (its unit too) has the layout's extent of `text` and lands on its
// pixels at whole and fractional positions.
void expectAsLaidOut(const QString& text, const QFont& font, const FigureRun& figure, const QColor& pen) {
  QStaticText st(text);
  st.setTextFormat(Qt::PlainText);
  st.prepare(QTransform(), font);
  EXPECT_EQ(figure.size, st.size()) << text.toStdString();
  for (const qreal x : {6.0, 6.25, 6.5, 7.7}) {
    QImage laid = canvas();
    QImage placed = canvas();
    {
      QPainter p(&laid);
      p.setFont(font);
      p.setPen(pen);
      p.drawStaticText(QPointF(x, 10), st);
    }
    {
      QPainter p(&placed);
      p.setPen(pen);
      p.drawGlyphRun(QPointF(x, 10), figure.run);
      if (figure.unit) p.drawGlyphRun(QPointF(x, 10), *figure.unit);
    }
    EXPECT_EQ(placed, laid) << text.toStdString() << " at " << x;
  }
}

// Figures placed glyph by glyph land on the pixels the text layout gives
// them, with the same extent, at whole and fractional positions.
TEST(FigureRun, FiguresMatchTheLayoutsPixelsAndExtent) {
  int shaped = 0;
  for (const QFont& font : {pixelFont(12), pixelFont(13), pixelFont(14, QFont::Medium)}) {
    for (const QString& text : {QStringLiteral("300.20"), QStringLiteral("12.34K"), QStringLiteral("1.2M"),
                                QStringLiteral("( --)"), QStringLiteral("(  3)"), QStringLiteral("-0.75%"),
                                QStringLiteral("+1,234.50"), QStringLiteral("09:30:00"), QStringLiteral("1/5")}) {
      const auto figure = shapeFigure(text, font);
      if (!figure) continue;
      ++shaped;
      expectAsLaidOut(text, font, *figure, QColor(0x30, 0x33, 0x3A));
    }
  }
  if (shaped == 0) GTEST_SKIP() << "no font here lays figures out glyph by glyph: the layout shapes every cell";
}

// Volumes and amounts end in a Chinese unit: the figure placed glyph by glyph
// and the unit laid out once land on the layout's pixels, with its extent.
TEST(FigureRun, FiguresWithAChineseUnitMatchTheLayoutsPixelsAndExtent) {
  int shaped = 0;
  for (const QFont& font : {pixelFont(12), pixelFont(13), pixelFont(14, QFont::Medium)}) {
    for (const QString& text : {QStringLiteral("1.23万"), QStringLiteral("-45.6亿"), QStringLiteral("0万"),
                                QStringLiteral("12,345.67万亿"), QStringLiteral("+9亿")}) {
      EXPECT_FALSE(shapeFigure(text, font).has_value()) << "without units: " << text.toStdString();
      const auto figure = shapeFigure(text, font, true);
      if (!figure) continue;
      ++shaped;
      ASSERT_TRUE(figure->unit.has_value()) << text.toStdString();
      expectAsLaidOut(text, font, *figure, QColor(0xE9, 0x24, 0x24));
    }
  }
  // Placed into a run that held another value (a live cell's next one), with
  // and without a unit.
  FigureRun reused;
  for (const QString& text : {QStringLiteral("1.23万"), QStringLiteral("300.20"), QStringLiteral("-45.6亿")}) {
    if (shapeFigure(text, pixelFont(13), true, reused)) {
      expectAsLaidOut(text, pixelFont(13), reused, QColor(0xE9, 0x24, 0x24));
      EXPECT_EQ(reused.unit.has_value(), !text.endsWith(u'0')) << text.toStdString();
    }
  }
  // A unit only ends a figure, after a digit.
  for (const QString& text : {QStringLiteral("万5"), QStringLiteral("万"), QStringLiteral("1.2万 "),
                              QStringLiteral("1.2 万"), QStringLiteral("买入12"), QStringLiteral("1.2万万万")}) {
    EXPECT_FALSE(shapeFigure(text, pixelFont(13), true).has_value()) << text.toStdString();
  }
  if (shaped == 0) GTEST_SKIP() << "no font here lays a unit after figures alike: the layout shapes those cells";
}

// Whether the layout sets `text` glyph by glyph at the font's own advances.
bool laidGlyphByGlyph(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine().setLineWidth(1e6);
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  if (runs.size() != 1) return false;
  const QList<QPointF> at = runs.front().positions();
  const QList<QPointF> advances = runs.front().rawFont().advancesForGlyphIndexes(runs.front().glyphIndexes());
  qreal x = 0;
  for (qsizetype i = 0; i < at.size(); ++i) {
    if (at[i].x() != x) return false;
    x += advances[i].x();
  }
  return true;
}

// A font may set a unit letter otherwise after digits (kerned, as the
// terminal's 12 px sans sets "4K"): its figures without one are still placed.
TEST(FigureRun, AFontThatSetsAUnitLetterOtherwiseStillPlacesPlainFigures) {
  int checked = 0;
  for (const int px : {11, 12, 13, 14, 16}) {
    const QFont font = pixelFont(px);
    const QStringList texts = {QStringLiteral("300.20"), QStringLiteral("-0.75%"), QStringLiteral("+1,234.50")};
    if (!std::all_of(texts.begin(), texts.end(), [&](const QString& t) { return laidGlyphByGlyph(t, font); })) continue;
    ++checked;
    for (const QString& text : texts) EXPECT_TRUE(shapeFigure(text, font).has_value()) << px << " px " << text.toStdString();
  }
  if (checked == 0) GTEST_SKIP() << "no font here lays figures out glyph by glyph";
}

TEST(FigureRun, WordsOtherScriptsInnerUnitsAndTrailingBlanksKeepTheLayout) {
  const QFont font = pixelFont(13);
  for (const QString& text : {QStringLiteral("Apple"), QStringLiteral("买入"), QStringLiteral("K2"),
                              QStringLiteral("12 "), QString(), QStringLiteral("1.2亿"), QStringLiteral("-B")}) {
    EXPECT_FALSE(shapeFigure(text, font).has_value()) << text.toStdString();
  }
}

}  // namespace
}  // namespace qorvi::table
