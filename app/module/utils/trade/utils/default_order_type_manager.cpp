#include "app/module/utils/trade/utils/default_order_type_manager.h"

#include "app/core/utils/server_time_util.h"
#include "app/module/utils/base/hk_market_time_utils.h"
#include "app/module/utils/base/trade_day_type_manager.h"

namespace qorvi::module::trade {

using tables::OrderType;

OrderType DefaultOrderTypeManager::defaultAt(std::optional<TradeDayType> dayType, const QDateTime& t) {
  if (!dayType || *dayType == TradeDayType::none) return OrderType::ELO;
  const QTime time = t.time();
  // From 09:20 the pre-opening takes no new auction orders: ELO.
  if (HKMarketTimeUtils::isInPreMarketTime(t)) return time.hour() == 9 && time.minute() >= 20 ? OrderType::ELO : OrderType::AL;
  if (*dayType == TradeDayType::full_day && HKMarketTimeUtils::isInClosingAuctionTime(t)) return OrderType::AL;
  if (*dayType == TradeDayType::half_day && HKMarketTimeUtils::isInHalfDayClosingAuctionTime(t)) return OrderType::AL;
  return OrderType::ELO;
}

QCoro::Task<OrderType> DefaultOrderTypeManager::getDefaultOrderType(core::MarketType market) {
  if (market != core::MarketType::hk) co_return OrderType::LO;
  const std::optional<TradeDayType> dayType = co_await TradeDayTypeManager::getTodayTradeDayType();
  if (!dayType || *dayType == TradeDayType::none) co_return OrderType::ELO;
  const QDateTime beijing = co_await core::ServerTimeUtil::fetchBeijingTime();
  co_return defaultAt(dayType, beijing);
}

}  // namespace qorvi::module::trade
