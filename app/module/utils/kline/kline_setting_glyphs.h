// The house icon font's glyphs of the chart settings panel, by code point:
// the ticked mark of a check option (the unticked one is the shared
// `theme::glyph::notAgreed`), the price adjustments and the line styles.
#pragma once

namespace qorvi::module::kline::glyph {

inline constexpr char32_t checkedMark = 0xE678;  // 59000
inline constexpr char32_t restorationPre = 0xE690;
inline constexpr char32_t restorationPost = 0xE68D;
inline constexpr char32_t restorationNo = 0xE68C;
inline constexpr char32_t lineFilled = 0xE68E;
inline constexpr char32_t lineOutlet = 0xE68A;
inline constexpr char32_t lineUs = 0xE68B;
inline constexpr char32_t lineLine = 0xE691;
inline constexpr char32_t lineMountain = 0xE68F;

}  // namespace qorvi::module::kline::glyph
