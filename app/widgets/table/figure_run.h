// Figures (prices, volumes, ratios, times) shaped without the text layout:
// their glyphs looked up and placed one after another from the font's own
// advances, a tenth of the layout's work for a cell that changes every frame.
// A font is used so only after the layout, given every pair of figure
// characters, placed the same glyphs at the same positions (no kerning or
// ligature among them); any other font or text keeps the layout.
// A figure may end in a Chinese unit (万, 亿): the unit is laid out once per
// font and placed after the figure, used so only where the layout gives a
// few such figures the same glyphs, positions and extent.
#pragma once

#include <QGlyphRun>
#include <QSizeF>
#include <optional>

class QFont;
class QString;

namespace qorvi::table {

struct FigureRun {
  // Positions from the text's top-left (baselines at the line's ascent).
  QGlyphRun run;
  // A unit's glyphs, from the font that draws them (a run costs two
  // allocations: none without a unit).
  std::optional<QGlyphRun> unit;
  // The extent the text layout gives the same text.
  QSizeF size;
};

// `text` shaped for `font`; none when it is no figure or the font lays
// figures out otherwise than glyph by glyph. `withUnit`: a figure may end in
// a unit (the caller draws `unit` too).
[[nodiscard]] std::optional<FigureRun> shapeFigure(const QString& text, const QFont& font, bool withUnit = false);
// The same into `into`, whose runs are reused (a live cell's next value);
// false leaves it as it was or partly filled.
bool shapeFigure(const QString& text, const QFont& font, bool withUnit, FigureRun& into);

}  // namespace qorvi::table
