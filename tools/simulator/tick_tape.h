// The tick-by-tick trades of each security, one tape per trading day drawn
// from the universe's seed (so every run and every page agree), and the live
// trades that continue today's tape. Read by the tick list routes, the trade
// pushes and (by day) the trade statistics:
//
//   auto& tape = TickTape::of(sim.universe());  // one per universe
//   tape.day("00700.hk", date);         // the day's trades, oldest first
//   tape.next("00700.hk");              // one more live trade at the clock's now
//   TradePusher pusher(feed);           // the feed's trade pushes come from the tape
//   pusher.setRate(200);                // live trades a second per subscribed security
//
//   POST /v3/trade/list (hk), /v1/trade/list (us, sh, sz)
//     {"symbol", "tickerId", "pageSize", "time", "sessionId"} -> newest first
//
// Trades happen at the bid ("S") or the ask ("B") of the security's live book
// (order_book_state.h), or in between ("-"), in whole lots; an active security
// trades several times in one second. Hong Kong trades carry a rising
// "tickerId", a "type" (mostly "0", a few "4", "22", "100"-"103") and
// "cancelFlag" "N"; mainland trades carry no "tickerId"; US trades carry a
// "tickerId" and the "sessionId" of their New York time (-1 pre-market, 1
// regular, -2 after hours). The US answers a bare array filtered by
// "sessionId" (2 or absent: all); the others {"list": [...]}. A cursor
// ("tickerId", else "time") answers from the cursor trade backwards.
#pragma once

#include "json/json.h"
#include "simulator/quote_frames.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::sim {

class MarketFeed;
class Universe;
enum class Exchange;

struct TapeTrade {
  QString time;  // "yyyy-MM-dd HH:mm:ss", the market's clock
  double price = 0;
  qint64 volume = 0;
  char direction = '-';  // 'B', 'S', '-'
  QString type;          // "0", "4", ...
  std::optional<qint64> tickerId;
  int session = 1;  // US: -1, 1, -2; elsewhere 1
};

class TickTape final {
public:
  // The tape of the simulator whose universe is `universe`.
  [[nodiscard]] static TickTape& of(const Universe& universe);
  // Forgets the tape of a universe that goes.
  static void forget(const Universe& universe);
  explicit TickTape(const Universe& universe);
  ~TickTape();

  // The trades of `symbol` on `date` (its market's day), oldest first; today
  // up to now and the live trades since. Empty for an unknown symbol or a day
  // without trading.
  [[nodiscard]] std::vector<TapeTrade> day(const QString& symbol, QDate date);
  // The market's trading day now (today, or the last trading day before it).
  [[nodiscard]] QDate tradingDay(const QString& symbol) const;
  [[nodiscard]] QDate tradingDayIn(Exchange exchange) const;
  // One more live trade of `symbol` at now, at the best levels of the live
  // book around `last` (none: the tape's last price), appended to today's tape.
  TapeTrade next(const QString& symbol, std::optional<double> last = std::nullopt);
  // The trade as push fields.
  [[nodiscard]] frames::Fields pushFields(const QString& symbol, const TapeTrade& trade) const;
  // The tick list answer for a request body.
  [[nodiscard]] Json tradeList(const Json& body);
  [[nodiscard]] static Json toJson(const QString& symbol, const TapeTrade& trade);

private:
  struct Day;
  Day& dayOf(const QString& symbol, QDate date);

  const Universe& _universe;
  QMutex _lock;
  QHash<QString, std::shared_ptr<Day>> _days;  // "SYMBOL|yyyy-MM-dd"
};

// The live trades of subscribed securities, from the tape: the feed's trade
// messages, and a steady rate of pushes of its own (20 a second per security
// in `make run`; benches raise it to 200).
class TradePusher final : public QObject {
  Q_OBJECT

public:
  // `feed` must outlive the pusher.
  explicit TradePusher(MarketFeed& feed, QObject* parent = nullptr);
  ~TradePusher() override;

  // Live trades a second per subscribed security (0 stops them).
  void setRate(double perSecond);
  [[nodiscard]] double rate() const { return _rate; }
  // Pushes made so far.
  [[nodiscard]] qint64 pushed() const { return _pushed; }

private:
  void pushLive();

  MarketFeed& _feed;
  QTimer _timer;
  double _rate = 0;
  double _credit = 0;
  qint64 _lastMs = 0;
  qint64 _pushed = 0;
};

}  // namespace qorvi::sim
