#include "app/core/utils/logPanel/debug_log_style.h"

namespace qorvi::core::debug_log_style {

QColor tagColor(const QString& tag, const theme::CustomColor& palette) {
  const QString upper = tag.toUpper();
  for (const TagColor& c : kTagColors) {
    if (upper == QLatin1String(c.tag)) return palette.*c.color;
  }
  return palette.*kOtherTagColor;
}

}  // namespace qorvi::core::debug_log_style
