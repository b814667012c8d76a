#include "app/module/utils/handicap/grey/level_cells.h"

#include "app_theme/app_theme.h"
#include "app_theme/grey_handicap_style.h"
#include "app_theme/styles.h"

namespace qorvi::module::handicap::grey {

void levelCell(const HandicapLevelItem& item, int part, table::GridCell& out, const theme::AppTheme& theme,
               qreal trailing) {
  static const theme::GreyHandicapStyle gs;
  const auto& cs = theme.styles().handicapLevelCell;
  const QColor statistic = theme::GreyHandicapStyle::colors(theme.color()).statisticFg;
  switch (part) {
    case 0:
      out = table::GridCell::ofText(item.priceText(), item.priceColor(theme), gs.cellPixelSize,
                                    Qt::AlignLeft | Qt::AlignVCenter, QMarginsF(cs.sidePadding, 0, 0, 0),
                                    gs.priceWeight);
      return;
    case 1:
      out = table::GridCell::ofText(item.volumeText(), statistic, gs.cellPixelSize,
                                    Qt::AlignRight | Qt::AlignVCenter);
      return;
    case 2:
      out = table::GridCell::ofText(item.countText(), statistic, gs.cellPixelSize,
                                    Qt::AlignRight | Qt::AlignVCenter, QMarginsF(0, 0, cs.sidePadding + trailing, 0));
      return;
    default: return;
  }
}

}  // namespace qorvi::module::handicap::grey
