// What the trade-account bar's widgets share when they lay out and paint.
#pragma once

#include "app_theme/app_theme.h"
#include "app_theme/text_style.h"
#include "app_theme/trade_account_style.h"

#include <QFont>
#include <QWidget>

namespace qorvi::module::main::bar_paint {

// The bar's table in the theme of `w`.
[[nodiscard]] inline theme::TradeAccountBarStyle barStyle(const QWidget* w) {
  return theme::tradeAccountStyles(theme::AppTheme::of(w)).tradeAccountBar;
}

// The sizes alone, the same in every theme.
[[nodiscard]] inline const theme::TradeAccountBarStyle& barSizes() {
  static const theme::TradeAccountBarStyle sizes;
  return sizes;
}

// The widget's font at a pixel size and CSS weight.
[[nodiscard]] inline QFont pixelFont(const QWidget* w, int pixelSize, int weight = 400) {
  return theme::TextStyle{.pixelSize = pixelSize, .weight = weight}.font(w->font());
}

}  // namespace qorvi::module::main::bar_paint
