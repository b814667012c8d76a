// The one number-formatting core behind every price, percent and amount shown:
// "--" for missing values, exact decimal cuts, "en_US" symbols, optional
// ten-thousand style units.
#pragma once

#include "decimal/decimal.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <span>

namespace qorvi::app_core {

// A unit a value may be shown in: a power of ten and the text after the number
// ({10000, "万"} shows 56789 as 5.68万).
struct NumUnit {
  std::int64_t base = 1;
  QString suffix;
};

using NumUnitTable = std::span<const NumUnit>;

struct NumFormatOptions {
  // "1,234.50" rather than "1234.50".
  bool groupSeparator = false;
  // With a unit table: a value no unit applies to is shown as a whole number.
  bool isIntegerUnit = false;
  // "2.00" rather than "2".
  bool keepTailZero = true;
  // How the last shown digit is reached: HalfAwayFromZero (round), Floor or Ceil.
  RoundingMode omitMode = RoundingMode::HalfAwayFromZero;
  // Units to choose from by the magnitude of the value; nothing for none.
  std::optional<NumUnitTable> units;
  // The value is multiplied by 10^powerOfTen exactly before anything else
  // (2 for a ratio shown in percent, -2 for a value that arrives a hundredfold).
  int powerOfTen = 0;
  // Texts put before the sign and after the unit ("$", "%", "股"), so a
  // decorated number is built in one allocation. Not added to "--".
  QStringView before;
  QStringView after;
};

class NumUtils final {
public:
  NumUtils() = delete;

  // `value` with `digits` fractional digits: "--" when it is nothing, NaN or
  // infinite; "+" in front of a positive value when `plus` is set; "-" in front
  // of a negative one, also when every shown digit is zero ("-0.00"). Cuts are
  // made on the real's exact decimal value as Decimal::fromDouble reads it, so
  // 2.675 shows as 2.68, 0.57 floors to 0.57 and 1000000000000000.25 keeps
  // its cent. A unit is chosen by the magnitude before
  // rounding (99999999.9 shows as 10000.00万).
  [[nodiscard]] static QString format(std::optional<double> value, bool plus, int digits,
                                      const NumFormatOptions& options = {});
  // The same for a value held exactly (an amount read from its text): every
  // digit it has is cut, none is lost on the way through a double.
  [[nodiscard]] static QString format(const Decimal& value, bool plus, int digits,
                                      const NumFormatOptions& options = {});
};

// `value` cut down (floorBy) or up (ceilBy) to `digits` fractional digits,
// exactly in decimal: floorBy(0.57, 2) is 0.57, floorBy(-1.239, 2) is -1.24.
// Below one digit: the whole number below or above. NaN and infinities pass
// through unchanged.
[[nodiscard]] double floorBy(double value, int digits);
[[nodiscard]] double ceilBy(double value, int digits);

}  // namespace qorvi::app_core
