// Keyword-driven number text: optional percent, locale units, sign and a
// currency symbol.
#pragma once

#include "app/core/enums/app_enums.h"
#include "decimal/decimal.h"

#include <QString>
#include <optional>

namespace qorvi::core {

struct FormatNumOptions {
  std::optional<QString> elseString;  // shown for nothing, NaN and infinities ("--" when unset)
  int fractionDigits = 0;
  bool hundredfoldValue = false;  // in percent mode the value arrives a hundredfold
  bool largeShort = false;        // shorten with the locale's units (万/亿, 萬/億, K/M)
  // Accepted for callers that name it; the unit set always follows the locale.
  std::optional<LargeShortType> largeShortType;
  bool percent = false;  // append "%" (not together with largeShort)
  bool prefixSymbol = true;
  bool signPrefix = false;  // "+" before positive values
  std::optional<QString> symbol;  // put before (prefixSymbol) or after the number
  bool thousands = true;          // thousands separators
};

[[nodiscard]] QString formatNum(std::optional<double> value, const FormatNumOptions& options = {});
// A value held exactly: cut from all of its digits.
[[nodiscard]] QString formatNum(const Decimal& value, const FormatNumOptions& options = {});

// Two decimals with thousands separators, as most money cells show.
struct DoubleFormatter final {
  struct Options {
    std::optional<QString> symbol;
    bool prefixSymbol = true;
    bool percent = false;
    bool hundredfoldValue = false;
  };

  DoubleFormatter() = delete;
  [[nodiscard]] static QString format(double value, const Options& options);
  [[nodiscard]] static QString format(double value);
  [[nodiscard]] static QString format(const Decimal& value, const Options& options);
  [[nodiscard]] static QString format(const Decimal& value);
};

}  // namespace qorvi::core
