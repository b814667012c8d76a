#include "app/widgets/table/figure_run.h"

#include "app/widgets/table/cell_text_image.h"

#include <QFont>
#include <QRawFont>
#include <QStaticText>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <string_view>
#include <memory>
#include <vector>

namespace qorvi::table {

namespace {

// What a figure may hold; a unit (letter) only at its end, after a digit.
constexpr char16_t kChars[] = u"0123456789.,:+-%()/ KMGB";
constexpr std::size_t kCount = std::size(kChars) - 1;
constexpr std::size_t kUnits = 4;

// Each character's place in kChars, -1 for none: asked for every character
// of every changed cell.
struct CharIndex {
  std::array<signed char, 128> at{};
  constexpr CharIndex() {
    for (auto& i : at) i = -1;
    for (std::size_t i = 0; i < kCount; ++i) at[kChars[i]] = static_cast<signed char>(i);
  }
};
constexpr CharIndex kIndex;

int indexOf(QChar c) { return c.unicode() < 128 ? kIndex.at[c.unicode()] : -1; }

struct Face {
  QFont font;
  bool usable = false;
  // Figures may end in a unit letter (K, M, G, B): a font may set the letter
  // otherwise after digits, and so only figures without one are placed.
  bool lettersUsable = false;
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

// Into `r`, whose runs are reused: a live cell's new value costs its two
// lists, not a new run each time.
void placeInto(FigureRun& r, const Face& face, const QString& text, qreal ascent, qreal height) {
  QList<quint32> glyphs;
  QList<QPointF> positions;
  glyphs.reserve(text.size());
  positions.reserve(text.size());
  qreal x = 0;
  for (const QChar c : text) {
    const auto i = static_cast<std::size_t>(indexOf(c));
    glyphs.push_back(face.glyphs[i]);
    positions.push_back(QPointF(x, ascent));
    x += face.advances[i];
  }
  if (r.run.rawFont() != face.raw) r.run.setRawFont(face.raw);
  r.run.setGlyphIndexes(glyphs);
  r.run.setPositions(positions);
  r.unit.reset();
  r.size = QSizeF(x, height);
}

FigureRun place(const Face& face, const QString& text) {
  FigureRun r;
  placeInto(r, face, text, face.ascent, face.height);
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

// Every pair a figure may hold, laid out in one line: each pair's second
// glyph must sit one advance of the first after it. `units`: the pairs of a
// digit and a unit (a unit follows a digit only) instead. What follows a unit
// is no pair a figure holds, so it is not compared.
bool samePairs(const Face& face, bool units) {
  QString pairs;
  for (std::size_t a = 0; a < (units ? 10 : kCount - kUnits); ++a) {
    for (std::size_t b = units ? kCount - kUnits : 0; b < (units ? kCount : kCount - kUnits); ++b) {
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
  face.usable = samePairs(face, false) && samePlacement(face, figures) &&
                samePlacement(face, QStringLiteral("300.20")) && samePlacement(face, QStringLiteral("( 12)"));
  face.lettersUsable = face.usable && samePairs(face, true) && samePlacement(face, QStringLiteral("12.34K")) &&
                       samePlacement(face, QStringLiteral("5M"));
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

// A unit after figures in one font: the line's ascent and height with it, its
// glyphs as laid out from its own left edge, and its advance.
struct UnitFace {
  QFont font;
  QString unit;
  bool usable = false;
  qreal ascent = 0;
  qreal height = 0;
  QGlyphRun glyphs;
  qreal advance = 0;
};

bool isUnit(const QString& unit) {
  if (unit.isEmpty() || unit.size() > 2) return false;
  return std::all_of(unit.begin(), unit.end(), [](QChar c) { return c.script() == QChar::Script_Han; });
}

// Of a line laid out as a figure then a unit in another font: which of its
// two runs is the unit's (the one further right); -1 for another shape.
qsizetype unitRunOf(const Laid& laid) {
  if (laid.runs.size() != 2 || laid.runs[0].positions().isEmpty() || laid.runs[1].positions().isEmpty()) return -1;
  return laid.runs[0].positions().front().x() < laid.runs[1].positions().front().x() ? 1 : 0;
}

void placeWithUnitInto(FigureRun& r, const Face& face, const UnitFace& u, const QString& figure) {
  std::optional<QGlyphRun> unit = std::move(r.unit);
  placeInto(r, face, figure, u.ascent, u.height);
  const qreal x = r.size.width();
  QList<QPointF> at = u.glyphs.positions();
  for (QPointF& p : at) p.rx() += x;
  if (!unit || unit->rawFont() != u.glyphs.rawFont()) unit = u.glyphs;
  unit->setGlyphIndexes(u.glyphs.glyphIndexes());
  unit->setPositions(at);
  r.unit = std::move(unit);
  r.size = QSizeF(x + u.advance, u.height);
}

FigureRun placeWithUnit(const Face& face, const UnitFace& u, const QString& figure) {
  FigureRun r;
  placeWithUnitInto(r, face, u, figure);
  return r;
}

// The layout's runs of `text` against the figure and the unit placed apart.
bool sameAsLaidOut(const Face& face, const UnitFace& u, const QString& figure) {
  const QString text = figure + u.unit;
  const Laid laid = layOut(text, face.font);
  const FigureRun mine = placeWithUnit(face, u, figure);
  const qsizetype at = unitRunOf(laid);
  if (at < 0) return false;
  const QGlyphRun& digits = laid.runs[1 - at];
  const QGlyphRun& unit = laid.runs[at];
  if (digits.glyphIndexes() != mine.run.glyphIndexes() || digits.positions() != mine.run.positions()) return false;
  if (unit.rawFont() != mine.unit->rawFont() || unit.glyphIndexes() != mine.unit->glyphIndexes() ||
      unit.positions() != mine.unit->positions()) {
    return false;
  }
  QStaticText st(text);
  st.setTextFormat(Qt::PlainText);
  st.prepare(QTransform(), face.font);
  return st.size() == mine.size;
}

UnitFace unitFaceOf(const Face& face, const QString& unit) {
  UnitFace u;
  u.font = face.font;
  u.unit = unit;
  // Laid out after a digit: the runs give the unit's glyphs and where they
  // start, the line its ascent and height with both fonts.
  const Laid laid = layOut(QStringLiteral("0") + unit, face.font);
  const qsizetype mine = unitRunOf(laid);
  if (mine < 0) return u;
  u.ascent = laid.ascent;
  u.height = laid.size.height();
  const qreal start = face.advances[static_cast<std::size_t>(indexOf(QLatin1Char('0')))];
  u.glyphs = laid.runs[mine];
  QList<QPointF> at = u.glyphs.positions();
  for (QPointF& p : at) p.rx() -= start;
  u.glyphs.setPositions(at);
  u.advance = laid.size.width() - start;
  u.usable = true;
  for (const char16_t d : std::u16string_view(u"0123456789")) {
    u.usable = u.usable && sameAsLaidOut(face, u, QString(QChar(d)));
  }
  for (const QString& figure : {QStringLiteral("12.34"), QStringLiteral("-9,876.05"), QStringLiteral("+0.5")}) {
    u.usable = u.usable && sameAsLaidOut(face, u, figure);
  }
  return u;
}

const UnitFace& unitFaceFor(const Face& face, const QString& unit) {
  static std::vector<std::unique_ptr<UnitFace>> faces;
  for (const auto& u : faces) {
    if (u->unit == unit && u->font == face.font && u->font.resolveMask() == face.font.resolveMask()) return *u;
  }
  faces.push_back(std::make_unique<UnitFace>(unitFaceOf(face, unit)));
  return *faces.back();
}

}  // namespace

std::optional<FigureRun> shapeFigure(const QString& text, const QFont& font, bool withUnit) {
  FigureRun r;
  if (!shapeFigure(text, font, withUnit, r)) return std::nullopt;
  return r;
}

bool shapeFigure(const QString& text, const QFont& font, bool withUnit, FigureRun& into) {
  if (text.isEmpty()) return false;
  if (!CellTextImage::isFigure(text)) {
    if (!withUnit) return false;
    // A figure ending in a unit of digits (万, 亿) after a digit.
    qsizetype cut = text.size();
    while (cut > 0 && indexOf(text[cut - 1]) < 0) --cut;
    if (cut == 0 || cut == text.size() || !text[cut - 1].isDigit()) return false;
    const QString figure = text.left(cut);
    const QString unit = text.mid(cut);
    if (!isUnit(unit) || !CellTextImage::isFigure(figure)) return false;
    const Face& face = faceFor(font);
    if (!face.usable) return false;
    const UnitFace& u = unitFaceFor(face, unit);
    if (!u.usable) return false;
    placeWithUnitInto(into, face, u, figure);
    return true;
  }
  // A trailing blank has no width in the layout's extent.
  if (text.back() == QLatin1Char(' ')) return false;
  const Face& face = faceFor(font);
  if (!face.usable || (!face.lettersUsable && indexOf(text.back()) >= static_cast<int>(kCount - kUnits))) {
    return false;
  }
  placeInto(into, face, text, face.ascent, face.height);
  return true;
}

}  // namespace qorvi::table
