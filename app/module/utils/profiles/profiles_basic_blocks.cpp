#include "app/module/utils/profiles/profiles_basic_blocks.h"

#include "app/core/enums/market_enums.h"
#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/core/utils/formatter/price_formatter.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/profiles/profiles_info_row.h"
#include "app/providers/l10n/l10n.h"

#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::profiles {

namespace {

const QString kRowDash = QStringLiteral("--");

QString rowTextOr(const std::optional<QString>& value) { return value ? *value : kRowDash; }

QString rowDateOr(const std::optional<QDateTime>& value, const QString& pattern) {
  return value ? value->date().toString(pattern) : kRowDash;
}

QString rowRawPercent(const std::optional<double>& value) {
  core::PercentFormatter::PercentOptions o;
  o.mulFactor = false;
  return value ? core::PercentFormatter(o).format(value) : kRowDash;
}

QString rowPrice3(const std::optional<double>& value) {
  return value ? core::PriceFormatter::price().format(value) : kRowDash;
}

QString rowDecimalText(double value) {
  if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15) {
    return QString::number(static_cast<qint64>(value));
  }
  return QString::number(value, 'g', 15);
}

}  // namespace

QString etfUnits(const BasicInfo& info) {
  const QString text = info.outstandingShares.value_or(QStringLiteral("0"));
  bool ok = false;
  const double units = (text == u"null" ? QStringLiteral("0") : text).trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(units)) return kRowDash;
  core::AmountFormatter::Options o;
  o.floatDigits = 2;
  o.keepTailZero = true;
  o.isIntegerUnit = true;
  const QString amount = units == 0 ? QStringLiteral("0") : core::AmountFormatter(o).format(units);
  return units > 0 ? amount + l10n::L10n{}.marketTab_shares() : amount;
}

std::vector<RowText> etfBasicRows(const BasicInfo& info) {
  const l10n::L10n t{};
  const bool us = info.symbol && core::SymbolUtils::market(*info.symbol) == core::MarketType::us;
  return {
      {t.quotes_profiles_brief_call_ETF(), info.etfName ? *info.etfName : rowTextOr(info.cnName)},
      {t.quotes_profiles_brief_asset_price(), rowPrice3(info.netAssetValue)},
      {us ? t.quotes_profiles_brief_circulation_num() : t.quotes_profiles_brief_publish_num(), etfUnits(info)},
      {t.quotes_profiles_brief_trace_index(), rowTextOr(info.underlyingIndex)},
      {t.quotes_profiles_brief_charge_proportion(), rowRawPercent(info.managementFee)},
      {t.quotes_profiles_brief_publisher(), rowTextOr(info.issuerName)},
      {t.quotes_profiles_brief_trustee(), rowTextOr(info.etfCustodian)},
      {t.quotes_profiles_brief_time_to_market(), rowDateOr(info.etfListingDate, QStringLiteral("yyyy/MM/dd"))},
      {t.quotes_profiles_brief_dividend_policy(), rowTextOr(info.dividendDistribution)},
  };
}

std::vector<RowText> etfStyleRows(const BasicInfo& info) {
  const l10n::L10n t{};
  return {{t.marketTab_assets_class(), rowTextOr(info.assetClass)},
          {t.marketTab_investment_area(), rowTextOr(info.investmentArea)}};
}

std::vector<RowText> warrantRows(const BasicInfo& info) {
  const l10n::L10n t{};
  enum class Kind { inlineWarrant, bullBear, warrant };
  const Kind kind = info.putCallInlineFlag == u"I"                               ? Kind::inlineWarrant
                    : info.bullBearFlag == u"P" || info.bullBearFlag == u"C" ? Kind::bullBear
                                                                               : Kind::warrant;
  core::AmountFormatter::Options limitOptions;
  limitOptions.floatDigits = 3;
  limitOptions.keepTailZero = true;
  const core::AmountFormatter limit(limitOptions);
  const auto limitText = [&limit](const std::optional<double>& v) { return v ? limit.format(v) : kRowDash; };
  QString nature = kRowDash;
  if (kind == Kind::bullBear) {
    nature = info.bullBearFlag == u"P" ? t.quotes_profiles_info_row13() : t.quotes_profiles_info_row14();
  } else if (info.putCallInlineFlag == u"P") {
    nature = t.quotes_profiles_info_row18();
  } else if (info.putCallInlineFlag == u"C") {
    nature = t.quotes_profiles_info_row19();
  } else if (info.putCallInlineFlag == u"O") {
    nature = t.quotes_profiles_info_row20();
  }
  const QString issued = info.totalIssuedQuantity ? core::AmountFormatter::volume().format(info.totalIssuedQuantity) : kRowDash;
  const QString days = (info.remainingDays ? rowDecimalText(*info.remainingDays) : kRowDash) + QStringLiteral("天");
  const QString iso = QStringLiteral("yyyy-MM-dd");

  std::vector<RowText> rows{{t.quotes_profiles_info_row1(), rowTextOr(info.cnName)},
                            {t.quotes_profiles_info_row2(), rowTextOr(info.underlyingName)},
                            {t.quotes_profiles_info_row3(), rowTextOr(info.warrantIssuerName)}};
  switch (kind) {
    case Kind::inlineWarrant:
      rows.push_back({t.quotes_profiles_info_row4(), limitText(info.upperStrikePrice)});
      rows.push_back({t.quotes_profiles_info_row5(), limitText(info.lowerStrikePrice)});
      rows.push_back({t.quotes_profiles_info_row6(), rowRawPercent(info.entitlementRatio)});
      rows.push_back({t.quotes_profiles_info_row7(), issued});
      rows.push_back({t.quotes_profiles_info_row8(), rowDateOr(info.derivativesLastListingDate, iso)});
      break;
    case Kind::bullBear:
      rows.push_back({t.quotes_profiles_info_row12(), nature});
      rows.push_back({t.quotes_profiles_info_row15(), rowPrice3(info.callPrice)});
      rows.push_back({t.quotes_profiles_info_row16(), rowPrice3(info.strikePrice)});
      rows.push_back({t.quotes_profiles_info_row7(), issued});
      rows.push_back({t.quotes_profiles_info_row8(), rowDateOr(info.derivativesLastListingDate, iso)});
      rows.push_back({t.quotes_profiles_info_row11(), rowDateOr(info.derivativesLastDealingDate, iso)});
      break;
    case Kind::warrant:
      rows.push_back({t.quotes_profiles_info_row12(), nature});
      rows.push_back({t.quotes_profiles_info_row17(), rowTextOr(info.settlementType)});
      rows.push_back({t.quotes_profiles_info_row6(), rowRawPercent(info.entitlementRatio)});
      rows.push_back({t.quotes_profiles_info_row16(), rowPrice3(info.strikePrice)});
      rows.push_back({t.quotes_profiles_info_row7(), issued});
      rows.push_back({t.quotes_profiles_info_row8(), rowDateOr(info.derivativesLastListingDate, iso)});
      rows.push_back({t.quotes_profiles_info_row11(), rowDateOr(info.derivativesLastDealingDate, iso)});
      break;
  }
  rows.push_back({t.quotes_profiles_info_row9(), rowDateOr(info.derivativesMaturityDate, iso)});
  rows.push_back({t.quotes_profiles_info_row10(), days});
  return rows;
}

std::vector<RowText> bondRows(const BondBasicInfo& info, bool isSimplifyChinese) {
  const l10n::L10n t{};
  const BondBasicInfoExtension e(info, isSimplifyChinese);
  return {
      {t.quotes_profiles_bond_chinese_name(), e.getCNName()},
      {t.quotes_profiles_bond_english_name(), info.fullNameUs && !info.fullNameUs->isEmpty() ? *info.fullNameUs : kRowDash},
      {t.quotes_profiles_bond_warrant_type(), e.getBondType()},
      {t.quotes_profiles_bond_issued_amount(), e.getIssuedAmount()},
      {t.quotes_profiles_bond_market(), e.getMarketBoard()},
      {t.quotes_profiles_bond_price_per_hand(), e.getLotSize()},
      {t.quotes_profiles_bond_annual_interest_rate(), e.getAnnualRate()},
      {t.quotes_profiles_bond_dividend_date(), e.getDividendDate()},
      {t.quotes_profiles_bond_funding_date(), e.getListingDate()},
      {t.quotes_profiles_bond_expiration_date(), e.getDelistDate()},
  };
}

QWidget* infoRows(const std::vector<RowText>& rows) {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (const RowText& r : rows) layout->addWidget(new InfoRow(r.label, r.value));
  return column;
}

}  // namespace qorvi::module::profiles
