#include "app/quote/utils/quote_time.h"

#include "clock/fake_clock.h"

#include <gtest/gtest.h>

namespace qorvi::quote {
namespace {

QDateTime utc(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC); }

// New York time, with daylight saving: 2024 switched on 10 March and back on 3 November.
TEST(UsTradePhase, FollowsNewYorkWallTime) {
  using P = USTradePhaseType;
  const std::pair<QDateTime, P> cases[] = {
      // Winter (UTC-5).
      {utc(2024, 1, 8, 14, 29), P::preMarket},     // 09:29
      {utc(2024, 1, 8, 14, 30), P::middleMarket},  // 09:30
      {utc(2024, 1, 8, 21, 0), P::afterMarket},    // 16:00
      {utc(2024, 1, 9, 1, 0), P::eod},             // 20:00
      {utc(2024, 1, 8, 8, 59), P::eod},            // 03:59
      {utc(2024, 1, 8, 9, 0), P::preMarket},       // 04:00
      // Summer (UTC-4).
      {utc(2024, 7, 1, 13, 29), P::preMarket},     // 09:29
      {utc(2024, 7, 1, 13, 35), P::middleMarket},  // 09:35
      {utc(2024, 7, 1, 19, 59), P::middleMarket},  // 15:59
      {utc(2024, 7, 1, 20, 30), P::afterMarket},   // 16:30
      {utc(2024, 7, 2, 0, 0), P::eod},             // 20:00
      {utc(2024, 7, 1, 7, 59), P::eod},            // 03:59
      // The days of the changes.
      {utc(2024, 3, 8, 14, 35), P::middleMarket},   // Friday 09:35 EST
      {utc(2024, 3, 10, 7, 59), P::eod},            // 03:59 EDT, an hour after the change
      {utc(2024, 3, 10, 8, 0), P::preMarket},       // 04:00 EDT
      {utc(2024, 3, 11, 13, 35), P::middleMarket},  // Monday 09:35 EDT
      {utc(2024, 11, 1, 20, 30), P::afterMarket},   // Friday 16:30 EDT
      {utc(2024, 11, 3, 8, 59), P::eod},            // 03:59 EST
      {utc(2024, 11, 3, 9, 0), P::preMarket},       // 04:00 EST
      {utc(2024, 11, 4, 14, 30), P::middleMarket},  // Monday 09:30 EST
      {utc(2024, 11, 4, 13, 35), P::preMarket},     // 08:35 EST
  };
  for (const auto& [when, phase] : cases) {
    clock::FakeClock clock(when);
    EXPECT_EQ(DateTimeExtension::usTradePhase(clock), phase) << when.toString(Qt::ISODate).toStdString();
  }
}

}  // namespace
}  // namespace qorvi::quote
