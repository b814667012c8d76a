// What the account cards and rows share when they paint.
#pragma once

#include "app_theme/text_style.h"

#include <QFont>
#include <QWidget>

namespace qorvi::module::account_paint {

// The widget's font at a pixel size and CSS weight.
[[nodiscard]] inline QFont pixelFont(const QWidget* widget, int pixelSize, int weight = 400) {
  return theme::TextStyle{.pixelSize = pixelSize, .weight = weight}.font(widget->font());
}

}  // namespace qorvi::module::account_paint
