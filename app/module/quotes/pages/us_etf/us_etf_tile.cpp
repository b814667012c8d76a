#include "app/module/quotes/pages/us_etf/us_etf_tile.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/core/utils/formatter/price_formatter.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/quote/models/snapshot_model.h"
#include "app_theme/app_theme.h"

namespace qorvi::module::quotes {

using quote::StockSortField;

const std::vector<StockSortField>& USEtfTile::fields() {
  static const std::vector<StockSortField> list{StockSortField::price,     StockSortField::changeRate,
                                                StockSortField::change,    StockSortField::volume,
                                                StockSortField::amplitude, StockSortField::totalAsset,
                                                StockSortField::bidAskRate, StockSortField::turnoverRate};
  return list;
}

USEtfTile::Cell USEtfTile::cell(const quote::QuoteModel& model, StockSortField field, const theme::AppTheme& theme) {
  const QColor neutral = theme.color().primaryText;
  const quote::SnapshotModel* s = model.snapshot.get();
  if (!s) return {QStringLiteral("--"), neutral};
  const auto bySign = [&](std::optional<double> sign) { return QuoteUtils::tintValueBySign(sign, theme); };
  const auto price = [](std::optional<double> value, bool withSign) {
    core::PriceFormatter::PriceOptions o;
    o.notAllowZero = !withSign;
    o.withSymbol = withSign;
    return core::PriceFormatter::price(o).format(value);
  };
  switch (field) {
    case StockSortField::price: return {price(s->last, false), bySign(s->change)};
    case StockSortField::changeRate: return {core::PercentFormatter::changeRate().format(s->changeRate), bySign(s->changeRate)};
    case StockSortField::change: return {price(s->change, true), bySign(s->change)};
    case StockSortField::volume: {
      const std::optional<double> volume = s->volume ? std::optional<double>(double(*s->volume)) : std::nullopt;
      return {core::AmountFormatter::volume().format(volume), neutral};
    }
    case StockSortField::amplitude: return {core::PercentFormatter::rawPercent().format(s->amplitude), neutral};
    case StockSortField::totalAsset: return {core::AmountFormatter::turnover().format(s->totalAsset), neutral};
    case StockSortField::bidAskRate: return {core::PercentFormatter::changeRate().format(s->bidAskRate), neutral};
    case StockSortField::turnoverRate: return {core::PercentFormatter::rawPercent().format(s->turnoverRate), neutral};
    default: return {QStringLiteral("--"), neutral};
  }
}

}  // namespace qorvi::module::quotes
