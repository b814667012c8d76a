#include "app/module/ipo/pages/ipo_detail/ipo_detail_texts.h"

#include "app/core/utils/date_time_utils.h"
#include "app/core/utils/formatter/date_formatter.h"
#include "app/core/utils/formatter/number_formatter.h"
#include "app/core/utils/symbol_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app_core/utils/string_utils.h"

namespace qorvi::module::ipo::detail_texts {

namespace {

using quote::ipo::OfferingDetails;

const QString kNone = QStringLiteral("--");
const QString kHkd = QStringLiteral(" HKD");

QString price3(double value) { return core::formatNum(std::optional<double>(value), {.fractionDigits = 3}); }

}  // namespace

QString offerPrice(const std::optional<OfferingDetails>& details) {
  if (!details) return kNone;
  const double f = details->publishedData.issuePriceF;
  const double c = details->publishedData.issuePriceC;
  if (f != 0 && c != 0) return price3(f) + QStringLiteral(" ~ ") + price3(c);
  if (f != 0) return price3(f);
  if (c != 0) return price3(c);
  return kNone;
}

QString stockName(const std::optional<OfferingDetails>& details, const QString& fallback) {
  const QString name =
      details && !details->stockBaseInfo.stockName.isEmpty() ? details->stockBaseInfo.stockName : fallback;
  return app_core::toSBC(name);
}

QString code(const QString& assetId) { return assetId.section(u'.', 0, 0); }

QString flagPath(const QString& assetId) {
  switch (core::SymbolUtils::market(assetId)) {
    case core::MarketType::sh:
    case core::MarketType::sz: return QStringLiteral("assets/icons/flag_cn.png");
    case core::MarketType::us: return QStringLiteral("assets/icons/flag_us.png");
    default: return QStringLiteral("assets/icons/flag_hk.png");
  }
}

QString expectMarketValue(const std::optional<OfferingDetails>& details) {
  const std::optional<double> value = details ? details->publishedData.expectMarketValue() : std::nullopt;
  return core::formatNum(value, {.fractionDigits = 2, .largeShort = true}) + kHkd;
}

QString totalShare(const std::optional<OfferingDetails>& details) {
  if (!details) return kNone;
  return core::formatNum(std::optional<double>(details->publishedData.totalShare),
                         {.fractionDigits = 2, .largeShort = true});
}

QString industry(const std::optional<OfferingDetails>& details) {
  return details ? details->publishedData.industryName : kNone;
}

QString cardPrice(const std::optional<OfferingDetails>& details) { return offerPrice(details) + kHkd; }

QString placingShares(const std::optional<OfferingDetails>& details) {
  const std::optional<double> value = details ? std::optional(details->publishedData.placingShares) : std::nullopt;
  return core::formatNum(value, {.fractionDigits = 2, .largeShort = true, .thousands = false}) +
         l10n::L10n().marketTab_shares();
}

QString subMultiple(const std::optional<OfferingDetails>& details) {
  const std::optional<double> value = details ? std::optional(details->subMultiple()) : std::nullopt;
  return core::formatNum(value, {.fractionDigits = 2}) + l10n::L10n().marketTab_double() + QStringLiteral(" ");
}

QString oneLotShare(const std::optional<OfferingDetails>& details) {
  const std::optional<double> value =
      details ? std::optional(static_cast<double>(details->publishedData.oneLotShare)) : std::nullopt;
  return core::formatNum(value) + QStringLiteral(" ") + l10n::L10n().marketTab_shares();
}

QString admissionFee(const std::optional<OfferingDetails>& details) {
  const std::optional<double> value = details ? std::optional(details->publishedData.admissionFee) : std::nullopt;
  return core::formatNum(value, {.fractionDigits = 2}) + kHkd;
}

QString partyName(const std::optional<QString>& name) { return name ? *name : kNone; }

QString proportion(const std::optional<double>& value) {
  return core::formatNum(value, {.fractionDigits = 2}) + QStringLiteral("%");
}

QString releaseDate(const std::optional<QString>& date) {
  if (!date || date->isEmpty()) return kNone;
  return core::DateFormatter::yyyy_MM_dd().format(core::parseIso8601(*date));
}

QString participations(const std::optional<std::int64_t>& count) { return count ? QString::number(*count) : kNone; }

std::optional<QUrl> openableProspectus(const std::optional<QString>& address) {
  if (!address || address->trimmed().isEmpty()) return std::nullopt;
  const QUrl url(address->trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;
  return url;
}

}  // namespace qorvi::module::ipo::detail_texts
