// The Hong Kong brokers behind each security of the simulated market: the
// broker queue at the best bid and ask, and the day's top buying and selling
// brokers. One state per symbol that both the HTTP answers and the pushes
// read, so a reload and the pushes agree:
//
//   BrokerBook brokers(sim, &feed);   // routes and the feed's two kinds
//   brokers.brokerList("00700.hk");   // {"symbol", "buy": {"time", "detail"}, "sell": {...}}
//   brokers.advance("00700.hk");      // a few brokers join and leave the queues
//
//   POST /v3/order/brokerList         {"symbol"} -> brokerList(symbol)
//   POST /v3/stock/broker/statistics  {"symbol", "size", "type", "period"} -> statistics(symbol)
//
// Participants come from data/hk_brokers.tsv (number, name); the house broker
// "8888" is among them and stands on one side of every symbol's statistics.
// Queues hold 10 to 40 entries a side, the statistics 10 to 12; "netVolume" is
// signed whole shares (positive buying, negative selling) in proportion to the
// security's day volume. Symbols the universe does not know get queues too
// (priced nowhere: the queue carries no prices).
#pragma once

#include "simulator/route_set.h"

#include "json/json.h"
#include "simulator/quote_frames.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::sim {

class MarketFeed;
class Simulator;

inline constexpr char kBrokerListPath[] = "/v3/order/brokerList";
inline constexpr char kBrokerStatisticsPath[] = "/v3/stock/broker/statistics";
inline constexpr char kHouseBrokerNumber[] = "8888";

struct Participant {
  QString number;  // four digits
  QString name;
};

class BrokerBook final {
public:
  // Installs the two routes on the Hong Kong quote service and, with a feed,
  // the made-up messages of its broker and broker-statistics kinds; `feed`
  // must outlive the book.
  explicit BrokerBook(Simulator& sim, MarketFeed* feed = nullptr);
  ~BrokerBook();
  BrokerBook(const BrokerBook&) = delete;
  BrokerBook& operator=(const BrokerBook&) = delete;

  // The participants of data/hk_brokers.tsv, in file order.
  [[nodiscard]] static const QList<Participant>& participants();

  // The current queue of `symbol` as the HTTP answer carries it.
  [[nodiscard]] Json brokerList(const QString& symbol);
  // A step of the queue (entries join and leave), then its push fields
  // ("buy" and "sell" sides of OrderBrokerStr).
  [[nodiscard]] frames::Fields advance(const QString& symbol);
  // The broker numbers of one side's queue, best first.
  [[nodiscard]] QStringList queue(const QString& symbol, bool buy);
  // A queue of exactly these numbers (test scripts), which pushes then carry
  // unchanged; a number the table lacks goes without a name.
  void setQueue(const QString& symbol, const QStringList& buy, const QStringList& sell);

  // The day's top brokers of `symbol` as the HTTP answer carries them.
  [[nodiscard]] Json statistics(const QString& symbol);
  // A step of the statistics (volumes move), then its push fields
  // (BrokerRankingList: "buyList", "sellList", "updateTime").
  [[nodiscard]] frames::Fields advanceStatistics(const QString& symbol);
  // Fixed statistics (test scripts): the next answers and pushes carry exactly
  // these lists, unchanged by advanceStatistics. Items as the HTTP answer has them.
  void setStatistics(const QString& symbol, const Json& buy, const Json& sell);

  // The clock the queue times and "updateTime" are read from; nullptr: the
  // process-wide clock.
  void setClock(clock::Clock* clock) { _clock = clock; }

private:
  struct State;
  State& state(const QString& symbol);
  [[nodiscard]] QString hongKongTime(const QString& format) const;
  [[nodiscard]] Json side(const State& s, bool buy) const;
  [[nodiscard]] Json statisticsItems(const State& s, bool buy) const;

  Simulator& _sim;
  RouteSet _routes{_sim};
  MarketFeed* _feed;
  clock::Clock* _clock = nullptr;
  QHash<QString, std::shared_ptr<State>> _states;  // by upper-cased symbol
};

}  // namespace qorvi::sim
