// Counts shortened to thousands (K), millions (M) and billions (G).
#pragma once

#include "app/core/utils/formatter/formatter.h"
#include "decimal/decimal.h"

namespace qorvi::core {

class KiloFormatter final : public NumFormatter {
public:
  struct Options {
    int floatDigits = 2;
    bool keepTailZero = true;
    bool isIntegerUnit = false;  // a value below 1000 is shown as a whole number
  };

  KiloFormatter() = default;
  explicit KiloFormatter(const Options& options) : _options(options) {}

  // 1500 -> "1.50K", 2500000 -> "2.50M"; "--" for nothing, NaN and infinities.
  [[nodiscard]] QString format(const std::optional<double>& value) const override;
  // A value held exactly: cut from all of its digits.
  [[nodiscard]] QString format(const Decimal& value) const;

private:
  Options _options;
};

}  // namespace qorvi::core
