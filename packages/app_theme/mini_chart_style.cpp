#include "app_theme/mini_chart_style.h"

#include "app_theme/custom_color.h"

namespace qorvi::theme {

MiniChartStyles MiniChartStyles::build(const CustomColor& palette) {
  MiniChartStyles s;
  s.sparkline.dash = palette.grey;
  s.treeMap.tileText = palette.buttonText;
  s.treeMap.rise = palette.raise;
  s.treeMap.fall = palette.fall;
  return s;
}

}  // namespace qorvi::theme
