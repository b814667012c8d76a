// The asset summary card's style table and fonts in the theme of a widget.
#pragma once

#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QFont>
#include <QWidget>

namespace qorvi::module::custom {

[[nodiscard]] inline const theme::AssetCardStyle& assetCardStyle(const QWidget* w) {
  return theme::AppTheme::of(w).styles().assetCard;
}

// The widget's family at `pixelSize` and `weight`.
[[nodiscard]] inline QFont assetCardFont(const QWidget* w, int pixelSize, QFont::Weight weight = QFont::Normal) {
  QFont f = w->font();
  f.setPixelSize(pixelSize);
  f.setWeight(weight);
  return f;
}

}  // namespace qorvi::module::custom
