// Glyphs of the house icon font "IconFont", named by code point. When the
// font is installed and has the glyph, the glyph is drawn as text; the
// components' own glyphs (arrows, chevrons, ticks, the refresh circle) also
// have a vector drawing that stands in when it is not, so no box of a missing
// glyph ever shows. The shell's glyphs of the application font "redirodoro"
// have stand-ins of their own, asked for by that family name.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <optional>

class QPainter;

namespace qorvi::theme {

inline constexpr char kIconFontFamily[] = "IconFont";

namespace glyph {
inline constexpr char32_t back = 0xE60A;
inline constexpr char32_t close = 0xE60C;
inline constexpr char32_t tick = 0xE60E;
inline constexpr char32_t forward = 0xE611;
inline constexpr char32_t collapse = 0xE616;
inline constexpr char32_t agreed = 0xE61D;
inline constexpr char32_t notAgreed = 0xE61F;
inline constexpr char32_t expand = 0xE629;
inline constexpr char32_t sortDown = 0xE63E;
inline constexpr char32_t sortUp = 0xE63F;
inline constexpr char32_t loadMore = 0xE648;
inline constexpr char32_t watchlistMark = 0xE663;
// The watchlist toggle of a security not followed yet.
inline constexpr char32_t watchlistAdd = 0xE653;
// A document link (the IPO prospectus).
inline constexpr char32_t prospectus = 0xE6B1;
inline constexpr char32_t refresh = 0xE683;
// The order and position tables' refresh.
inline constexpr char32_t tradeRefresh = 0xE6B0;
inline constexpr char32_t failed = 0xE6E9;
inline constexpr char32_t completed = 0xE6EA;
inline constexpr char32_t pullDown = 0xE6EB;
inline constexpr char32_t pullUp = 0xE6EC;
// Chart legends' bar and line marks.
inline constexpr char32_t legendBar = 0xE645;
inline constexpr char32_t legendLine = 0xE646;
// Quote badges and arrows.
inline constexpr char32_t quoteLevel2 = 0xE649;    // 58953
inline constexpr char32_t quoteLevel = 0xE64B;     // 58955
inline constexpr char32_t stockConnect = 0xE64C;   // 58956
inline constexpr char32_t marginTrading = 0xE64D;  // 58957
inline constexpr char32_t riseArrow = 0xE69F;      // 59039
inline constexpr char32_t fallArrow = 0xE6A0;      // 59040
inline constexpr char32_t hsMarket = 0xE6AE;       // 59054
inline constexpr char32_t usMarket = 0xE6D8;       // 59096
inline constexpr char32_t hkMarket = 0xE6D9;       // 59097
}  // namespace glyph

// The icon font at `pixelSize`.
[[nodiscard]] QFont iconFont(qreal pixelSize, const QString& family = QString::fromLatin1(kIconFontFamily));

// Whether a drawing exists for the code point (font glyph or stand-in).
[[nodiscard]] bool hasIconGlyph(char32_t codePoint, const QString& family = QString::fromLatin1(kIconFontFamily));

// Whether the font itself draws the code point (a stand-in does not count).
[[nodiscard]] bool fontHasIconGlyph(char32_t codePoint, const QString& family = QString::fromLatin1(kIconFontFamily));

// The drawing that stands in for the code point where the font lacks it, in a
// 1 x 1 box; none when there is none.
[[nodiscard]] std::optional<QPainterPath> iconGlyphStandIn(char32_t codePoint,
                                                           const QString& family = QString::fromLatin1(kIconFontFamily));

// Strokes a stand-in drawing into the `pixelSize` square centred in `box`.
void paintIconStandIn(QPainter& painter, const QRectF& box, const QPainterPath& path, qreal pixelSize,
                      const QColor& color);

// Draws the glyph centred in `box` at `pixelSize`.
void paintIconGlyph(QPainter& painter, const QRectF& box, char32_t codePoint, qreal pixelSize, const QColor& color,
                    const QString& family = QString::fromLatin1(kIconFontFamily));

// Paints a mark into the given square in the given colour.
using MarkDrawing = void (*)(QPainter& painter, const QRectF& square, char32_t id, const QColor& color);

// Draws the `pixelSize` mark `id` centred in `box` from an image kept per
// look (size, colour, screen scale, quarter-pixel position), as the
// stand-ins are: a dense list blits it instead of filling a path per row.
// `kind` names the family of marks `draw` paints, one `kind` per drawing.
void paintCachedMark(QPainter& painter, const QRectF& box, const QString& kind, char32_t id, qreal pixelSize,
                     const QColor& color, MarkDrawing draw);

}  // namespace qorvi::theme
