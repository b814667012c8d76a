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
// The desktop shell's entries; each has a drawn stand-in of its own.
inline constexpr char32_t skin = 0xE669;             // 58985
inline constexpr char32_t activity = 0xE66A;         // 58986
inline constexpr char32_t permission = 0xE66B;       // 58987
inline constexpr char32_t clock = 0xE673;            // 58995
inline constexpr char32_t messages = 0xE678;         // 59000
inline constexpr char32_t settings = 0xE67A;         // 59002
inline constexpr char32_t arrowDown = 0xE67B;        // 59003
inline constexpr char32_t customerService = 0xE67C;  // 59004
inline constexpr char32_t clear = 0xE67E;            // 59006
inline constexpr char32_t avatar = 0xE6DB;           // 59099
inline constexpr char32_t close = 0xE6E9;            // 59113
inline constexpr char32_t edit = 0xE69A;             // 59034
inline constexpr char32_t logout = 0xE69E;           // 59038
inline constexpr char32_t waterMark = 0xE66C;    // 58988, the K-line chart's mark
// The chart's zoom buttons.
inline constexpr char32_t zoomOut = 0xE66D;      // 58989
inline constexpr char32_t zoomRecover = 0xE66E;  // 58990
inline constexpr char32_t zoomIn = 0xE675;       // 58997
inline constexpr char32_t riseUp = 0xE69F;
inline constexpr char32_t fallDown = 0xE6A0;
}  // namespace redirodoro

// Draws `codePoint` centred in `box`; `standIn` is the house glyph drawn when
// the font lacks it.
void paintRedirodoroGlyph(QPainter& painter, const QRectF& box, char32_t codePoint, char32_t standIn, qreal pixelSize,
                          const QColor& color);
// Draws `codePoint` centred in `box`, or its own drawn stand-in.
void paintRedirodoroGlyph(QPainter& painter, const QRectF& box, char32_t codePoint, qreal pixelSize,
                          const QColor& color);

}  // namespace qorvi::ui
