// What the detail page's painted elements share: their style table and fonts.
#pragma once

#include "app/module/ipo/pages/ipo_offering/offering_paint_p.h"
#include "app_theme/app_theme.h"
#include "app_theme/ipo_detail_style.h"

namespace qorvi::module::ipo::detail {

[[nodiscard]] inline theme::IpoDetailStyle detailStyleOf(const QWidget* w) {
  return theme::IpoDetailStyle::build(theme::AppTheme::of(w).color());
}

}  // namespace qorvi::module::ipo::detail
