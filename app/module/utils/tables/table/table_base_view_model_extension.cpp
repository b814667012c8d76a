#include "app/module/utils/tables/table/table_base_view_model_extension.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/formatter/number_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/utils/watchlist_utils.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <cmath>

namespace qorvi::module::tables {

namespace {

using l10n::Msg;
using quote::SnapshotModel;
namespace Display = quotes::QuoteModelFieldDisplay;

const QString kMissing = QStringLiteral("--");

// Header keys in the order they are tested.
const QHash<QString, Msg>& headerKeys() {
  static const QHash<QString, Msg> keys{
    {QStringLiteral("sortNum"), Msg::quotes_table_header_sortnum},
    {QStringLiteral("isin"), Msg::quotes_table_header_isin},
    {QStringLiteral("symbol"), Msg::quotes_table_header_symbol},
    {QStringLiteral("fundName"), Msg::quotes_table_header_fund_name},
    {QStringLiteral("name"), Msg::quotes_table_header_name},
    {QStringLiteral("hkName"), Msg::quotes_table_header_name},
    {QStringLiteral("ahPremiumRate"), Msg::quotes_table_header_ahPremiumRate},
    {QStringLiteral("last"), Msg::quotes_table_header_price},
    {QStringLiteral("price"), Msg::quotes_table_header_price},
    {QStringLiteral("changeRate"), Msg::quotes_table_header_changeRate},
    {QStringLiteral("change"), Msg::quotes_table_header_change},
    {QStringLiteral("volume"), Msg::quotes_table_header_volume},
    {QStringLiteral("amount"), Msg::quotes_table_header_amount},
    {QStringLiteral("turnoverRate"), Msg::quotes_table_header_turnoverRate},
    {QStringLiteral("preClose"), Msg::quotes_table_header_preClose},
    {QStringLiteral("min5ChangeRate"), Msg::quotes_table_header_min5ChangeRate},
    {QStringLiteral("yearChangeRate"), Msg::quotes_table_header_yearChangeRate},
    {QStringLiteral("perTtm"), Msg::quotes_table_header_perTtm},
    {QStringLiteral("amplitude"), Msg::quotes_table_header_amplitude},
    {QStringLiteral("totalMarketValue"), Msg::quotes_table_header_totalMarketValue},
    {QStringLiteral("circulationMarketValue"), Msg::quotes_table_header_circulationMarketValue},
    {QStringLiteral("volumeRate"), Msg::quotes_table_header_volumeRate},
    {QStringLiteral("bidAskRate"), Msg::quotes_table_header_bidAskRate},
    {QStringLiteral("pbr"), Msg::quotes_table_header_pbr},
    {QStringLiteral("maturityDate"), Msg::quotes_table_header_maturityDate},
    {QStringLiteral("strike"), Msg::quotes_table_header_strike},
    {QStringLiteral("outstandingRate"), Msg::quotes_table_header_outstandingRate},
    {QStringLiteral("outstanding"), Msg::quotes_table_header_outstanding},
    {QStringLiteral("bidVolume"), Msg::quotes_table_header_bidVolume},
    {QStringLiteral("askVolume"), Msg::quotes_table_header_askVolume},
    {QStringLiteral("premium"), Msg::quotes_table_header_premium},
    {QStringLiteral("moneyness"), Msg::quotes_table_header_moneyness},
    {QStringLiteral("iv"), Msg::quotes_table_header_iv},
    {QStringLiteral("callLevel"), Msg::quotes_table_header_callLevel},
    {QStringLiteral("spotCallLevel"), Msg::quotes_table_header_spotCallLevel},
    {QStringLiteral("lowerStrikes"), Msg::quotes_table_header_lowerStrikes},
    {QStringLiteral("upperStrikes"), Msg::quotes_table_header_upperStrikes},
    {QStringLiteral("effectiveGearing"), Msg::quotes_table_header_effectiveGearing},
    {QStringLiteral("gearingRate"), Msg::quotes_table_header_gearingRate},
    {QStringLiteral("entRate"), Msg::quotes_table_header_entRate},
    {QStringLiteral("delta"), Msg::quotes_table_header_delta},
    {QStringLiteral("status"), Msg::quotes_table_header_status},
    {QStringLiteral("bidAskAsset"), Msg::quotes_table_header_bidAskAsset},
    {QStringLiteral("totalAsset"), Msg::quotes_table_header_totalAsset},
    {QStringLiteral("hkSymbol"), Msg::quotes_table_header_hkSymbol},
    {QStringLiteral("hkPrice"), Msg::quotes_table_header_hkPrice},
    {QStringLiteral("hkChangeRate"), Msg::quotes_table_header_hkChangeRate},
    {QStringLiteral("cnSymbol"), Msg::quotes_table_header_cnSymbol},
    {QStringLiteral("cnPrice"), Msg::quotes_table_header_cnPrice},
    {QStringLiteral("cnChangeRate"), Msg::quotes_table_header_cnChangeRate},
    {QStringLiteral("firstDayChangeRate"), Msg::quotes_table_header_firstDayChangeRate},
    {QStringLiteral("issuePrice"), Msg::quotes_table_header_issuePrice},
    {QStringLiteral("htOneLotProfitFD"), Msg::quotes_table_header_htOneLotProfitFD},
    {QStringLiteral("oneLotSuccRate"), Msg::quotes_table_header_oneLotSuccRate},
    {QStringLiteral("totalChangeRate"), Msg::quotes_table_header_totalChangeRate},
    {QStringLiteral("continuousRiseDays"), Msg::quotes_table_header_continuousRiseDays},
    {QStringLiteral("listingDate"), Msg::quotes_table_header_listingDate},
    {QStringLiteral("ownerAmount"), Msg::quotes_table_header_ownerAmount},
    {QStringLiteral("warrantAmount"), Msg::quotes_table_header_warrantAmount},
    {QStringLiteral("ratio"), Msg::quotes_table_header_ratio},
    {QStringLiteral("week52High"), Msg::quotes_table_header_week52High},
    {QStringLiteral("week52Low"), Msg::quotes_table_header_week52Low},
    {QStringLiteral("perLyr"), Msg::quotes_table_header_perLyr},
    {QStringLiteral("open"), Msg::quotes_table_header_open},
    {QStringLiteral("high"), Msg::quotes_table_header_high},
    {QStringLiteral("low"), Msg::quotes_table_header_low},
    {QStringLiteral("expenseRate"), Msg::quotes_table_header_expenseRate},
    {QStringLiteral("mktValue"), Msg::quotes_table_header_mktValue},
    {QStringLiteral("totalQty"), Msg::quotes_table_header_totalQty},
    {QStringLiteral("tradeQty"), Msg::quotes_table_header_tradeQty},
    {QStringLiteral("close"), Msg::quotes_table_header_close},
    {QStringLiteral("avgPrice"), Msg::quotes_table_header_avgPrice},
    {QStringLiteral("todayProfit"), Msg::quotes_table_header_todayProfit},
    {QStringLiteral("todayProfitRatio"), Msg::quotes_table_header_todayProfitRatio},
    {QStringLiteral("profit"), Msg::quotes_table_header_profit},
    {QStringLiteral("profitRatio"), Msg::quotes_table_header_profitRatio},
    {QStringLiteral("mktValueRatio"), Msg::quotes_table_header_mktValueRatio},
    {QStringLiteral("marginValue"), Msg::quotes_table_header_marginValue},
    {QStringLiteral("marginRatio"), Msg::quotes_table_header_marginRatio},
    {QStringLiteral("currency"), Msg::quotes_table_header_currency},
    {QStringLiteral("sharesIncrease"), Msg::quotes_table_header_sharesIncrease},
    {QStringLiteral("sharesIncreaseRatio"), Msg::quotes_table_header_sharesIncreaseRatio},
    {QStringLiteral("sharesIncreaseAmount"), Msg::quotes_table_header_sharesIncreaseAmount},
    {QStringLiteral("shareholdingsAmount"), Msg::quotes_table_header_shareholdingsAmount},
    {QStringLiteral("shareholdings"), Msg::quotes_table_header_shareholdings},
    {QStringLiteral("shareholdingsRatio"), Msg::quotes_table_header_shareholdingsRatio},
    {QStringLiteral("buyTurnover"), Msg::quotes_table_header_buyTurnover},
    {QStringLiteral("turnover"), Msg::quotes_table_header_turnover},
    {QStringLiteral("sellTurnover"), Msg::quotes_table_header_sellTurnover},
    {QStringLiteral("netBuyingShares"), Msg::quotes_table_header_netBuyingShares},
    {QStringLiteral("netTurnoverIn"), Msg::quotes_table_header_netTurnoverIn},
  };
  return keys;
}

bool finite(const std::optional<double>& v) { return v && std::isfinite(*v); }

std::optional<double> snap(const quote::QuoteModel& m, std::optional<double> SnapshotModel::*member) {
  if (!m.snapshot) return std::nullopt;
  return (*m.snapshot).*member;
}

std::optional<double> asNumber(const Json& value) {
  if (value.is_number()) {
    const double d = value.get<double>();
    if (std::isfinite(d)) return d;
  }
  return std::nullopt;
}

QColor bySign(BuildContext context, std::optional<double> value) { return quotes::raiseFallColor(context, value); }

// Percent of a value already in percent: 2 decimals, thousands separators.
QString plainPercent(std::optional<double> value, bool withSign) {
  return core::formatNum(value, {.fractionDigits = 2, .percent = true, .signPrefix = withSign, .thousands = true});
}

}  // namespace

double formatRawValue(const Json& value) { return asNumber(value).value_or(0); }

double formatRawValue(std::optional<double> value) { return finite(value) ? *value : 0; }

namespace TableBaseViewModelExtension {

QString headerText(const QString& field) {
  const auto it = headerKeys().constFind(field);
  if (it == headerKeys().constEnd()) return {};
  return l10n::L10n::text(*it);
}

double columnWidth(const QString& field) {
  static const QHash<QString, double> widths{
      {QStringLiteral("sortNum"), 64},          {QStringLiteral("symbol"), 90},
      {QStringLiteral("name"), 124},            {QStringLiteral("volume"), 114},
      {QStringLiteral("warrantAmount"), 100},   {QStringLiteral("min5ChangeRate"), 100},
      {QStringLiteral("sharesIncrease"), 105},  {QStringLiteral("sharesIncreaseRatio"), 105},
      {QStringLiteral("sharesIncreaseAmount"), 105}, {QStringLiteral("shareholdingsAmount"), 105},
      {QStringLiteral("shareholdings"), 105},   {QStringLiteral("shareholdingsRatio"), 105},
      {QStringLiteral("buyTurnover"), 105},     {QStringLiteral("turnover"), 105},
      {QStringLiteral("sellTurnover"), 105},    {QStringLiteral("yearChangeRate"), 120},
      {QStringLiteral("netBuyingShares"), 120}, {QStringLiteral("netTurnoverIn"), 120},
      {QStringLiteral("htOneLotProfitFD"), 130},
  };
  return widths.value(field, 88);
}

bool defaultSortEnable(const QString& field) {
  static const QStringList fixed{QStringLiteral("sortNum"),  QStringLiteral("symbol"),  QStringLiteral("name"),
                                 QStringLiteral("hkName"),   QStringLiteral("hkSymbol"), QStringLiteral("hkPrice"),
                                 QStringLiteral("cnSymbol"), QStringLiteral("cnPrice")};
  return !fixed.contains(field);
}

DTItemAlign defaultAlign(const QString& field) {
  if (field == u"sortNum") return DTItemAlign::center;
  if (field == u"symbol" || field == u"name" || field == u"hkName") return DTItemAlign::left;
  return DTItemAlign::right;
}

std::optional<std::pair<QColor, QColor>> columnBackground(BuildContext context, const QString& field) {
  const theme::RankListStyle& style = theme::AppTheme::of(context).styles().rankList;
  if (field == u"volume") return std::pair{style.volumeColumn[0], style.volumeColumn[1]};
  if (field == u"amount") return std::pair{style.amountColumn[0], style.amountColumn[1]};
  return std::nullopt;
}

TableItemData columnSort(int index) { return {{.content = QString::number(index + 1)}}; }

TableItemData columnSymbol(const QuoteModel& quote) {
  return {{.content = quote::WatchlistUtils::isSymbolDeListed(quote.symbol) ? kMissing : quote.symbol}};
}

TableItemData columnName(const QuoteModel& quote, BuildContext context) {
  return {{.content = quotes::QuoteModelExt::getDisplayName(quote, context, false)}};
}

TableItemData columnPrice(BuildContext context, const QuoteModel& quote) {
  return {{.content = Display::priceStr(quote),
           .contentColor = bySign(context, snap(quote, &SnapshotModel::changeRate)),
           .autoSize = true}};
}

TableItemData columnChange(BuildContext context, const QuoteModel& quote) {
  return {{.content = Display::changeStr(quote), .contentColor = bySign(context, snap(quote, &SnapshotModel::changeRate))}};
}

TableItemData columnChangeRate(BuildContext context, const QuoteModel& quote) {
  const l10n::L10n texts = l10n::L10n::of(context);
  const quote::SecurityStatusType status = quote::QuoteModelCValue::securityStatus(quote);
  const std::optional<double> rate = snap(quote, &SnapshotModel::changeRate);
  std::optional<QString> statusText;
  if (quote::WatchlistUtils::isSymbolDeListed(quote.symbol)) {
    statusText = texts.marketTab_delisted();
  } else if (status == quote::SecurityStatusType::listing) {
    statusText = texts.marketTab_to_be_listed();
  } else if (status == quote::SecurityStatusType::suspended) {
    statusText = texts.marketTab_suspended();
  }
  std::optional<QColor> color;
  if (status != quote::SecurityStatusType::suspended) color = bySign(context, rate);
  if (statusText) return {{.content = *statusText, .contentColor = color}};
  return {{.content = Display::changeRateStr(quote), .rawValue = formatRawValue(rate), .contentColor = color}};
}

TableItemData columnVolume(BuildContext context, const QuoteModel& quote) {
  std::optional<double> volume;
  if (quote.snapshot && quote.snapshot->volume) volume = static_cast<double>(*quote.snapshot->volume);
  return {{.content = Display::volumeStr(quote, context), .rawValue = formatRawValue(volume)}};
}

TableItemData columnAmount(BuildContext context, const QuoteModel& quote) {
  return {{.content = Display::amountStr(quote, context), .rawValue = formatRawValue(snap(quote, &SnapshotModel::amount))}};
}

TableItemData columnTotalMarketValue(BuildContext context, const QuoteModel& quote) {
  return {{.content = Display::totalMarketValueStr(quote, context),
           .rawValue = formatRawValue(snap(quote, &SnapshotModel::totalMarketValue))}};
}

TableItemData columnTurnoverRate(const QuoteModel& quote, const Json& defaultValue) {
  const std::optional<double> rate = snap(quote, &SnapshotModel::turnoverRate);
  if (finite(rate)) return {{.content = Display::turnoverRateStr(quote), .rawValue = *rate}};
  const double d = formatRawValue(defaultValue);
  return {{.content = plainPercent(d, false), .rawValue = d}};
}

TableItemData columnAmplitude(const QuoteModel& quote) {
  return {{.content = Display::amplitudeStr(quote), .rawValue = formatRawValue(snap(quote, &SnapshotModel::amplitude))}};
}

TableItemData columnBidAskRate(const QuoteModel& quote) {
  return {{.content = Display::bidAskRateStr(quote), .rawValue = formatRawValue(snap(quote, &SnapshotModel::bidAskRate))}};
}

TableItemData columnVolumeRate(const QuoteModel& quote) { return {{.content = Display::volumeRateStr(quote)}}; }

TableItemData columnPerTtm(const QuoteModel& quote) { return {{.content = Display::perTtmStr(quote)}}; }

namespace {
// A signed rate of the snapshot, else the default in the same form.
TableItemData signedRate(BuildContext context, const QuoteModel& quote, std::optional<double> SnapshotModel::*member,
                         QString (*text)(const QuoteModel&), const Json& defaultValue) {
  const std::optional<double> rate = snap(quote, member);
  if (finite(rate)) return {{.content = text(quote), .rawValue = *rate, .contentColor = bySign(context, rate)}};
  const double d = formatRawValue(defaultValue);
  return {{.content = plainPercent(d, true), .rawValue = d, .contentColor = bySign(context, d)}};
}
}  // namespace

TableItemData columnYearChangeRate(BuildContext context, const QuoteModel& quote, const Json& defaultValue) {
  return signedRate(context, quote, &SnapshotModel::yearChangeRate, &Display::yearChangeRateStr, defaultValue);
}

TableItemData columnMin5ChangeRate(BuildContext context, const QuoteModel& quote, const Json& defaultValue) {
  return signedRate(context, quote, &SnapshotModel::min5ChangeRate, &Display::min5ChangeRateStr, defaultValue);
}

TableItemData columnPreClose(const QuoteModel& quote) { return {{.content = Display::preCloseStr(quote)}}; }

TableItemData columnExpenseRate(const Json& value) {
  const std::optional<double> v = asNumber(value);
  static const core::PercentFormatter rate({.floatDigits = 2, .mulFactor = false});
  return {{.content = v ? rate.format(v) : kMissing, .rawValue = formatRawValue(value)}};
}

TableItemData columnTotalAsset(const Json& value, BuildContext context) {
  static const core::AmountFormatter amount({.floatDigits = 2, .keepTailZero = true});
  return {{.content = amount.format(asNumber(value), context), .rawValue = formatRawValue(value)}};
}

TableItemData columnListingDate(const QString& date) {
  QDate d = QDate::fromString(date.left(10), Qt::ISODate);
  if (!d.isValid()) d = QDate::fromString(date.left(8), QStringLiteral("yyyyMMdd"));
  if (!d.isValid()) d = QDate::fromString(date.left(10), QStringLiteral("yyyy/MM/dd"));
  if (!d.isValid()) d = QDateTime::fromString(date, Qt::ISODate).date();
  return {{.content = d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : kMissing}};
}

TableItemData columnContinuousRiseDays(std::optional<qint64> days) {
  std::optional<double> v;
  if (days) v = static_cast<double>(*days);
  return {{.content = core::formatNum(v, {.fractionDigits = 0, .thousands = true}), .rawValue = formatRawValue(v)}};
}

TableItemData columnTotalChangeRate(BuildContext context, std::optional<double> value) {
  return {{.content = plainPercent(value, true), .rawValue = formatRawValue(value), .contentColor = bySign(context, value)}};
}

TableItemData columnOneLotSuccRate(std::optional<double> value) {
  return {{.content = plainPercent(value, false), .rawValue = formatRawValue(value)}};
}

TableItemData columnHtOneLotProfitFD(BuildContext context, std::optional<double> value) {
  // The text carries separators: the sort reads the number itself.
  return {{.content = core::formatNum(value, {.fractionDigits = 0, .signPrefix = true, .thousands = true}),
           .rawValue = formatRawValue(value),
           .contentColor = bySign(context, value.value_or(0))}};
}

TableItemData columnIssuePrice(std::optional<double> value) {
  return {{.content = core::formatNum(value, {.fractionDigits = 3, .thousands = true}), .rawValue = formatRawValue(value)}};
}

TableItemData columnFirstDayChangeRate(BuildContext context, std::optional<double> value) {
  return {{.content = plainPercent(value, true), .rawValue = formatRawValue(value), .contentColor = bySign(context, value)}};
}

TableItemData columnAHPremiumRate(BuildContext context, std::optional<double> value) {
  return {{.content = plainPercent(value, true), .rawValue = formatRawValue(value),
           .contentColor = bySign(context, value.value_or(0))}};
}

}  // namespace TableBaseViewModelExtension

}  // namespace qorvi::module::tables
