#include "app/module/utils/finance/charts/chart_value_label.h"

#include "app/core/utils/formatter/percent_formatter.h"

namespace qorvi::module::finance {

QString chartPercentLabel(std::optional<double> value) { return core::PercentFormatter::changeRate().format(value); }

}  // namespace qorvi::module::finance
