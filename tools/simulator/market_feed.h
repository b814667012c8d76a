// The market-data side of the simulator's sockets: checks each JSON request
// the way the quote servers do, keeps each connection's subscriptions and
// answers with protocol-buffer pushes in the socket's own layout.
//
//   MarketFeed feed(*sim);      // takes over the responders of all three sockets
//   feed.setClock(&fakeClock);  // the token's freshness is judged on this clock
//   ... client subscribes "00700.hk" snapshots ...
//   feed.subscriptions(Market::hk);                     // what the server holds
//   feed.pushKind(Market::hk, FeedKind::snapshot, "00700.hk", {{"last", 321.0}});
//
// Every request is checked in this order: a JSON object ("400"), "version"
// "1.0.0" ("400"), a known command ("400"), the token
// "hongchuan&<md5 hex>&<ms>" with its digest recomputed from the command code
// and the quote password and `ms` within the freshness window ("401"), then
// the command's own keys ("400"). A refusal is answered with the binary
// Response {1:"1006", 2:code, 3:reason} and changes nothing; an accepted
// request with Response {"1006","0","ok"} (the heartbeat keeps its own answer,
// the {1:"1000"} push), followed, for a subscribe, by one push per symbol (one
// per market-wide subscription).
//
// Subscriptions are a set per connection: subscribing twice keeps one entry
// (its "timeMode" the latest), an unsubscribe removes exactly the entries with
// its command, symbol (without regard to case) and wire parameters, and a
// closed connection forgets all of its own.
#pragma once

#include "simulator/quote_frames.h"
#include "simulator/simulator.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::sim {

// The application id of the quote token.
inline constexpr char kQuoteAppId[] = "hongchuan";

// What a subscription asks for; each kind has a subscribe and an unsubscribe
// code (`subscribeCode`, one more to withdraw it).
enum class FeedKind {
  snapshot,          // 1/2
  trade,             // 3/4
  order,             // 5/6
  timeSharing,       // 7/8
  kline,             // 9/10
  broker,            // 12/13
  tradingStatus,     // 14/15, market-wide
  capitalFlow,       // 16/17, one "symbol"
  extendSnapshot,    // 18/19
  indexQuote,        // 20/21
  vcm,               // 22/23
  industryRanking,   // 24/25, market-wide; the plate ranking on the US socket
  stockRanking,      // 26/27, market-wide; the US stock ranking on the US socket
  tradeStatistics,   // 28/29
  stockStatus,       // 30/31
  brokerStatistics,  // 32/33, one "symbol"
  warrantQuote,      // 34/35
  marketPremium,     // 36/37
};
inline constexpr int kFeedKindCount = 18;

[[nodiscard]] int subscribeCode(FeedKind kind);
// The kind of a subscribe or unsubscribe code, and which of the two it is.
[[nodiscard]] std::optional<std::pair<FeedKind, bool>> feedCommand(int code);
[[nodiscard]] bool isMarketWide(FeedKind kind);
[[nodiscard]] QString feedKindName(FeedKind kind);
[[nodiscard]] std::optional<FeedKind> feedKindFromName(QStringView name);
// The socket a symbol travels on, by the text after its last point:
// hk, sh/sz (the mainland socket), us.
[[nodiscard]] std::optional<Market> socketMarketOf(QStringView symbol);

// The digest of a quote token: MD5 of text&appId&ms&password, lower-case hex.
[[nodiscard]] QString quoteTokenDigest(const QString& text, qint64 ms, const QString& password);
[[nodiscard]] QString quoteToken(const QString& text, qint64 ms, const QString& password);

struct FeedSubscription {
  int connection = 0;
  FeedKind kind = FeedKind::snapshot;
  QString symbol;   // as first subscribed; empty for a market-wide subscription
  Json params;      // wire parameters besides the symbols and "timeMode", keys sorted
  int timeMode = -1;  // -1 when the request carries none

  [[nodiscard]] int command() const { return subscribeCode(kind); }
  // Same command, symbol (without regard to case) and parameters.
  [[nodiscard]] bool sameEntry(const FeedSubscription& other) const;
  // "9 00700.hk candleMode=1 type=6 timeMode=0", "14 * timeMode=1": the
  // connection left out, so tests compare what a market holds as a set.
  [[nodiscard]] QString text() const;
};

// Raw frames for scripting what the client must survive; a code alone (1017,
// 999, an empty frame) is protocolOnlyFrame, a text frame SocketFrame::text.
namespace feed_frames {
// {1:"1019"}: every observer refreshes.
[[nodiscard]] QByteArray quoteReset();
// {1:"1012", 2:symbol}: a volatility-control trigger.
[[nodiscard]] QByteArray vcm(const QString& symbol);
// Cut short by one byte, so a decoder must fail on it.
[[nodiscard]] QByteArray truncated(const QByteArray& frame);
// With an extra field 50 (text) a client has to skip.
[[nodiscard]] QByteArray withExtraField(const QByteArray& frame, QByteArrayView text = "extra");
// With field 999 (fixed64): the send time in monotonic nanoseconds.
[[nodiscard]] QByteArray stamped(const QByteArray& frame, quint64 ns);
// Field 999 of a frame, if it holds one (a scan that skips every other field).
[[nodiscard]] std::optional<quint64> stampOf(QByteArrayView frame);
// Steady-clock nanoseconds, the same clock across processes of one machine.
[[nodiscard]] quint64 monotonicNs();
}  // namespace feed_frames

class MarketFeed final : public QObject {
  Q_OBJECT

public:
  // Changes a frame right before it is sent (stamp it, cut it, add a field).
  using FrameEdit = std::function<QByteArray(const QByteArray&)>;

  // Installs itself as the responder of every market; the destructor puts the
  // default responders back. `sim` must outlive the feed.
  explicit MarketFeed(Simulator& sim, QObject* parent = nullptr);
  ~MarketFeed() override;

  [[nodiscard]] Simulator& simulator() const { return _sim; }

  // The clock the token's `ms` and the frames' times are read from; nullptr:
  // the process-wide clock. The caller keeps ownership.
  void setClock(clock::Clock* clock);
  [[nodiscard]] clock::Clock& clock() const;
  // How far `ms` may lie from this clock's wall time, either way.
  void setFreshnessWindow(qint64 ms) { _freshnessMs = ms; }
  [[nodiscard]] qint64 freshnessWindow() const { return _freshnessMs; }

  // The answer to one request, recording what it subscribes; what the
  // simulator calls for every text frame of a socket.
  [[nodiscard]] QList<SocketFrame> respond(const SocketRequest& request);

  // What every live connection of the market holds, by connection, in the
  // order subscribed.
  [[nodiscard]] QList<FeedSubscription> subscriptions(Market market) const;
  [[nodiscard]] QList<FeedSubscription> subscriptions(Market market, int connection) const;
  // The sorted texts of subscriptions(market), one per distinct entry.
  [[nodiscard]] QStringList subscriptionTexts(Market market) const;
  // How many connections of the market hold a subscription of `kind` for
  // `symbol` (any letter case; market-wide kinds: any). A push of that kind
  // reaches them from now on: what a test waits for before it pushes, since a
  // client's subscribe may still be on its way when the client believes it sent.
  [[nodiscard]] int holders(Market market, FeedKind kind, const QString& symbol = {}) const;

  // Requests refused so far (the latest thousand) and their reasons.
  struct Refusal {
    Market market = Market::hk;
    int connection = 0;
    QString code;    // "400" or "401"
    QString reason;
  };
  [[nodiscard]] QList<Refusal> refusals() const { return _refusals; }

  // One frame of `kind` in the socket's layout for each subscription that
  // asks for it (market-wide kinds: every subscription of the kind; `symbol`
  // ignored), to its connection only. `fields` are sent as given; the
  // subscription adds "symbol", its echoed parameters and "timeMode" where
  // the message has them and `fields` do not. Returns the frames sent.
  int pushKind(Market market, FeedKind kind, const QString& symbol, const frames::Fields& fields,
               const FrameEdit& edit = {});
  // The same with values the feed makes up: the full message for `full`, an
  // update of a few fields otherwise (as a live feed sends them).
  int pushGenerated(Market market, FeedKind kind, const QString& symbol, bool full = false,
                    const FrameEdit& edit = {});
  // A market's state moved on (the pre-market ended, the market opened or
  // closed, ...): every stock-status subscription of a security whose market
  // changed hears its new state, as the server announces it. Checked every
  // second against clock(); returns the frames sent.
  int pushStatusChanges();
  // The frame pushKind would send for one subscription.
  [[nodiscard]] QByteArray frameFor(Market market, const FeedSubscription& subscription,
                                    const frames::Fields& fields) const;
  // The last price and previous close the feed holds for a symbol (made up
  // on first use, as for a push).
  struct LastPrice {
    double last = 0;
    double preClose = 0;
  };
  [[nodiscard]] LastPrice lastPrice(const QString& symbol);
  // Whether the market of `symbol` trades now on clock(): inside one of its
  // sessions on a trading day. A symbol outside the universe always trades.
  [[nodiscard]] bool isTrading(const QString& symbol) const;

  // The made-up message for one subscription.
  [[nodiscard]] QByteArray generatedFrame(Market market, const FeedSubscription& subscription, bool full);

  // The made-up messages of `kind` come from `source` (a book that keeps a
  // state of its own per symbol, given the subscription's symbol); an empty
  // source gives the kind back to the feed.
  using FieldSource = std::function<frames::Fields(const QString& symbol)>;
  void setFieldSource(FeedKind kind, FieldSource source);

Q_SIGNALS:
  // After a request or a close changed what a connection holds.
  void subscriptionsChanged(qorvi::sim::Market market, int connection);
  // After every accepted subscribe or unsubscribe request, changed or not.
  void subscriptionRequested(qorvi::sim::Market market, int connection);

private:
  struct Live;
  using Entries = QList<FeedSubscription>;

  [[nodiscard]] std::optional<Refusal> check(const SocketRequest& request, QList<FeedSubscription>* entries,
                                             bool* subscribe) const;
  void forget(Market market, int connection);
  void bookIndexFields(const QString& symbol, frames::Fields& f, Live* swing) const;
  void bookWarrantFields(const QString& symbol, frames::Fields& f) const;
  [[nodiscard]] frames::Fields generatedFields(Market market, const FeedSubscription& subscription, bool full);
  Live& live(const QString& symbol);
  // A subscription's frame is skipped when `fieldsFor` gives nothing.
  int pushEach(Market market, FeedKind kind, const QString& symbol,
               const std::function<std::optional<frames::Fields>(const FeedSubscription&)>& fieldsFor,
               const FrameEdit& edit);
  // A `min5` K-line subscription: its pushes carry the intraday model's
  // current five-minute bar, and none outside the market's hours.
  [[nodiscard]] static bool isIntradayKline(const FeedSubscription& subscription);
  [[nodiscard]] std::optional<frames::Fields> intradayKlineFields(const FeedSubscription& subscription) const;
  [[nodiscard]] QString timeText(Market market) const;
  // K-line and time-sharing subscriptions of the universe's securities: the
  // bar or minute in progress of the chart model (chart_series.h); `live`
  // pushes nothing outside the market's sessions.
  [[nodiscard]] bool isChartKind(const FeedSubscription& subscription) const;
  [[nodiscard]] std::optional<frames::Fields> chartFields(const FeedSubscription& subscription, bool live) const;

  Simulator& _sim;
  clock::Clock* _clock = nullptr;
  qint64 _freshnessMs = 300'000;
  std::array<QMap<int, Entries>, kMarketCount> _subscriptions;
  QList<Refusal> _refusals;
  QHash<QString, std::shared_ptr<Live>> _live;  // by upper-cased symbol
  std::array<FieldSource, kFeedKindCount> _sources;
  QMetaObject::Connection _disconnected;
  // The market state last told per symbol, upper case.
  QHash<QString, int> _statusTold;
};

}  // namespace qorvi::sim
