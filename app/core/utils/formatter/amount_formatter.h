// Money amounts and volumes, shortened to ten-thousands (万), hundred millions
// (亿) and trillions (万亿) in the words of the current localisation.
#pragma once

#include "app/core/utils/formatter/formatter.h"
#include "decimal/decimal.h"

#include <QString>
#include <optional>

class QWidget;

namespace qorvi::core {

class UnitAmountFormatter;

class AmountFormatter : public NumFormatter {
public:
  struct Options {
    int floatDigits = 2;
    bool keepTailZero = true;
    bool withSymbol = false;     // "+" before positive values
    bool isIntegerUnit = false;  // a value below 10000 is shown as a whole number
  };

  AmountFormatter() = default;
  explicit AmountFormatter(const Options& options) : _options(options) {}

  [[nodiscard]] const Options& options() const { return _options; }

  // -56789 -> "-5.68万", 300000000 -> "3.00亿", 9999 -> "9999.00"; "--" for
  // nothing, NaN and infinities. The unit words come from the screen's
  // localisation when a screen is given, else the application's.
  [[nodiscard]] QString format(const std::optional<double>& value) const override { return format(value, nullptr); }
  [[nodiscard]] virtual QString format(const std::optional<double>& value, const QWidget* context) const;
  // A value held exactly: cut from all of its digits.
  [[nodiscard]] virtual QString format(const Decimal& value, const QWidget* context = nullptr) const;

  // Share volumes: 2 digits, unit "股": 12345 -> "1.23万股".
  [[nodiscard]] static UnitAmountFormatter volume(bool keepTailZero = false);
  // Turnover: 2 digits, tail zeros kept.
  [[nodiscard]] static AmountFormatter turnover();

protected:
  [[nodiscard]] QString formatWith(const std::optional<double>& value, const QWidget* context,
                                   QStringView after) const;
  [[nodiscard]] QString formatWith(const Decimal& value, const QWidget* context, QStringView after) const;

private:
  Options _options;
};

// An amount followed by its unit ("股"); a missing value shows "--" alone, NaN
// and infinities "--" with the unit ("--股").
class UnitAmountFormatter final : public AmountFormatter {
public:
  UnitAmountFormatter(const Options& options, std::optional<QString> unit)
      : AmountFormatter(options), _unit(std::move(unit)) {}

  [[nodiscard]] const std::optional<QString>& unit() const { return _unit; }

  [[nodiscard]] QString format(const std::optional<double>& value) const override { return format(value, nullptr); }
  [[nodiscard]] QString format(const std::optional<double>& value, const QWidget* context) const override;
  [[nodiscard]] QString format(const Decimal& value, const QWidget* context = nullptr) const override;

private:
  std::optional<QString> _unit;
};

}  // namespace qorvi::core
