#include "app/quote/utils/quote_time.h"

#include "clock/clock.h"

namespace qorvi::quote {

USTradePhaseType DateTimeExtension::usTradePhase(const clock::Clock& clock) {
  const QTime t = clock.nowIn(clock::timeZone(clock::kNewYork)).time();
  const int minutes = t.hour() * 60 + t.minute();
  if (minutes >= 4 * 60 && minutes < 9 * 60 + 30) return USTradePhaseType::preMarket;
  if (minutes >= 9 * 60 + 30 && minutes < 16 * 60) return USTradePhaseType::middleMarket;
  if (minutes >= 16 * 60 && minutes < 20 * 60) return USTradePhaseType::afterMarket;
  return USTradePhaseType::eod;
}

USTradePhaseType DateTimeExtension::usTradePhase() { return usTradePhase(clock::defaultClock()); }

}  // namespace qorvi::quote
