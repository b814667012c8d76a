#include "app/quote/ipo/available_item.h"

#include "app/core/utils/date_time_utils.h"
#include "app/core/utils/formatter/date_formatter.h"
#include "app/quote/ipo/record_fields.h"
#include "decimal/decimal.h"

#include <cmath>

namespace qorvi::quote::ipo {

namespace {

std::optional<QDateTime> isoDate(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  return core::parseIso8601(text);
}

const auto& itemFields() {
  static const std::array table{
      QORVI_IPO_FIELD(AvailableItem, allotDate),
      QORVI_IPO_FIELD(AvailableItem, appDate),
      QORVI_IPO_FIELD(AvailableItem, appDealine),
      QORVI_IPO_FIELD(AvailableItem, appDealineSF),
      QORVI_IPO_FIELD(AvailableItem, appDealine2),
      QORVI_IPO_FIELD(AvailableItem, appFeeCash),
      QORVI_IPO_FIELD(AvailableItem, appFeeFinance),
      QORVI_IPO_FIELD(AvailableItem, currency),
      QORVI_IPO_FIELD(AvailableItem, defaultFinPercentage),
      QORVI_IPO_FIELD(AvailableItem, finInterestRate),
      QORVI_IPO_FIELD(AvailableItem, initialPrice),
      QORVI_IPO_FIELD(AvailableItem, issuePrice),
      QORVI_IPO_FIELD(AvailableItem, offerPrice),
      QORVI_IPO_FIELD(AvailableItem, paymentDate),
      QORVI_IPO_FIELD(AvailableItem, pricingDate),
      QORVI_IPO_FIELD(AvailableItem, refundDate),
      QORVI_IPO_FIELD(AvailableItem, stockCode),
      QORVI_IPO_FIELD(AvailableItem, stockName),
      QORVI_IPO_FIELD(AvailableItem, tradeDate),
      QORVI_IPO_FIELD(AvailableItem, isEffect),
      QORVI_IPO_FIELD(AvailableItem, ipoStatus),
      QORVI_IPO_FIELD(AvailableItem, orderNumber),
      QORVI_IPO_FIELD(AvailableItem, time),
      QORVI_IPO_FIELD(AvailableItem, timeUnit),
      QORVI_IPO_FIELD(AvailableItem, isShowTime),
      QORVI_IPO_FIELD(AvailableItem, ipoDetail),
  };
  return table;
}

}  // namespace

std::optional<QDateTime> closingDateTime(const QString& text) {
  return isoDate(text.left(8) + u'T' + text.mid(8));
}

AvailableItem AvailableItem::fromJson(const Json& json) { return fields::readAll(json, itemFields()); }
Json AvailableItem::toJson() const { return fields::writeAll(*this, itemFields()); }

QString AvailableItem::appDealine2DateTimeString() const {
  if (appDealine2.size() < 9) return core::DateFormatter::yyyy_MM_dd().format(isoDate(appDealine2));
  return core::DateFormatter::dateTime().format(closingDateTime(appDealine2));
}

std::optional<std::int64_t> AvailableItem::leverageMultiple() const {
  if (!std::isfinite(defaultFinPercentage) || defaultFinPercentage >= 100) return std::nullopt;
  const std::optional<Decimal> percent = Decimal::fromDouble(defaultFinPercentage);
  if (!percent) return std::nullopt;
  const Decimal hundred(100);
  const std::optional<Decimal> quotient =
      hundred.divide(hundred - *percent, Decimal::kDivisionDigits, RoundingMode::Floor);
  if (!quotient) return std::nullopt;
  return quotient->floor().toInt64();
}

std::optional<QDateTime> AvailableItem::paymentDateTime() const { return isoDate(paymentDate); }
std::optional<QDateTime> AvailableItem::allotDateTime() const { return isoDate(allotDate); }
std::optional<QDateTime> AvailableItem::appDealineDateTime() const { return closingDateTime(appDealine); }
std::optional<QDateTime> AvailableItem::appDealineSFDateTime() const { return closingDateTime(appDealineSF); }
std::optional<QDateTime> AvailableItem::appDealine2DateTime() const { return closingDateTime(appDealine2); }

IPOList IPOList::fromJson(const Json& json) {
  IPOList list;
  fields::read(json, "output", list.output);
  return list;
}

Json IPOList::toJson() const { return Json{{"output", fields::write(output)}}; }

}  // namespace qorvi::quote::ipo
