#include "app/widgets/table/figure_run.h"

#include "app/widgets/table/cell_text_image.h"

#include <QFont>
#include <QRawFont>
#include <QStaticText>
#include <QTextLayout>
#include <array>
#include <memory>
#include <vector>

namespace qorvi::table {

namespace {

// What a figure may hold; a unit (letter) only at its end, after a digit.
constexpr char16_t kChars[] = u"0123456789.,:+-%()/ KMGB";
constexpr std::size_t kCount = std::size(kChars) - 1;
constexpr std::size_t kUnits = 4;

int indexOf(QChar c) {
  for (std::size_t i = 0; i < kCount; ++i) {
    if (kChars[i] == c.unicode()) return static_cast<int>(i);
  }
  return -1;
}

struct Face {
  QFont font;
  bool usable = false;
  QRawFont raw;
  qreal ascent = 0;
  qreal height = 0;
  std::array<quint32, kCount> glyphs{};
  std::array<qreal, kCount> advances{};
};

// The text as the layout places it: one line, no wrapping.
struct Laid {
  QList<QGlyphRun> runs;
  QSizeF size;
  qreal ascent = 0;
};
Laid layOut(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  QTextOption o;
  o.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(o);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e7);
  layout.endLayout();
  return {layout.glyphRuns(), QSizeF(line.naturalTextWidth(), line.height()), line.ascent()};
}

FigureRun place(const Face& face, const QString& text) {
  QList<quint32> glyphs;
  QList<QPointF> positions;
  glyphs.reserve(text.size());
  positions.reserve(text.size());
  qreal x = 0;
  for (const QChar c : text) {
    const auto i = static_cast<std::size_t>(indexOf(c));
    glyphs.push_back(face.glyphs[i]);
    positions.push_back(QPointF(x, face.ascent));
    x += face.advances[i];
  }
  FigureRun r;
  r.run.setRawFont(face.raw);
  r.run.setGlyphIndexes(glyphs);
  r.run.setPositions(positions);
  r.size = QSizeF(x, face.height);
  return r;
}

bool samePlacement(const Face& face, const QString& text) {
  const Laid laid = layOut(text, face.font);
  if (laid.runs.size() != 1) return false;
  const FigureRun mine = place(face, text);
  const QGlyphRun& theirs = laid.runs.front();
  if (theirs.glyphIndexes() != mine.run.glyphIndexes() || theirs.positions() != mine.run.positions()) return false;
  // The drawn extent too: the cells align by it.
  QStaticText st(text);
  st.setTextFormat(Qt::PlainText);
  st.prepare(QTransform(), face.font);
  return st.size() == mine.size;
}

// Every pair a figure may hold (a unit only after a digit), laid out in one line:
// each pair's second glyph must sit one advance of the first after it. What
// follows a unit is no pair a figure holds, so it is not compared.
bool samePairs(const Face& face) {
  QString pairs;
  for (std::size_t a = 0; a < kCount - kUnits; ++a) {
    // A unit follows a digit only.
    const std::size_t end = a < 10 ? kCount : kCount - kUnits;
    for (std::size_t b = 0; b < end; ++b) {
      pairs += QChar(kChars[a]);
      pairs += QChar(kChars[b]);
    }
  }
  const Laid laid = layOut(pairs, face.font);
  if (laid.runs.size() != 1) return false;
  const QList<quint32> glyphs = laid.runs.front().glyphIndexes();
  const QList<QPointF> at = laid.runs.front().positions();
  if (glyphs.size() != pairs.size() || at.size() != pairs.size()) return false;
  for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
    const auto a = static_cast<std::size_t>(indexOf(pairs[i]));
    const auto b = static_cast<std::size_t>(indexOf(pairs[i + 1]));
    if (glyphs[i] != face.glyphs[a] || glyphs[i + 1] != face.glyphs[b]) return false;
    if (at[i + 1].x() - at[i].x() != face.advances[a] || at[i].y() != face.ascent || at[i + 1].y() != face.ascent) {
      return false;
    }
  }
  return true;
}

Face faceOf(const QFont& font) {
  Face face;
  face.font = font;
  face.raw = QRawFont::fromFont(font);
  if (!face.raw.isValid()) return face;
  const QString all = QString::fromUtf16(kChars, static_cast<qsizetype>(kCount));
  const QList<quint32> glyphs = face.raw.glyphIndexesForString(all);
  if (glyphs.size() != static_cast<qsizetype>(kCount) || glyphs.contains(0u)) return face;
  const QList<QPointF> advances = face.raw.advancesForGlyphIndexes(glyphs);
  for (std::size_t i = 0; i < kCount; ++i) {
    face.glyphs[i] = glyphs[static_cast<qsizetype>(i)];
    face.advances[i] = advances[static_cast<qsizetype>(i)].x();
  }
  const Laid one = layOut(all, font);
  face.ascent = one.ascent;
  face.height = one.size.height();
  const QString figures = all.left(static_cast<qsizetype>(kCount - kUnits));
  face.usable = samePairs(face) && samePlacement(face, figures) && samePlacement(face, QStringLiteral("300.20")) &&
                samePlacement(face, QStringLiteral("12.34K")) && samePlacement(face, QStringLiteral("( 12)"));
  return face;
}

const Face& faceFor(const QFont& font) {
  // A table uses a few fonts; painting happens on the window thread only.
  static std::vector<std::unique_ptr<Face>> faces;
  for (const auto& f : faces) {
    if (f->font == font && f->font.resolveMask() == font.resolveMask()) return *f;
  }
  faces.push_back(std::make_unique<Face>(faceOf(font)));
  return *faces.back();
}

}  // namespace

std::optional<FigureRun> shapeFigure(const QString& text, const QFont& font) {
  // A trailing blank has no width in the layout's extent.
  if (!CellTextImage::isFigure(text) || text.back() == QLatin1Char(' ')) return std::nullopt;
  const Face& face = faceFor(font);
  if (!face.usable) return std::nullopt;
  return place(face, text);
}

}  // namespace qorvi::table
