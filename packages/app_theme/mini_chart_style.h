// The style tables of the small charts the lists embed: the intraday
// sparkline and the tree map. Sizes are the same in every theme; colours are
// palette roles, filled in by build.
#pragma once

#include <QColor>
#include <QSizeF>

namespace qorvi::theme {

class CustomColor;

struct SparklineStyle {
  // The sparkline of a watchlist row.
  QSizeF rowSize{50, 30};
  qreal lineWidth = 0.6;
  qreal dashWidth = 0.5;
  // The fill under the line: the line colour at these opacities, top to bottom.
  qreal fillTopOpacity = 0.2;
  qreal fillBottomOpacity = 0.01;
  // The previous-close dashes: one fixed palette colour in every theme.
  QColor dash;
};

struct TreeMapStyle {
  int spacing = 2;
  int moveMs = 250;
  // The tiles of the component gallery.
  QColor tileText;
  QColor rise;
  QColor fall;
};

struct MiniChartStyles {
  SparklineStyle sparkline;
  TreeMapStyle treeMap;

  [[nodiscard]] static MiniChartStyles build(const CustomColor& palette);
};

// The tables over `palette` (cheap: a few colours are copied).
[[nodiscard]] inline MiniChartStyles miniChartStyles(const CustomColor& palette) {
  return MiniChartStyles::build(palette);
}

}  // namespace qorvi::theme
