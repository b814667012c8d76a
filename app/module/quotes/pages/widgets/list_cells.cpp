#include "app/module/quotes/pages/widgets/list_cells.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"

#include <QWidget>

namespace qorvi::module::quotes {

QString listPriceText(std::optional<double> value, bool withSign) {
  core::DecimalFormatter::Options o;
  o.floatDigits = 3;
  o.notAllowZero = true;
  o.withSymbol = withSign;
  return core::DecimalFormatter(o).format(value);
}

QString listPercentText(std::optional<double> value, bool withSign) {
  if (!value) return QStringLiteral("--");
  core::PercentFormatter::PercentOptions o;
  o.mulFactor = false;
  o.withSymbol = withSign;
  return core::PercentFormatter(o).format(value);
}

QString listAmountText(std::optional<double> value) { return core::AmountFormatter().format(value); }

}  // namespace qorvi::module::quotes
