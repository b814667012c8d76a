#include "app/core/window/fixed_window_options.h"

namespace qorvi::window {

WindowOptions fixedWindowOptions(QSize size) {
  WindowOptions options;
  options.size = size;
  options.minimumSize = size;
  options.maximumSize = size;
  options.resizable = false;
  options.fullScreenable = false;
  options.center = true;
  return options;
}

WindowOptions fixedRatioWindowOptions(QSize size) {
  WindowOptions options;
  options.size = size;
  options.minimumSize = size;
  options.maximumSize = QSize(size.width() * 3 / 2, size.height() * 3 / 2);
  options.fullScreenable = false;
  options.aspectRatio = double(size.width()) / double(size.height());
  options.center = true;
  return options;
}

}  // namespace qorvi::window
