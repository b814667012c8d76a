// The enumerations the painter and its renderers share. Their text form is
// the enumeration's name, a dot and the value ("ElementStyle.solid"); the
// legends show the value's name alone.
#pragma once

#include <QString>

namespace qorvi::kline {

// How a bar is drawn: filled candle; candle with hollow rising bodies; American
// bar; line through the closes; line with a shaded area; shadow line only
// (chosen for bars too thin for a body).
enum class ElementStyle { solid, hollow, usa, line, mountain, wick };

// Drawn over the main area; tested by position (0 MA, 1 BOLL, 2 EMA, 3 SAR).
enum class MainIndicator { MA, BOLL, EMA, SAR, NONE };

// One pane below the main area; WMSR is Williams %R. NONE has no renderer but
// still takes a pane's height.
enum class SecondaryIndicator { MAVOL, KDJ, MACD, RSI, DMI, OBV, WMSR, NONE };

// Told to the chart's owner.
enum class KLineEvent { crossLineInfo };

[[nodiscard]] QString nameOf(ElementStyle value);
[[nodiscard]] QString nameOf(MainIndicator value);
[[nodiscard]] QString nameOf(SecondaryIndicator value);
[[nodiscard]] QString nameOf(KLineEvent value);

[[nodiscard]] QString toString(ElementStyle value);
[[nodiscard]] QString toString(MainIndicator value);
[[nodiscard]] QString toString(SecondaryIndicator value);
[[nodiscard]] QString toString(KLineEvent value);

}  // namespace qorvi::kline
