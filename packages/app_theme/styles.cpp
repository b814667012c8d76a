#include "app_theme/styles.h"

#include "app_theme/custom_color.h"
#include "app_theme/input_styles.h"

namespace qorvi::theme {

namespace {

QColor withOpacity(QColor color, qreal opacity) {
  color.setAlphaF(color.alphaF() * opacity);
  return color;
}

// The palette's numbered slots get their roles here and nowhere else.
void assignMenus(Styles& s, const CustomColor& c) {
  // The row highlight: the menu line colour (extra17) at 30 %.
  const QColor hover = withOpacity(c.extra17, 0.3);
  s.menu.panelBg = c.panelBackground;
  s.menu.itemBgOver = hover;
  s.menu.itemFg = c.primaryText;
  s.menu.separatorFg = c.primaryDivider;

  s.choiceMenu.panelBg = c.panelBackground;
  s.choiceMenu.selectedBg = c.panelBackground;
  s.choiceMenu.itemBgOver = hover;
  s.choiceMenu.checkFg = c.secondaryText;
  s.choiceMenu.itemFg = c.secondaryText;
  s.choiceMenu.selectedFg = c.primaryText;
}

void assignDialogs(Styles& s, const CustomColor& c) {
  s.dialog.iconTint = c.orange;
  s.dialogAction.cancelBorder = c.extra17;
  s.tipsDialog.closeBadgeBg = c.primary;
  s.tipsDialog.popButtonBg = c.primary;
  s.desktopDialog.background = c.contentBackground;
  s.desktopDialog.titleDivider = c.primaryDivider;
  s.desktopDialog.closeFg = c.tertiaryText;
}

void assignToasts(Styles& s, const CustomColor& c) {
  s.networkToast.background = c.maskBackground;
  s.networkToast.detailFg = c.remarksText;
  s.banner.background = c.panelBackground;
  s.banner.border = c.flat;
  s.banner.textFg = c.primaryText;
  s.loading.background = c.maskBackground;
}

void assignControls(Styles& s, const CustomColor& c) {
  // Disabled filled buttons: the pale primary (extra13).
  s.primaryButton.disabledBg = c.extra13;
  s.loadingButton.disabledBg = c.extra13;
  s.nomoreTips.fg = c.remarksText;
  // Skeleton bars: the placeholder grey (extra12).
  s.skeleton.fg = c.extra12;
}

void assignTables(Styles& s, const CustomColor& c) {
  s.table.barThumb = c.tertiaryText;

  s.bigTable.headerFg = c.tertiaryText;
  s.bigTable.headerBg = c.contentBackground;
  s.bigTable.sortActive = c.primary;
  s.bigTable.sortIdle = c.tertiaryText;
  s.bigTable.bodyFg = c.primaryText;
  // Even rows of a zebra big table: the placeholder grey (extra12).
  s.bigTable.zebraEven = c.extra12;
  s.bigTable.rowBg = c.contentBackground;
  s.bigTable.divider = c.primaryDivider;
  s.bigTable.emptyFg = c.tertiaryText;
  s.bigTable.oldCellBg = c.background;
  s.bigTable.refreshFg = c.secondaryText;
  s.bigTable.loadingFg = c.tertiaryText;

  s.simpleTable.maskFg = c.contentBackground;

  s.tableCell.headerFg = c.tertiaryText;
  s.tableCell.sortActive = c.primary;
  s.tableCell.sortIdle = c.tertiaryText;
  s.tableCell.nameFg = c.primaryText;
  s.tableCell.codeFg = c.tertiaryText;
  s.tableCell.markFg = c.primary;
  s.tableCell.valueFg = c.primaryText;

  s.rankList.headerFg = c.tertiaryText;
  s.rankList.textFg = c.primaryText;
  s.rankList.zebraEven = c.contentBackground;
  s.rankList.zebraOdd = c.background;
  s.rankList.hover = c.hoverBackground;
  s.rankList.selected = c.tintBackground;
  s.rankList.divider = c.primaryDivider;
  s.rankList.emptyFg = c.secondaryText;
  s.rankList.emptyBg = c.contentBackground;
  // The volume and amount columns' own row colours.
  s.rankList.volumeColumn[0] = c.extra21;
  s.rankList.volumeColumn[1] = c.extra22;
  s.rankList.amountColumn[0] = c.extra23;
  s.rankList.amountColumn[1] = c.extra24;
}

void assignLists(Styles& s, const CustomColor& c) {
  s.sliverHeader.background = c.contentBackground;
  s.smartRefreshHeader.fg = c.secondaryText;
  s.regionList.background = c.background;
  s.regionList.hover = c.hoverBackground;
  s.regionList.divider = c.primaryDivider;
  s.regionList.text = c.primaryText;
  s.regionList.grey = c.secondaryText;
  s.regionList.selected = c.primary;
}

void assignCharts(Styles& s, const CustomColor& c) {
  s.barLineChart.highlight = c.highlightText;
  s.barLineChart.grid = c.secondaryDivider;
  s.barLineChart.axisText = c.tertiaryText;
  s.barLineChart.tableBg = c.contentBackground;
  // The table header: the placeholder grey (extra12).
  s.barLineChart.headerBg = c.extra12;
  s.barLineChart.headerText = c.secondaryText;
  s.pieChart.fallbackColors = {c.systemBlue, c.skyBlue, c.purple, c.cyan, c.lightGreen, c.steelBlue, c.taupe,
                               c.secondary};
}

}  // namespace

Styles Styles::build(const CustomColor& palette) {
  Styles s;
  assignMenus(s, palette);
  assignDialogs(s, palette);
  assignToasts(s, palette);
  assignControls(s, palette);
  assignSmallControls(s, palette);
  assignInputStyles(s, palette);
  assignTables(s, palette);
  assignLists(s, palette);
  assignCharts(s, palette);
  assignSettingsStyles(s, palette);
  assignShellStyles(s, palette);
  assignUserAccountStyles(s, palette);
  assignWorkspaceStyles(s, palette);
  assignHandicapStyles(s, palette);
  assignNoticeStyles(s, palette);
  return s;
}

}  // namespace qorvi::theme
