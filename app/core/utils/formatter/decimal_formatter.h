// Numbers with a fixed count of decimals: prices, changes, quantities.
#pragma once

#include "app/core/enums/app_enums.h"
#include "app/core/utils/formatter/formatter.h"
#include "decimal/decimal.h"

namespace qorvi::core {

// The decimal cut a NumberOmitMode stands for.
[[nodiscard]] constexpr RoundingMode roundingModeOf(NumberOmitMode mode) {
  switch (mode) {
    case NumberOmitMode::floor:
      return RoundingMode::Floor;
    case NumberOmitMode::ceil:
      return RoundingMode::Ceil;
    case NumberOmitMode::round:
      break;
  }
  return RoundingMode::HalfAwayFromZero;
}

class DecimalFormatter : public NumFormatter {
public:
  struct Options {
    int floatDigits = 2;                           // decimal digits
    bool keepTailZero = true;                      // "2.00" rather than "2"
    bool withSymbol = false;                       // "+" before positive values
    bool withGroup = false;                        // thousands separators
    bool notAllowZero = false;                     // zero shows as "--"
    NumberOmitMode omitMode = NumberOmitMode::round;
  };

  DecimalFormatter() = default;
  explicit DecimalFormatter(const Options& options) : _options(options) {}

  [[nodiscard]] const Options& options() const { return _options; }

  // "--" for nothing, NaN and infinities, and for zero when notAllowZero is set.
  [[nodiscard]] QString format(const std::optional<double>& value) const override;
  // A value held exactly: cut from all of its digits.
  [[nodiscard]] QString format(const Decimal& value) const;

private:
  Options _options;
};

}  // namespace qorvi::core
