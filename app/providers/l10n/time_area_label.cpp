#include "app/providers/l10n/time_area_label.h"

#include "app/providers/l10n/l10n.h"

namespace qorvi::l10n {

QString timeAreaPrefix(core::TimeArea area, const L10n& l10n) {
  switch (area) {
    case core::TimeArea::usEast: return l10n.bottom_bar_md() + QStringLiteral(" US");
    case core::TimeArea::usCentral: return l10n.bottom_bar_mz() + QStringLiteral(" US");
    case core::TimeArea::beijing: break;
  }
  return l10n.bottom_bar_bj() + QStringLiteral(" CN");
}

}  // namespace qorvi::l10n
