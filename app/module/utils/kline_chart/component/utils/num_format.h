// Counts and indicator values with Chinese magnitude units (万, 亿, 万亿;
// 萬, 億, 萬億 for HKLang) whatever the language, and the unit text a pane's
// y axis shows at its bottom. Not the application's own number formatter.
#pragma once

#include "app/module/utils/kline_chart/component/utils/kline_multi_lang.h"

#include <QString>

namespace qorvi::kline {

struct NumFormat {
  // Largest unit that may apply; 0 for none.
  double maxUnit = 1e12;
  // Neither unit word nor suffix (a unit still scales the value).
  bool noSuffix = false;
  int point = 3;
  QString suffix = QStringLiteral("股");
};

// "--" (and the suffix) for NaN; value ÷ unit with `point` decimals and the
// unit word for the largest unit up to maxUnit that |value| reaches; else the
// plain value, whole when the suffix is "" or "股" and shown.
[[nodiscard]] QString formatNum(const KLineMultiLang& lang, double value, const NumFormat& format = {});

// The unit word of |value|'s magnitude followed by `suffix`; "" with noSuffix.
[[nodiscard]] QString numSuffix(const KLineMultiLang& lang, double value, bool noSuffix, const QString& suffix);

// The unit numSuffix names for |magnitude| (1e4, 1e8, 1e12), 1 below 万. A
// pane's axis shows one unit word, so every label of the pane is divided by
// the unit of its largest value.
[[nodiscard]] double unitOf(double magnitude);
// value ÷ unit with `point` decimals, no unit word.
[[nodiscard]] QString formatInUnit(double value, double unit, int point);

// Value with exactly `decimals` fraction digits, ties away from zero on the
// binary value; "--" when not finite.
[[nodiscard]] QString fixedText(double value, int decimals);

}  // namespace qorvi::kline
