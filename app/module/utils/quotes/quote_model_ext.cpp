#include "app/module/utils/quotes/quote_model_ext.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/core/utils/formatter/price_formatter.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/l10n/stock_name_util.h"
#include "app_theme/app_theme.h"

#include <cmath>

namespace qorvi::module::quotes {

namespace {

using quote::AssetTargetType;
using quote::QuoteModel;
using quote::MarketStatusType;
using quote::MarketType;
using quote::SecurityStatusType;
using quote::SnapshotModel;
namespace CValue = quote::QuoteModelCValue;

const QString kMissing = QStringLiteral("--");

bool finite(const std::optional<double>& v) { return v && std::isfinite(*v); }

// The regular snapshot's field; none without a snapshot.
template <class T>
std::optional<T> field(const QuoteModel& m, std::optional<T> SnapshotModel::*member) {
  if (!m.snapshot) return std::nullopt;
  return (*m.snapshot).*member;
}

std::optional<double> real(const QuoteModel& m, std::optional<double> SnapshotModel::*member) {
  return field(m, member);
}

// Formatters of 2 and 3 price digits, built once.
const core::PriceFormatter& priceFormatter(int digits, bool withSymbol) {
  static const core::PriceFormatter plain2 = core::PriceFormatter::price({.floatDigits = 2});
  static const core::PriceFormatter plain3 = core::PriceFormatter::price({.floatDigits = 3});
  static const core::PriceFormatter signed2 = core::PriceFormatter::price({.floatDigits = 2, .withSymbol = true});
  static const core::PriceFormatter signed3 = core::PriceFormatter::price({.floatDigits = 3, .withSymbol = true});
  if (digits == 2) return withSymbol ? signed2 : plain2;
  return withSymbol ? signed3 : plain3;
}

QString priceText(const QuoteModel& m, const std::optional<double>& v) {
  if (!finite(v) || *v == 0) return kMissing;
  return priceFormatter(QuoteModelFieldDisplay::formatFloat(m), false).format(v);
}

QString fixed2(const std::optional<double>& v) {
  static const core::DecimalFormatter f({.floatDigits = 2, .keepTailZero = true});
  if (!finite(v)) return kMissing;
  return f.format(v);
}

QString percentText(const std::optional<double>& v, const core::PercentFormatter& f) {
  if (!finite(v)) return kMissing;
  return f.format(v);
}

const core::PercentFormatter& rawPercent2() {
  static const core::PercentFormatter f({.floatDigits = 2, .mulFactor = false, .withSymbol = false});
  return f;
}

const core::PercentFormatter& signedPercent2() {
  static const core::PercentFormatter f({.floatDigits = 2, .mulFactor = false, .withSymbol = true});
  return f;
}

QString amountText(const std::optional<double>& v, const QWidget* context) {
  static const core::AmountFormatter f({.floatDigits = 2, .keepTailZero = true, .withSymbol = false});
  if (!finite(v)) return kMissing;
  return f.format(v, context);
}

QString usSuffix(const QuoteModel& m, QString text) {
  if (!CValue::isUSStock(m)) return text;
  text += QLatin1Char(' ');
  text += l10n::L10nHelper::l10n().newsTab_east_us();
  return text;
}

bool isIndexOrPlate(const QuoteModel& m) {
  const AssetTargetType t = CValue::stockType(m);
  return t == AssetTargetType::INDEX || t == AssetTargetType::plate;
}

}  // namespace

namespace QuoteModelFieldDisplay {

int formatFloat(const QuoteModel& m) {
  const AssetTargetType type = CValue::stockType(m);
  if (type == AssetTargetType::INDEX) return 2;
  const MarketType market = CValue::market(m);
  if (market == MarketType::sh && type == AssetTargetType::bStock) return 3;
  if (market == MarketType::sh || market == MarketType::sz) return type == AssetTargetType::etf ? 3 : 2;
  return 3;
}

QString priceStr(const QuoteModel& m) {
  if (!m.snapshot) return kMissing;
  const SnapshotModel& s = *m.snapshot;
  std::optional<double> value = s.last;
  if (!value) value = s.close;
  if (!s.last && !s.close && CValue::securityStatus(m) == SecurityStatusType::listing) value = s.preClose;
  return priceText(m, value);
}

std::optional<double> preClose(const QuoteModel& m) { return real(m, &SnapshotModel::preClose); }
std::optional<double> open(const QuoteModel& m) { return real(m, &SnapshotModel::open); }
std::optional<double> high(const QuoteModel& m) { return real(m, &SnapshotModel::high); }
std::optional<double> low(const QuoteModel& m) { return real(m, &SnapshotModel::low); }
QString preCloseStr(const QuoteModel& m) { return priceText(m, preClose(m)); }
QString openStr(const QuoteModel& m) { return priceText(m, open(m)); }
QString highStr(const QuoteModel& m) { return priceText(m, high(m)); }
QString lowStr(const QuoteModel& m) { return priceText(m, low(m)); }

QString changeStr(const QuoteModel& m) {
  const std::optional<double> v = real(m, &SnapshotModel::change);
  if (!finite(v)) return kMissing;
  // -0.0 would keep its sign in the text.
  return priceFormatter(formatFloat(m), true).format(*v == 0 ? 0.0 : *v);
}

QString changeRateStr(const QuoteModel& m) {
  const std::optional<double> v = real(m, &SnapshotModel::changeRate);
  if (!finite(v)) return kMissing;
  return core::PercentFormatter::changeRate().format(*v == 0 ? 0.0 : *v);
}

QColor getThemeColor(const QuoteModel& m, const theme::AppTheme& theme) {
  return theme.color().raiseFall(real(m, &SnapshotModel::change));
}

std::optional<QString> inlineStatusSvgPath(const QuoteModel& m) {
  const std::optional<double> v = real(m, &SnapshotModel::change);
  if (!v || *v == 0 || std::isnan(*v)) return std::nullopt;
  return *v > 0 ? kPriceRiseSvg : kPriceFallSvg;
}

std::optional<char32_t> raiseFallArrowIcon(const QuoteModel& m) {
  const std::optional<double> v = real(m, &SnapshotModel::change);
  if (!v || *v == 0 || std::isnan(*v)) return std::nullopt;
  return *v > 0 ? kRiseArrowGlyph : kFallArrowGlyph;
}

bool isActive(const QuoteModel& m) { return CValue::displayName(m) != kMissing; }

bool hasPreMarketLine(const QuoteModel& m) {
  return !isIndexOrPlate(m) && CValue::market(m) == MarketType::us &&
         CValue::marketStatus(m) == MarketStatusType::preMarketTrade;
}

bool hasAfterMarketLine(const QuoteModel& m) {
  if (isIndexOrPlate(m) || CValue::market(m) != MarketType::us) return false;
  const MarketStatusType status = CValue::marketStatus(m);
  return status == MarketStatusType::afterHourTrade || status == MarketStatusType::closed;
}

std::optional<qint64> lotSize(const QuoteModel& m) {
  if (!m.staticInfo) return std::nullopt;
  return m.staticInfo->lotSize;
}

std::optional<QString> displayCurrency(const QuoteModel& m) {
  const std::optional<QString> code = field(m, &SnapshotModel::tradingCurrency);
  if (!code) return std::nullopt;
  const QString upper = code->toUpper();
  if (upper == u"HKD") return QStringLiteral("港币");
  if (upper == u"USD") return QStringLiteral("美元");
  if (upper == u"RMB" || upper == u"CNY") return QStringLiteral("人民币");
  return upper;
}

QString volumeStr(const QuoteModel& m, const QWidget* context) {
  static const core::UnitAmountFormatter lots({.floatDigits = 2, .keepTailZero = true}, QStringLiteral("手"));
  static const core::UnitAmountFormatter shares({.floatDigits = 2, .keepTailZero = true}, QStringLiteral("股"));
  const std::optional<qint64> volume = field(m, &SnapshotModel::volume);
  if (!volume) return kMissing;
  const MarketType market = CValue::market(m);
  if (market == MarketType::sh || market == MarketType::sz) {
    if (CValue::stockType(m) == AssetTargetType::INDEX) return lots.format(static_cast<double>(*volume), context);
    const qint64 lot = lotSize(m).value_or(100);
    if (lot == 0) return kMissing;
    return lots.format(static_cast<double>(*volume) / static_cast<double>(lot), context);
  }
  return shares.format(static_cast<double>(*volume), context);
}

QString amountStr(const QuoteModel& m, const QWidget* context) {
  return amountText(real(m, &SnapshotModel::amount), context);
}

QString time(const QuoteModel& m) {
  const std::optional<QString> t = field(m, &SnapshotModel::time);
  return usSuffix(m, t ? *t : kMissing);
}

QString shortTime(const QuoteModel& m) {
  const std::optional<QString> t = field(m, &SnapshotModel::time);
  if (!t) return kMissing;
  // Without the year (up to the first "-") and the seconds (from the last ":").
  const qsizetype dash = t->indexOf(QLatin1Char('-'));
  const QStringView rest = dash < 0 ? QStringView() : QStringView(*t).mid(dash + 1);
  const qsizetype colon = rest.lastIndexOf(QLatin1Char(':'));
  return usSuffix(m, colon < 0 ? QString() : rest.left(colon).toString());
}

QString perTtmStr(const QuoteModel& m) { return fixed2(real(m, &SnapshotModel::perTtm)); }
QString perLyrStr(const QuoteModel& m) { return fixed2(real(m, &SnapshotModel::perLyr)); }
QString volumeRateStr(const QuoteModel& m) { return fixed2(real(m, &SnapshotModel::volumeRate)); }
QString bidAskRateStr(const QuoteModel& m) { return percentText(real(m, &SnapshotModel::bidAskRate), rawPercent2()); }
QString amplitudeStr(const QuoteModel& m) { return percentText(real(m, &SnapshotModel::amplitude), rawPercent2()); }
QString turnoverRateStr(const QuoteModel& m) {
  return percentText(real(m, &SnapshotModel::turnoverRate), rawPercent2());
}
QString yearChangeRateStr(const QuoteModel& m) {
  return percentText(real(m, &SnapshotModel::yearChangeRate), core::PercentFormatter::changeRate());
}
QString min5ChangeRateStr(const QuoteModel& m) {
  return percentText(real(m, &SnapshotModel::min5ChangeRate), signedPercent2());
}
QString totalMarketValueStr(const QuoteModel& m, const QWidget* context) {
  return amountText(real(m, &SnapshotModel::totalMarketValue), context);
}
QString circulationMarketValueStr(const QuoteModel& m) {
  return amountText(real(m, &SnapshotModel::circulationMarketValue), nullptr);
}

}  // namespace QuoteModelFieldDisplay

QString QuoteModelExt::getDisplayName(const quote::QuoteModel& model, QWidget* context, bool listen) {
  if (std::optional<QString> name = l10n::StockNameUtil::displayName(model.symbol, context, listen)) return *name;
  return quote::QuoteModelCValue::displayName(model);
}

std::optional<QString> QuoteModelExt::getOrderDisplayName(const quote::QuoteModel& model, QWidget* context,
                                                          bool listen) {
  if (std::optional<QString> name = l10n::StockNameUtil::displayName(model.symbol, context, listen)) return name;
  if (model.nameCn) return model.nameCn;
  return model.name;
}

}  // namespace qorvi::module::quotes
