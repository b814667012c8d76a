// The watchlist's small utilities: the window's watchlist event bus, login
// and delisting tests, column titles, the market order of the automatic sort
// and the arithmetic of its daily timers. Times are Shanghai wall-clock
// times (the same clock time in Hong Kong), whatever the machine's zone.
#pragma once

#include "app/core/enums/market_enums.h"
#include "streams/event_bus.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <array>

namespace qorvi::module::watchlist {

// A smaller number sorts first; any other market gets kUnknownPriority.
struct MarketPriority final {
  static constexpr int kUnknownPriority = 65534;
  int hk = 0;
  int sh = 1;
  int sz = 1;
  int us = 2;
  [[nodiscard]] int of(core::MarketType market) const;
  friend bool operator==(const MarketPriority&, const MarketPriority&) = default;
};

class WatchlistUtils final {
public:
  WatchlistUtils() = delete;

  // The zone of the priority table and the daily triggers.
  inline static const QByteArray kMarketZone = QByteArrayLiteral("Asia/Shanghai");

  // The window engine's watchlist bus; events never cross windows.
  [[nodiscard]] static streams::EventBus& eventBus();

  [[nodiscard]] static bool isTradeAccountLogin();
  [[nodiscard]] static bool isSymbolDeListed(const QString& symbol);
  // Does nothing on the desktop.
  static void vibrate() {}
  [[nodiscard]] static QString getColumnTitle(core::SortKey key);

  // 08:30 to 16:00 Shanghai time inclusive: Hong Kong first; otherwise US first.
  [[nodiscard]] static MarketPriority getMarketPriority(const QDateTime& now);
  [[nodiscard]] static MarketPriority getMarketPriority();

  // Milliseconds from `now` to the next of the daily `times` (ascending,
  // Shanghai wall-clock): the first later today, else the first tomorrow (a
  // calendar day, so a zone's day-length change cannot shift it). 0 for none.
  [[nodiscard]] static qint64 getNextTimerCount(const QList<QTime>& times, const QDateTime& now);

  // The manager's market-change triggers and the lists' quote reloads.
  [[nodiscard]] static QList<QTime> marketChangeTimes() { return {QTime(8, 30), QTime(16, 0)}; }
  [[nodiscard]] static QList<QTime> quoteReloadTimes() { return {QTime(9, 30), QTime(21, 30), QTime(22, 30)}; }
};

}  // namespace qorvi::module::watchlist
