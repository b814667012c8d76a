#include "app/module/utils/quotes/utils/quote_utils.h"

#include "app/config/deployment_settings.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/quote/cache/cache_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/quote_flash_style.h"

#include <algorithm>
#include <cmath>

namespace qorvi::module::quotes {

namespace {

bool reversed(const theme::AppTheme& theme) { return theme.raiseFallReverseSetting().value_or(false); }

const theme::QuoteFlashTone& flashTone(const theme::AppTheme& theme) {
  return theme::quoteFlashStyle().of(theme.isLight());
}

}  // namespace

QuoteUtils& QuoteUtils::instance() {
  static QuoteUtils utils;
  return utils;
}

std::pair<QColor, QColor> QuoteUtils::getRiseFallAnimationColor(const theme::AppTheme& theme, double change) {
  if (change == 0) {
    const QColor flat = theme.color().flat;
    return {flat, flat};
  }
  const theme::QuoteFlashTone& tone = flashTone(theme);
  const bool red = (change > 0 && !reversed(theme)) || (change < 0 && reversed(theme));
  return {tone.base, red ? tone.redTint : tone.greenTint};
}

QColor QuoteUtils::tintValueBySign(std::optional<double> value, const theme::AppTheme& theme, bool isBlock) {
  const theme::CustomColor& palette = theme.color();
  if (!value || std::isnan(*value) || *value == 0) return palette.flat;
  QColor color = palette.raiseFall(*value);
  if (!isBlock) return color;
  // A rise tile keeps its red hue by raising red, a fall tile its green hue by
  // raising green; the reversal swaps which hue a direction has.
  const bool redHue = (*value > 0) != reversed(theme);
  if (redHue) {
    color.setRed(flashTone(theme).blockRed);
  } else {
    color.setGreen(flashTone(theme).blockGreen);
  }
  return color;
}

QColor QuoteUtils::tintPrice(const theme::AppTheme& theme, const std::optional<QString>& symbol,
                             std::optional<double> price, std::optional<QColor> neutralColor,
                             std::optional<double> preClose) {
  if (price && symbol && std::isfinite(*price)) {
    std::optional<double> reference = preClose;
    if (!reference) {
      reference = QuoteModelFieldDisplay::preClose(*quote::CacheManager::shared().getQuoteModel(*symbol));
    }
    if (reference && std::isfinite(*reference)) {
      const double diff = *price - *reference;
      if (diff != 0) return theme.color().raiseFall(diff);
    }
  }
  return neutralColor ? *neutralColor : theme.color().flat;
}

bool QuoteUtils::ignoreCase(const std::optional<QString>& brokerId) {
  if (!brokerId) return false;
  const QString house = config::DeploymentSettings::shared().value(config::DeploymentSettings::Value::houseBrokerNumber);
  // Without a configured number no entry is the house's.
  if (house.isEmpty()) return false;
  return brokerId->compare(house, Qt::CaseInsensitive) == 0;
}

std::vector<double> QuoteUtils::statisticMaxScale(std::span<const double> values) {
  if (std::none_of(values.begin(), values.end(), [](double v) { return v > 0; })) {
    return std::vector<double>(values.size(), 1.0);
  }
  const auto [minIt, maxIt] = std::minmax_element(values.begin(), values.end());
  const double max = *maxIt;
  const double min = *minIt;
  const double q = max / min;  // a min of 0 gives +infinity
  std::vector<double> out(values.begin(), values.end());
  if (q > 4) {
    const double offset = (max - min) / 3 - min;
    for (double& v : out) v += offset;
  }
  return out;
}

int getPriceFloatByCode(const std::optional<QString>& symbol, const quote::QuoteModel* quoteModel) {
  if (!symbol) return 3;
  const core::MarketType market = core::SymbolUtils::market(*symbol);
  if (market != core::MarketType::sh && market != core::MarketType::sz) return 3;
  const quote::AssetTargetType type = trade_helper::getAssetTargetType(*symbol, quoteModel);
  if (type == quote::AssetTargetType::etf) return 3;
  if (market == core::MarketType::sh && type == quote::AssetTargetType::bStock) return 3;
  return 2;
}

QColor raiseFallColor(const QWidget* context, std::optional<double> value, bool readAppThemeOnly) {
  // Colours are read at paint time, so reading without watching is the same read.
  (void)readAppThemeOnly;
  return theme::AppTheme::of(context).color().raiseFall(value);
}

RowBorder getRowBorder(const QWidget* context) {
  return RowBorder{0.5, theme::AppTheme::of(context).color().primaryDivider};
}

QuoteValueCell renderCellByData(const QWidget* context, const QString& text, double value) {
  const theme::AppTheme& theme = theme::AppTheme::of(context);
  QuoteValueCell out;
  out.cell = table::GridCell::ofText(text, raiseFallColor(context, value), 15, Qt::AlignRight | Qt::AlignVCenter,
                                     QMarginsF(0, 0, 12, 0), 500);
  out.background = theme.color().panelBackground;
  out.border = getRowBorder(context);
  return out;
}

QuoteValueCell renderCell(const QWidget* context, const QString& text, const Json& row, bool colorBySign) {
  double value = 0;
  if (colorBySign && row.is_object()) {
    const auto it = row.find("changeRate");
    if (it != row.end() && it->is_number()) value = it->get<double>();
  }
  return renderCellByData(context, text, value);
}

}  // namespace qorvi::module::quotes
