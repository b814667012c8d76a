#include "app/module/ipo/pages/ipo_center/ipo_center_texts.h"

#include "app/core/utils/date_time_utils.h"
#include "app/core/utils/formatter/date_formatter.h"
#include "app/core/utils/formatter/number_formatter.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::ipo {

using quote::ipo::AvailableItem;
using quote::ipo::BeListedItem;
using quote::ipo::IpoRankItem;

namespace {

QString number(std::optional<double> value, int digits, bool sign = false) {
  return core::formatNum(value, {.fractionDigits = digits, .signPrefix = sign, .thousands = true});
}

// A value in hundredths of a percent, exactly: -1234 → "-12.34%".
QString hundredthsPercent(std::optional<double> value, bool sign) {
  return core::formatNum(value, {.fractionDigits = 2,
                                 .hundredfoldValue = true,
                                 .percent = true,
                                 .signPrefix = sign,
                                 .thousands = true});
}

QString withCurrency(const QString& amount, const QString& currency) { return amount + QLatin1Char(' ') + currency; }

}  // namespace

QString tableStatusText(const quote::ipo::TableItem& item) {
  const l10n::L10n texts;
  return item.status == QLatin1String("1") ? texts.marketTab_through_the_hearing() : texts.marketTab_processing();
}

QString ipoDateText(const QString& text) {
  return core::DateFormatter::yyyy_MM_dd().format(core::parseIso8601(text.trimmed()));
}

QString availableOfferPrice(const AvailableItem& item) {
  const auto& low = item.ipoDetail.issuePriceF;
  const auto& high = item.ipoDetail.issuePriceC;
  if (low && high && *low != 0 && *high != 0) {
    if (*low != *high) return withCurrency(number(low, 3) + QStringLiteral(" ~ ") + number(high, 3), item.currency);
    return withCurrency(number(low, 3), item.currency);
  }
  if (item.offerPrice == 0) return QStringLiteral("--");
  return withCurrency(number(item.offerPrice, 3), item.currency);
}

QString availableAdmissionFee(const AvailableItem& item) {
  if (!item.ipoDetail.admissionFee) return QStringLiteral("--");
  return withCurrency(number(item.ipoDetail.admissionFee, 2), item.currency);
}

QString availableRateTag(const AvailableItem& item) {
  return l10n::L10n().marketTab_bank_financing_rate() + number(item.finInterestRate, 2) + QLatin1Char('%');
}

QString availableLeverageTag(const AvailableItem& item) {
  const l10n::L10n texts;
  const auto leverage = item.leverageMultiple();
  return texts.marketTab_leverage() + (leverage ? QString::number(*leverage) : QStringLiteral("--")) +
         texts.marketTab_double();
}

AvailableButton availableButton(const AvailableItem& item) {
  if (item.isEffect == QLatin1String("1")) return AvailableButton::subscribe;
  if (!item.orderNumber.isEmpty()) return AvailableButton::details;
  return AvailableButton::closed;
}

QString availableButtonTitle(AvailableButton button) {
  const l10n::L10n texts;
  switch (button) {
    case AvailableButton::subscribe: return texts.marketTab_subscription_immediately();
    case AvailableButton::details: return texts.marketTab_subscription_details();
    case AvailableButton::closed: return texts.marketTab_subscription_ipo_abort();
  }
  return {};
}

TimeLeftText availableTimeLeft(const AvailableItem& item) {
  return {l10n::L10n().ipo_subscription_left_time(), QString::number(item.time) + QLatin1Char(' '),
          item.timeUnit ? quote::ipo::TimeUnitExtent::getName(*item.timeUnit) : QString()};
}

QString beListedMultiple(const BeListedItem& item) {
  return number(item.subMultiple, 2) + l10n::L10n().marketTab_double();
}

QString beListedSuccessRate(const BeListedItem& item) {
  if (!item.oneLotSuccRate) return l10n::L10n().marketTab_to_be_release();
  return hundredthsPercent(item.oneLotSuccRate, false);
}

RankCellText rankCellText(const IpoRankItem& row, const QString& key) {
  const auto value = quote::ipo::IpoRankItemExtension::attribute(row, key);
  const double* numeric = value ? std::get_if<double>(&*value) : nullptr;
  const std::optional<double> n = numeric ? std::optional<double>(*numeric) : std::nullopt;
  if (key == QLatin1String("price")) return {number(n, 3), row.change.value_or(0), false};
  if (key == QLatin1String("firstDayChangeRate")) {
    return {core::formatNum(n, {.fractionDigits = 2, .percent = true, .signPrefix = true}), n, false};
  }
  if (key == QLatin1String("issuePrice")) return {number(n, 3)};
  if (key == QLatin1String("htOneLotProfitFD")) return {number(n, 2, true), n, false};
  if (key == QLatin1String("oneLotSuccRate")) return {hundredthsPercent(n, false)};
  if (key == QLatin1String("totalChangeRate")) return {hundredthsPercent(n, true), n, false};
  if (key == QLatin1String("continuousRiseDays")) return {number(n, 0)};
  if (key == QLatin1String("listingDate")) {
    const QString* text = value ? std::get_if<QString>(&*value) : nullptr;
    return {text ? ipoDateText(*text) : QStringLiteral("--")};
  }
  return {QStringLiteral("--")};
}

}  // namespace qorvi::module::ipo
