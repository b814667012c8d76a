#include "app/module/quotes/pages/stock_ranking/stock_ranking_tile.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/core/utils/formatter/price_formatter.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/quote/models/snapshot_model.h"
#include "app_theme/app_theme.h"
#include "app_theme/us_list_style.h"

namespace qorvi::module::quotes {

using quote::StockSortField;

const std::vector<StockSortField>& StockRankingTile::fields() {
  static const std::vector<StockSortField> list{StockSortField::last,           StockSortField::changeRate,
                                                StockSortField::min5ChangeRate, StockSortField::yearChangeRate,
                                                StockSortField::turnoverRate,   StockSortField::amount};
  return list;
}

qreal StockRankingTile::widthOf(StockSortField field) {
  const theme::USListStyle s;
  return field == StockSortField::amount || field == StockSortField::yearChangeRate ? s.wideCell : s.narrowCell;
}

const quote::SnapshotModel* StockRankingTile::snapshotFor(const quote::QuoteModel& model,
                                                          std::optional<quote::USTradePhaseType> phase) {
  if (phase == quote::USTradePhaseType::preMarket) return model.preSnapshot.get();
  if (phase == quote::USTradePhaseType::afterMarket) return model.afterSnapshot.get();
  return model.snapshot.get();
}

StockRankingTile::Cell StockRankingTile::cell(const quote::QuoteModel* model, StockSortField field,
                                              std::optional<quote::USTradePhaseType> phase, const theme::AppTheme& theme) {
  const QColor neutral = theme.color().primaryText;
  const quote::SnapshotModel* s = model ? snapshotFor(*model, phase) : nullptr;
  if (!s) return {QStringLiteral("--"), neutral};
  const auto bySign = [&](std::optional<double> sign) { return QuoteUtils::tintValueBySign(sign, theme); };
  const auto rate = [&](std::optional<double> value) -> Cell {
    return {core::PercentFormatter::changeRate().format(value), bySign(value)};
  };
  switch (field) {
    case StockSortField::last: {
      core::PriceFormatter::PriceOptions o;
      o.notAllowZero = true;
      return {core::PriceFormatter::price(o).format(s->last), bySign(s->change)};
    }
    case StockSortField::changeRate: return rate(s->changeRate);
    case StockSortField::min5ChangeRate: return rate(s->min5ChangeRate);
    case StockSortField::yearChangeRate: return rate(s->yearChangeRate);
    case StockSortField::turnoverRate: return {core::PercentFormatter::rawPercent().format(s->turnoverRate), neutral};
    case StockSortField::amount: return {core::AmountFormatter::turnover().format(s->amount), neutral};
    default: return {QStringLiteral("--"), neutral};
  }
}

}  // namespace qorvi::module::quotes
