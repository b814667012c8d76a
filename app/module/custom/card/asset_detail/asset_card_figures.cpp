#include "app/module/custom/card/asset_detail/asset_card_figures.h"

#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/providers/l10n/l10n.h"

#include <cmath>

namespace qorvi::module::custom {

namespace {

const QString kHiddenTotal = QStringLiteral("****");
const QString kHiddenValue = QStringLiteral("* * * *");
const QString kNoProfit = QStringLiteral("- -");
const QString kNoValue = QStringLiteral("— —");

QString formatted(std::optional<double> value, bool withSymbol, core::NumberOmitMode omit) {
  return core::DecimalFormatter({.floatDigits = 2,
                                 .keepTailZero = true,
                                 .withSymbol = withSymbol,
                                 .withGroup = true,
                                 .omitMode = omit})
      .format(value);
}

bool holdsNothing(const std::optional<double>& value) { return !value || !std::isfinite(*value) || *value == 0; }

}  // namespace

AssetMask assetMask(bool loggedIn, bool privateMode) {
  if (!loggedIn) return AssetMask::loggedOut;
  return privateMode ? AssetMask::privateMode : AssetMask::plain;
}

QString assetCardAmount(std::optional<double> value) { return formatted(value, false, core::NumberOmitMode::round); }

QString assetCardAmountDown(std::optional<double> value) {
  return formatted(value, false, core::NumberOmitMode::floor);
}

QString totalAssetText(AssetMask mask, std::optional<double> mainAsset) {
  switch (mask) {
    case AssetMask::loggedOut:
      return {};
    case AssetMask::privateMode:
      return kHiddenTotal;
    case AssetMask::plain:
      break;
  }
  return assetCardAmount(mainAsset);
}

QString todayProfitText(AssetMask mask, std::optional<double> profit) {
  switch (mask) {
    case AssetMask::loggedOut:
      return kNoProfit;
    case AssetMask::privateMode:
      return kHiddenTotal;
    case AssetMask::plain:
      break;
  }
  return formatted(profit, true, core::NumberOmitMode::round);
}

double todayProfitTint(AssetMask mask, std::optional<double> profit) {
  if (mask != AssetMask::plain || !profit || !std::isfinite(*profit)) return 0;
  return *profit;
}

QString maskedAssetValue(AssetMask mask, const QString& amount) {
  switch (mask) {
    case AssetMask::loggedOut:
      return kNoValue;
    case AssetMask::privateMode:
      return kHiddenValue;
    case AssetMask::plain:
      break;
  }
  return amount;
}

std::vector<AssetDetailRow> assetDetailRows(const providers::TradeMainAssets& a, std::optional<double> liveSecMktValue,
                                            bool margin, AssetMask mask, const l10n::L10n& t) {
  const auto row = [mask](QString label, const QString& amount) {
    return AssetDetailRow{std::move(label), maskedAssetValue(mask, amount)};
  };
  std::vector<AssetDetailRow> rows{
      row(t.mineTab_largest_buy_power(), assetCardAmount(a.purchasingPower)),
      row(t.tradeTab_available_cash(), assetCardAmount(a.cashOnFlow)),
      row(t.tradeTab_frozen_cash(), assetCardAmount(a.cashOnHold)),
      row(t.assetDetail_stockMarketValue(), assetCardAmount(liveSecMktValue ? liveSecMktValue : a.secMktValue)),
      row(t.assetDetail_fundMarketValue(), assetCardAmountDown(a.fundMktValue)),
      row(t.assetDetail_creditLimit(), assetCardAmount(a.creditLimit)),
  };
  if (margin) {
    rows.push_back(row(t.assetDetail_marginValue(), assetCardAmount(a.marginableValue)));
    rows.push_back(row(t.assetDetail_marginRisk(), assetCardAmount(a.marginRisk) + u'%'));
    rows.push_back(row(t.assetDetail_marginLimit(), assetCardAmount(a.maxExposure)));
  }
  return rows;
}

std::vector<trade::CurrencyBlock> assetCardCurrencyBlocks(const std::vector<providers::SubAssets>& subAssets,
                                                          const QWidget* context) {
  const l10n::L10n t = context ? l10n::L10n::of(context) : l10n::L10n::load(QLocale());
  std::vector<trade::CurrencyBlock> blocks;
  for (const providers::SubAssets& sub : subAssets) {
    if (holdsNothing(sub.ledgerBalance) && holdsNothing(sub.cashOnFlow)) continue;
    const QString code = sub.currency.value_or(QString());
    const trade::CurrencyInfo info = trade::currencyInfo(code, context);
    const auto item = [](QString label, std::optional<double> value) {
      return trade::CurrencyItem{std::move(label), trade::CurrencyDisplayStatus::none, assetCardAmount(value)};
    };
    blocks.push_back({.title = info.name + u' ' + code,
                      .code = code,
                      .iconPath = info.iconPath,
                      .items = {item(t.tradeTab_cash(), sub.ledgerBalance),
                                item(t.tradeTab_cash_can_carry(), sub.cashOnFlow),
                                item(t.tradeTab_frozen_cash(), sub.cashOnHold),
                                item(t.tradeTab_interest(), sub.accruedInterest)}});
  }
  return trade::_orderPrefer(std::move(blocks));
}

}  // namespace qorvi::module::custom
