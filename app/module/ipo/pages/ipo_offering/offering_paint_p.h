// Painting helpers the subscription page's elements share.
#pragma once

#include "app_theme/app_theme.h"
#include "app_theme/ipo_offering_style.h"

#include <QFont>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace qorvi::module::ipo::detail {

[[nodiscard]] inline QFont pixelFont(QFont f, qreal pixels, int weight = 400) {
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

[[nodiscard]] inline theme::IpoOfferingStyle offeringStyleOf(const QWidget* w) {
  return theme::IpoOfferingStyle::build(theme::AppTheme::of(w).color());
}

}  // namespace qorvi::module::ipo::detail
