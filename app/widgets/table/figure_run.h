// Figures (prices, volumes, ratios, times) shaped without the text layout:
// their glyphs looked up and placed one after another from the font's own
// advances, a tenth of the layout's work for a cell that changes every frame.
// A font is used so only after the layout, given every pair of figure
// characters, placed the same glyphs at the same positions (no kerning or
// ligature among them); any other font or text keeps the layout.
#pragma once

#include <QGlyphRun>
#include <QSizeF>
#include <optional>

class QFont;
class QString;

namespace qorvi::table {

struct FigureRun {
  // Positions from the text's top-left (baselines at the font's ascent).
  QGlyphRun run;
  // The extent the text layout gives the same text.
  QSizeF size;
};

// `text` shaped for `font`; none when it is no figure or the font lays
// figures out otherwise than glyph by glyph.
[[nodiscard]] std::optional<FigureRun> shapeFigure(const QString& text, const QFont& font);

}  // namespace qorvi::table
