#include "app/module/utils/quotes/utils/models.h"

#include "app_theme/app_theme.h"

#include <cmath>

namespace qorvi::module::quotes::ValueTypeColor {

QColor color(ValueType type, const theme::AppTheme& theme) {
  const theme::CustomColor& palette = theme.color();
  switch (type) {
    case ValueType::rise: return palette.raiseFall(1.0);
    case ValueType::fall: return palette.raiseFall(-1.0);
    case ValueType::normal: break;
  }
  return palette.flat;
}

ValueType compareResult(std::optional<double> value, double reference, bool zeroNull) {
  if (!value || std::isnan(*value)) return ValueType::normal;
  if (zeroNull && *value == 0) return ValueType::normal;
  if (*value > reference) return ValueType::rise;
  if (*value == reference) return ValueType::normal;
  return ValueType::fall;
}

}  // namespace qorvi::module::quotes::ValueTypeColor
