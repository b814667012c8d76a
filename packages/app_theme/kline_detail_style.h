// The style tables of the snapshot dashboard and of the full-screen chart
// page: its header and data area, its body and settings column, and the
// security switcher drawer. Sizes are the same in every theme; colours are
// palette roles, filled in by KLineDetailStyles::build. Rise and fall colours
// are not here: they follow the user's reversal, so painters take them from
// the theme at paint time.
#pragma once

#include <QColor>

class QWidget;

namespace qorvi::theme {

class CustomColor;

// The grid of snapshot cells under a detail page's header.
struct AssetDashboardStyle {
  int columns = 3;
  qreal rowHeight = 20;
  qreal rowGap = 1;
  qreal columnGap = 12;
  // Cells always shown, the rest fold away.
  int foldedCells = 9;
  int foldMs = 150;
  qreal chevronHeight = 14;
  qreal chevronSize = 10;

  QColor chevronFg;
};

// The header of the full-screen chart: title block, price block, the six day
// figures and the close button.
struct KLineHeaderStyle {
  qreal height = 44;
  qreal listGlyphSize = 16;
  qreal listGlyphGap = 4;
  int titlePixelSize = 15;
  int titleMinPixelSize = 10;
  qreal titleMaxWidth = 150;
  qreal tagGap = 4;
  int subPixelSize = 10;
  qreal blockGap = 12;
  int pricePixelSize = 17;
  int changePixelSize = 10;
  qreal changeGap = 6;
  // Data area: columns of two figures.
  qreal columnGap = 15;
  qreal pairGap = 4;
  qreal labelValueGap = 10;
  int dataPixelSize = 11;
  int valueWeight = 500;
  qreal closeSize = 30;
  qreal closeGlyphSize = 16;

  QColor titleFg;
  QColor subFg;
  QColor labelFg;
  QColor valueFg;
  QColor glyphFg;
};

// The page's frame: padding, period bar, body and the settings column.
struct KLineDetailStyle {
  qreal contentPadding = 8;
  qreal barHeight = 33;
  qreal barMargin = 4;
  qreal dividerWidth = 0.5;
  qreal gap = 4;
  qreal bodyBottom = 12;
  qreal sidePanelWidth = 115;
  qreal sideMargin = 4;
  qreal settingsWidth = 45;
  qreal settingsButtonHeight = 35;
  qreal settingsGlyphSize = 20;
  qreal borderWidth = 0.5;
  int entryMs = 250;
  int refreshSeconds = 15;

  QColor background;
  QColor divider;
  QColor settingsFg;
};

// The drawer that lists the securities the page can switch to.
struct AssetSwitcherStyle {
  qreal width = 250;
  qreal headerHeight = 36;
  qreal padding = 12;
  int headerPixelSize = 12;
  qreal tileHeight = 52;
  int namePixelSize = 14;
  int nameMinPixelSize = 10;
  int nameWeight = 500;
  qreal lineGap = 4;
  qreal tagGap = 4;
  int codePixelSize = 10;
  int codeWeight = 500;
  qreal badgeHeight = 10;
  qreal badgeGap = 6;
  qreal borderWidth = 0.5;

  QColor background;
  QColor headerFg;
  QColor nameFg;
  QColor currentFg;
  QColor codeFg;
  QColor divider;
  // Red 233/36/36 at 10 %.
  QColor currentBackground{233, 36, 36, 26};
};

struct KLineDetailStyles {
  AssetDashboardStyle dashboard;
  KLineHeaderStyle header;
  KLineDetailStyle page;
  AssetSwitcherStyle switcher;

  [[nodiscard]] static KLineDetailStyles build(const CustomColor& palette);
  [[nodiscard]] static KLineDetailStyles of(const QWidget* widget);
};

}  // namespace qorvi::theme
