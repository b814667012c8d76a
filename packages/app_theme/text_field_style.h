// The style table of the house single-line text field of the login and
// account forms. Sizes are the same in every theme; colours are palette roles,
// filled in by Styles::build.
#pragma once

#include <QColor>

namespace qorvi::theme {

struct TextFieldStyle {
  int textPixelSize = 15;
  int hintPixelSize = 16;
  int hintWeight = 400;
  // The line under the field.
  qreal bottomLineWidth = 1;

  QColor textFg;
  QColor hintFg;
  QColor bottomLine;
};

}  // namespace qorvi::theme
