// Sizes of the tick lists, by role.
#pragma once

#include <chrono>

namespace qorvi::module::ticks::style {

// Compact list.
inline constexpr qreal kCompactRow = 18;
inline constexpr qreal kCompactSidePadding = 6;
inline constexpr qreal kCompactTimeText = 12;
inline constexpr qreal kCompactTimeGap = 10;
inline constexpr qreal kCompactPriceText = 12;
inline constexpr qreal kCompactPriceMinText = 10;
inline constexpr qreal kCompactVolumeGap = 6;
inline constexpr qreal kCompactVolumeCell = 45;
inline constexpr qreal kCompactVolumeText = 12;
inline constexpr qreal kCompactGlyph = 6;
inline constexpr qreal kCompactGlyphBox = 10;
inline constexpr qreal kHighlightFill = 0.15;
inline constexpr qreal kHighlightBorder = 1.5;
inline constexpr std::chrono::milliseconds kHighlight{500};
// The "back to newest" bar.
inline constexpr int kGoNewestBar = 20;
inline constexpr int kGoNewestAlpha = 204;
inline constexpr qreal kGoNewestArrow = 12;
inline constexpr qreal kGoNewestText = 10;

// Full list.
inline constexpr qreal kDetailRow = 40;
inline constexpr qreal kDetailHeader = 34;
inline constexpr qreal kDetailHeaderText = 12;
inline constexpr qreal kDetailPadding = 8;
inline constexpr qreal kDetailTimeText = 13;
inline constexpr qreal kDetailMarkBox = 10;
inline constexpr qreal kDetailPriceText = 13;
inline constexpr qreal kDetailPriceMinText = 11;
inline constexpr qreal kDetailGlyphBox = 20;
inline constexpr qreal kDetailBuySellGlyph = 12;
inline constexpr qreal kDetailNeutralGlyph = 9;
inline constexpr std::chrono::milliseconds kScrollToNewest{250};

// Column weights of the full list: time, price, volume, direction.
inline constexpr int kDetailFlexTime = 80;
inline constexpr int kDetailFlexPrice = 100;
inline constexpr int kDetailFlexVolume = 100;
inline constexpr int kDetailFlexGlyph = 30;

}  // namespace qorvi::module::ticks::style
