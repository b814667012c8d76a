#include "app/module/_main/pages/market/render_util.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/core/utils/formatter/price_formatter.h"
#include "app/widgets/table/table_elements.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/market_rank_style.h"

#include <cmath>

namespace qorvi::module::main2::market {

namespace {

// Sizes and weights are the same in every theme: rows rendered on every push
// take them without looking the theme up.
const theme::MarketRankStyle& sizes() {
  static const theme::MarketRankStyle s;
  return s;
}

}  // namespace

QColor _raiseFallColor(const QWidget* context, std::optional<double> value) {
  return theme::AppTheme::of(context).color().raiseFall(value);
}

RankText renderPrice(const QWidget* context, std::optional<double> price, std::optional<double> changeRate,
                     std::optional<QColor> color, std::optional<int> fontSize) {
  const theme::MarketRankStyle& style = sizes();
  RankText t;
  t.text = price && std::isfinite(*price) ? core::PriceFormatter::price().format(price) : QStringLiteral("--");
  t.color = color.value_or(_raiseFallColor(context, changeRate));
  t.pixelSize = fontSize.value_or(style.valuePixelSize);
  t.weight = style.valueWeight;
  return t;
}

RankText renderChangeRate(const QWidget* context, std::optional<double> changeRate, std::optional<int> fontSize) {
  const theme::MarketRankStyle& style = sizes();
  RankText t;
  t.text = core::PercentFormatter::changeRate().format(changeRate);
  t.color = _raiseFallColor(context, changeRate);
  t.pixelSize = fontSize.value_or(style.valuePixelSize);
  t.weight = style.valueWeight;
  return t;
}

RankCell renderPriceChangeRate(const QWidget* context, std::optional<double> price, std::optional<double> changeRate,
                               std::optional<QColor> priceColor) {
  const theme::MarketRankStyle& style = sizes();
  RankCell cell;
  cell.lines.push_back(
      renderPrice(context, price, changeRate, priceColor.value_or(_raiseFallColor(context, changeRate)), style.valuePixelSize));
  cell.lines.push_back(renderChangeRate(context, changeRate, style.subValuePixelSize));
  return cell;
}

RankCell renderStockName(const QString& name, const QString& symbol) {
  RankCell cell;
  cell.element = std::make_shared<table::RowHeader>(name, symbol, QMarginsF());
  cell.elementKey = name + QLatin1Char('\n') + symbol;
  cell.flex = 2;
  cell.alignLeft = true;
  return cell;
}

RankText renderAmount(const QWidget* context, std::optional<double> amount) {
  const theme::MarketRankStyle style = theme::MarketRankStyle::of(context);
  return RankText{core::AmountFormatter::turnover().format(amount, context), style.valueText, style.valuePixelSize,
                  style.valueWeight};
}

RankText renderTurnoverRate(const QWidget* context, std::optional<double> rate) {
  static const core::PercentFormatter kTurnover(
      core::PercentFormatter::PercentOptions{.floatDigits = 2, .mulFactor = false, .withSymbol = false});
  const theme::MarketRankStyle style = theme::MarketRankStyle::of(context);
  return RankText{kTurnover.format(rate), style.valueText, style.valuePixelSize, style.valueWeight};
}

int _compare(std::optional<double> now, std::optional<double> before) {
  if (!now || !before || *now == *before) return 0;
  return *now > *before ? 1 : -1;
}

}  // namespace qorvi::module::main2::market
