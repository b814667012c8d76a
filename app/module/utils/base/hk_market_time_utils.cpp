#include "app/module/utils/base/hk_market_time_utils.h"

namespace qorvi::module {

bool HKMarketTimeUtils::isInPreMarketTime(const QDateTime& beijingTime) {
  const QTime t = beijingTime.time();
  return t.hour() == 8 || (t.hour() == 9 && t.minute() < 30);
}

bool HKMarketTimeUtils::isInClosingAuctionTime(const QDateTime& beijingTime) {
  const QTime t = beijingTime.time();
  return t.hour() == 16 && t.minute() < 10;
}

bool HKMarketTimeUtils::isInHalfDayClosingAuctionTime(const QDateTime& beijingTime) {
  const QTime t = beijingTime.time();
  return t.hour() == 12 && t.minute() < 10;
}

bool HKMarketTimeUtils::isInGreyFullTradeTime(const QDateTime& beijingTime) {
  const QTime t = beijingTime.time();
  return t.hour() < 18 || (t.hour() == 18 && t.minute() < 31);
}

bool HKMarketTimeUtils::isInGreyHalfTradeTime(const QDateTime& beijingTime) {
  const QTime t = beijingTime.time();
  return t.hour() < 16 || (t.hour() == 16 && t.minute() < 31);
}

bool HKMarketTimeUtils::isInGreyTradeTime(std::optional<TradeDayType> dayType, const QDateTime& beijingTime) {
  if (dayType == TradeDayType::full_day) return isInGreyFullTradeTime(beijingTime);
  if (dayType == TradeDayType::half_day) return isInGreyHalfTradeTime(beijingTime);
  return false;
}

}  // namespace qorvi::module
