// How each dashboard figure is written. Formatters are built once: a push
// re-formats every cell of a dashboard, so this runs many times a second.
#include "app/module/utils/quotes/widgets/asset_dashboard_item.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/core/utils/formatter/price_formatter.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/providers/l10n/l10n.h"

#include <QDate>
#include <QDateTime>
#include <array>
#include <cmath>

namespace qorvi::module::quotes {

namespace {

using quote::AssetTargetType;
using quote::QuoteModel;
using quote::SnapshotModel;
using F = QuoteSnapshotField;
using l10n::L10n;
using l10n::Msg;
namespace Display = QuoteModelFieldDisplay;
namespace CValue = quote::QuoteModelCValue;

const QString& missing() {
  static const QString text = QStringLiteral("--");
  return text;
}

bool finite(const std::optional<double>& v) { return v && std::isfinite(*v); }

std::optional<double> real(const std::optional<qint64>& v) {
  return v ? std::optional<double>(static_cast<double>(*v)) : std::nullopt;
}

QString fixed(const std::optional<double>& v, int digits) {
  static const std::array<core::DecimalFormatter, 4> formatters{
      core::DecimalFormatter({.floatDigits = 0}), core::DecimalFormatter({.floatDigits = 1}),
      core::DecimalFormatter({.floatDigits = 2}), core::DecimalFormatter({.floatDigits = 3})};
  if (!finite(v)) return missing();
  return formatters[static_cast<std::size_t>(std::clamp(digits, 0, 3))].format(v);
}

// Already in percent: 2 decimals and "%".
QString percent(const std::optional<double>& v, bool withSign = false) {
  static const core::PercentFormatter plain({.floatDigits = 2, .mulFactor = false});
  static const core::PercentFormatter sign({.floatDigits = 2, .mulFactor = false, .withSymbol = true});
  if (!finite(v)) return missing();
  return (withSign ? sign : plain).format(*v == 0 ? 0.0 : *v);
}

// 万 / 亿 / 万亿, 2 decimals with trailing zeros kept.
QString amount(const std::optional<double>& v, const QWidget* context) {
  static const core::AmountFormatter f({.floatDigits = 2, .keepTailZero = true});
  if (!finite(v)) return missing();
  return f.format(v, context);
}

// 万 / 亿 / 万亿, trailing zeros dropped.
QString shortAmount(double v, const QWidget* context) {
  static const core::AmountFormatter f({.floatDigits = 2, .keepTailZero = false});
  if (!std::isfinite(v)) return missing();
  return f.format(v, context);
}

QString price(const std::optional<double>& v, quote::MarketType market, AssetTargetType type) {
  if (!finite(v)) return missing();
  return core::PriceFormatter::price({.marketType = market, .targetType = type}).format(v);
}

// A date text of the feed ("2027-06-30", "20270630", with or without a
// time) as "yyyy/MM/dd"; anything else shows "--" like any missing figure.
QString dateText(const std::optional<QString>& text) {
  if (!text || text->trimmed().isEmpty()) return missing();
  const QString t = text->trimmed();
  QDate d = QDate::fromString(t.left(10), Qt::ISODate);
  if (!d.isValid()) d = QDate::fromString(t.left(8), QStringLiteral("yyyyMMdd"));
  if (!d.isValid()) d = QDate::fromString(t.left(10), QStringLiteral("yyyy/MM/dd"));
  if (!d.isValid()) {
    bool ok = false;
    const qint64 ms = t.toLongLong(&ok);
    if (ok && ms > 100000000000LL) d = QDateTime::fromMSecsSinceEpoch(ms).date();
  }
  return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : missing();
}

QString underlyingText(const std::optional<QString>& code) {
  if (!code) return missing();
  static const std::array<std::pair<const char*, Msg>, 14> table{{
      {"1", Msg::marketTab_stock},
      {"2", Msg::marketTab_currency},
      {"3", Msg::marketTab_merchandise},
      {"4", Msg::marketTab_futures_goods},
      {"5", Msg::marketTab_active_goods},
      {"6", Msg::marketTab_multi_asset},
      {"10100", Msg::common_underlying_type_stock},
      {"10200", Msg::common_underlying_type_bond},
      {"10300", Msg::common_underlying_type_currency},
      {"10400", Msg::common_underlying_type_hybrid},
      {"10600", Msg::common_underlying_type_fof},
      {"11300", Msg::common_underlying_type_wealth},
      {"11400", Msg::common_underlying_type_commodity},
      {"11500", Msg::common_underlying_type_futures},
  }};
  const QString trimmed = code->trimmed();
  for (const auto& [key, msg] : table) {
    if (trimmed == QLatin1String(key)) return L10n::text(msg);
  }
  return missing();
}

// Inner and outer volume in lots: "--" without a lot size.
QString lots(const std::optional<double>& volume, const std::optional<qint64>& lot, const QWidget* context) {
  if (!lot || *lot == 0) return missing();
  const double v = volume && std::isfinite(*volume) ? *volume : 0.0;
  return shortAmount(v / static_cast<double>(*lot), context) + L10n::text(Msg::marketTab_hand);
}

}  // namespace

int QuoteSnapshotFiedItem::limitNum(const QuoteModel& model) { return CValue::isSHBStock(model) ? 3 : 2; }

void QuoteSnapshotFiedItem::update(const QuoteModel& m, AssetTargetType targetType, const QWidget* context) {
  // Built once: the record is large, and a push formats every cell.
  static const SnapshotModel empty;
  const SnapshotModel& s = m.snapshot ? *m.snapshot : empty;
  const double reference = finite(s.preClose) ? *s.preClose : 0.0;
  const quote::MarketType market = CValue::market(m);
  const std::optional<qint64> lot = Display::lotSize(m);
  switch (field) {
    case F::high:
      valueText = Display::highStr(m);
      valueType = ValueTypeColor::compareResult(s.high, reference, true);
      break;
    case F::open:
      valueText = Display::openStr(m);
      valueType = ValueTypeColor::compareResult(s.open, reference, true);
      break;
    case F::low:
      valueText = Display::lowStr(m);
      valueType = ValueTypeColor::compareResult(s.low, reference, true);
      break;
    case F::preClose: valueText = Display::preCloseStr(m); break;
    case F::amount: valueText = amount(s.amount, context); break;
    case F::totalMarketValue: valueText = amount(s.totalMarketValue, context); break;
    case F::perTtm: valueText = fixed(s.perTtm, 2); break;
    case F::volume: valueText = Display::volumeStr(m, context); break;
    case F::totalShares:
    case F::totalSharesEtf: valueText = amount(real(s.totalShares), context); break;
    case F::perLyr: valueText = fixed(s.perLyr, 2); break;
    case F::turnoverRate: valueText = percent(s.turnoverRate); break;
    case F::circulationMarketValue: valueText = amount(s.circulationMarketValue, context); break;
    case F::pbr: valueText = fixed(s.pbr, 2); break;
    case F::week52High: valueText = price(s.week52High, market, CValue::stockType(m)); break;
    case F::week52Low: valueText = price(s.week52Low, market, CValue::stockType(m)); break;
    case F::circulationShares:
    case F::circulationSharesETF: valueText = amount(real(s.circulationShares), context); break;
    case F::bidAskRate: valueText = percent(s.bidAskRate); break;
    case F::amplitude: valueText = percent(s.amplitude); break;
    case F::volumeRate: valueText = fixed(s.volumeRate, 2); break;
    case F::historyHigh: valueText = fixed(s.historyHigh, 3); break;
    case F::historyLow: valueText = fixed(s.historyLow, 3); break;
    case F::dpsTtm: valueText = fixed(s.dpsTtm, 3); break;
    case F::dpsLyr: valueText = fixed(s.dpsLyr, 3); break;
    case F::dividendRateTtm: valueText = percent(s.dividendRateTtm); break;
    case F::dividendRateLyr: valueText = percent(s.dividendRateLyr); break;
    case F::avgPrice: valueText = price(s.avgPrice, market, targetType); break;
    case F::lotSize:
      valueText = lot ? shortAmount(static_cast<double>(*lot), context) + QStringLiteral("股")
                      : missing();
      break;
    case F::rise: valueText = fixed(real(s.rise), 0); break;
    case F::fall: valueText = fixed(real(s.fall), 0); break;
    case F::flat: valueText = fixed(real(s.flat), 0); break;
    case F::outstandingRate: valueText = percent(s.outstandingRate); break;
    case F::premium:
      valueText = percent(s.premium);
      valueType = ValueTypeColor::compareResult(s.premium, 0);
      break;
    case F::outstanding: valueText = finite(s.outstanding) ? shortAmount(*s.outstanding, context) : missing(); break;
    case F::entPrice: valueText = fixed(s.entPrice, 3); break;
    case F::iv: valueText = fixed(s.iv, 3); break;
    case F::delta: valueText = fixed(s.delta, 3); break;
    case F::entRate: valueText = fixed(s.entRate, 2); break;
    case F::maturityDate: valueText = dateText(s.maturityDate); break;
    case F::strike: valueText = fixed(s.strike, 3); break;
    case F::gearingRate: valueText = fixed(s.gearingRate, 2); break;
    case F::lastTradingDate: valueText = dateText(s.lastTradingDate); break;
    case F::breakeven: valueText = fixed(s.breakeven, 3); break;
    case F::moneyness: valueText = percent(s.moneyness); break;
    case F::moneynessInline:
      valueText = L10n::text(s.isInline == 2 ? Msg::marketTab_bounds_in : Msg::marketTab_bounds_out);
      break;
    case F::upperStrikes: valueText = fixed(s.upperStrikes, 2); break;
    case F::lowerStrikes: valueText = fixed(s.lowerStrikes, 2); break;
    case F::effectiveGearing: valueText = fixed(s.effectiveGearing, 3); break;
    case F::spotCallLevel: valueText = percent(s.spotCallLevel, true); break;
    case F::blank: break;
    case F::totalAsset: valueText = amount(s.totalAsset, context); break;
    case F::totalAssetEtf:
      valueText = amount(market == quote::MarketType::us ? s.totalMarketValue : s.totalAsset, context);
      break;
    case F::underlying: valueText = underlyingText(s.underlying); break;
    case F::currency: valueText = Display::displayCurrency(m).value_or(missing()); break;
    case F::limitUp: valueText = fixed(s.limitUp, limitNum(m)); break;
    case F::limitDown: valueText = fixed(s.limitDown, limitNum(m)); break;
    case F::ask: valueText = lots(s.ask, lot, context); break;
    case F::bid: valueText = lots(s.bid, lot, context); break;
    case F::callLevel: valueText = fixed(s.callLevel, 3); break;
  }
}

}  // namespace qorvi::module::quotes
