// Ratios and rates shown in percent.
#pragma once

#include "app/core/utils/formatter/decimal_formatter.h"

#include <optional>

namespace qorvi::core {

class PercentFormatter final : public NumFormatter {
public:
  struct PercentOptions {
    int floatDigits = 2;
    std::optional<double> minValue;  // the least value shown (in percent)
    bool mulFactor = true;           // the value is a ratio: multiply by 100
    bool withSymbol = false;         // "+" before positive values
  };

  PercentFormatter();
  explicit PercentFormatter(const PercentOptions& options);

  // "--" for nothing; otherwise the number followed by "%" ("--%" for NaN and
  // infinities). A value shown below minValue shows as minValue.
  [[nodiscard]] QString format(const std::optional<double>& value) const override;

  // A change rate already in percent, with its sign: 1.5 -> "+1.50%".
  [[nodiscard]] static const PercentFormatter& changeRate();
  // A ratio in percent: 0.12345 -> "12.35%".
  [[nodiscard]] static const PercentFormatter& percent();
  // A value already in percent: 12.345 -> "12.35%".
  [[nodiscard]] static const PercentFormatter& rawPercent();

private:
  // The number and "%"; "--" for NaN and infinities.
  [[nodiscard]] QString numberText(double value, int powerOfTen) const;

  bool _mulFactor;
  std::optional<double> _minValue;
  DecimalFormatter _formatter;
  QString _minText;  // what a value below the minimum shows, made once
};

}  // namespace qorvi::core
