#include "app/module/utils/handicap/level_columns.h"

#include "app/module/utils/handicap/handicap_level_item.h"
#include "app_theme/handicap_style.h"

#include <QFontMetricsF>
#include <algorithm>

namespace qorvi::module::handicap {

qreal countColumnWidth(const QFont& font, int pixelSize, const theme::HandicapLevelCellStyle& style) {
  QFont f = font;
  f.setPixelSize(pixelSize);
  return QFontMetricsF(f).horizontalAdvance(HandicapLevelItem::countText(999)) + style.sidePadding + 1;
}

void appendSideColumns(std::vector<table::GridColumn>& columns, qreal width, qreal countWidth,
                       const theme::HandicapLevelCellStyle& style) {
  const qreal room = std::max<qreal>(0, width);
  const qreal priceW = room * style.priceFlex / (style.priceFlex + style.statisticFlex);
  const qreal statW = room - priceW;
  const qreal countW = std::min(countWidth, statW / 2);
  columns.push_back({table::GridColumn::Sizing::fixed, priceW});
  columns.push_back({table::GridColumn::Sizing::fixed, statW - countW});
  columns.push_back({table::GridColumn::Sizing::fixed, countW});
}

void appendPairColumns(std::vector<table::GridColumn>& columns, qreal width, qreal countWidth,
                       const theme::HandicapLevelStyle& level, const theme::HandicapLevelCellStyle& cell) {
  const qreal badge = level.pairBadgeSize + 2 * level.pairBadgeMargin;
  const qreal half = (width - badge) / 2;
  appendSideColumns(columns, half, countWidth, cell);
  columns.push_back({table::GridColumn::Sizing::fixed, badge});
  appendSideColumns(columns, width - badge - half, countWidth, cell);
}

void appendSingleColumns(std::vector<table::GridColumn>& columns, qreal width, qreal countWidth, const QFont& font,
                         const theme::HandicapLevelStyle& level, const theme::HandicapLevelCellStyle& cell) {
  QFont f = font;
  f.setPixelSize(level.sideLabelPixelSize);
  const qreal label = level.singleSidePadding + QFontMetricsF(f).horizontalAdvance(QStringLiteral("买"));
  const qreal badge = level.singleBadgeSize + 2 * level.singleBadgeMargin;
  columns.push_back({table::GridColumn::Sizing::fixed, label});
  columns.push_back({table::GridColumn::Sizing::fixed, badge});
  appendSideColumns(columns, width - label - badge, countWidth, cell);
}

}  // namespace qorvi::module::handicap
