// What the account cards and rows share when they paint.
#pragma once

#include <QFont>
#include <QWidget>

namespace qorvi::module::account_paint {

// The widget's font at a pixel size and CSS weight.
[[nodiscard]] inline QFont pixelFont(const QWidget* widget, int pixelSize, int weight = 400) {
  QFont f = widget->font();
  f.setPixelSize(pixelSize);
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

}  // namespace qorvi::module::account_paint
