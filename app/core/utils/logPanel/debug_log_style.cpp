#include "app/core/utils/logPanel/debug_log_style.h"

namespace qorvi::core::debug_log_style {

QColor tagColor(const QString& tag) {
  const QString upper = tag.toUpper();
  for (const TagColor& c : kTagColors) {
    if (upper == QLatin1String(c.tag)) return QColor::fromRgba(c.color);
  }
  return QColor::fromRgba(kOtherTagColor);
}

}  // namespace qorvi::core::debug_log_style
