// Glyphs of the application's own icon font "redirodoro". Where the font is
// not installed the house font's drawn stand-in for the same picture takes
// the glyph's place, so no empty box shows.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace qorvi::ui {

inline const QString kRedirodoroFamily = QStringLiteral("redirodoro");

namespace redirodoro {
inline constexpr char32_t refresh = 0xE60E;
inline constexpr char32_t foldLeft = 0xE682;
inline constexpr char32_t foldRight = 0xE6D1;
inline constexpr char32_t foldBottom = 0xE683;
inline constexpr char32_t foldOther = 0xE681;
}  // namespace redirodoro

// Draws `codePoint` centred in `box`; `standIn` is the house glyph drawn when
// the font lacks it.
void paintRedirodoroGlyph(QPainter& painter, const QRectF& box, char32_t codePoint, char32_t standIn, qreal pixelSize,
                          const QColor& color);

}  // namespace qorvi::ui
