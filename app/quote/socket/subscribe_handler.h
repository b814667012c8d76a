// Turns an observer's subscriptions into subscribe and unsubscribe requests on
// the right sockets: symbols split by market, per-security subscriptions held
// back where the user has no real-time quotes, ignored symbols left out, and on
// withdrawal only what no registered observer still needs on the wire.
#pragma once

#include "app/quote/socket/observer_container.h"
#include "app/quote/socket/subscriber.h"
#include "app/quote/utils/quote_helper.h"

#include <QSet>
#include <QString>
#include <functional>
#include <vector>

namespace qorvi::quote {

class BaseReqMsg;

// Sends one request on the socket of `market` (`sh` for the mainland socket).
using RequestSender = std::function<void(const BaseReqMsg& request, MarketType market)>;
// Takes one request's worth, already split by socket and filtered by the
// rights, before it is built: sent at once, or gathered into one update.
using PartSender = std::function<void(bool subscribe, const Subscriber& part)>;

class SubscribeInterceptor final {
public:
  SubscribeInterceptor() = delete;
  // The groups whose market has real-time quotes, without the ignored symbols;
  // a group keeps its market even when no symbol is left.
  [[nodiscard]] static std::vector<SymbolGroup> filterSubscriber(const std::vector<SymbolGroup>& groups);
};

// Who is leaving, as the registry recorded it (the observer may be gone).
struct LeavingObserver final {
  quint64 id = 0;
  QString manualKey;
};

class SubscribeHandler final {
public:
  SubscribeHandler() = delete;

  // Subscribe requests for `subscribers`, in order.
  static void subscribe(const std::vector<Subscriber>& subscribers, const RequestSender& sender);
  static void subscribe(const std::vector<Subscriber>& subscribers, const PartSender& sender);
  static void subscribe(const SocketObserver& observer, const RequestSender& sender) {
    subscribe(observer.subs(), sender);
  }

  // Unsubscribe requests for what of `subscribers` no observer of `registry`
  // still needs on the wire: the same command on the same socket, for
  // per-security subscriptions the same symbol in any letter case, under equal
  // wire parameters. Keys and the market field of per-security subscribers play
  // no part. An observer that does not subscribe by itself covers nothing
  // when it shares the leaving observer's manual key or does not re-subscribe.
  static void unsubscribe(const std::vector<Subscriber>& subscribers, const LeavingObserver& leaving,
                          const ObserverContainer& registry, const RequestSender& sender);
  static void unsubscribe(const std::vector<Subscriber>& subscribers, const LeavingObserver& leaving,
                          const ObserverContainer& registry, const PartSender& sender);

  // Whether an observer of `registry` that subscribes by itself holds `part`
  // (market-wide, or its first symbol) under equal wire parameters.
  [[nodiscard]] static bool heldBySubscribingObserver(const Subscriber& part, const ObserverContainer& registry);
  // Kinds whose request carries only the first symbol.
  [[nodiscard]] static bool sendsFirstSymbolOnly(MessageReqCmd cmd) {
    return cmd == MessageReqCmd::subscribeCapitalFlow || cmd == MessageReqCmd::subscribeBrokerStatistics;
  }

  // What `next` needs on the wire that `previous` did not; the per-security
  // subscribers keep only their new symbols.
  [[nodiscard]] static std::vector<Subscriber> added(const std::vector<Subscriber>& previous,
                                                     const std::vector<Subscriber>& next);
  // What `previous` had on the wire that `next` does not.
  [[nodiscard]] static std::vector<Subscriber> dropped(const std::vector<Subscriber>& previous,
                                                       const std::vector<Subscriber>& next);

  // The same wire subscriptions in as few subscribers as the wire allows:
  // one per (command, wire parameters) for per-security subscribers, symbols
  // once each in any letter case (first spelling kept, first-come order); one
  // per (command, market, wire parameters) for market-wide ones. Kinds that
  // send only their first symbol stay one per first symbol.
  [[nodiscard]] static std::vector<Subscriber> merged(const std::vector<Subscriber>& subscribers);

  // Builds and sends one request; nothing for an unknown market, a
  // per-security subscriber without symbols or a kind that sends nothing.
  static void _flushSuber(bool subscribe, const RequestSender& sender, const Subscriber& subscriber);

  // The socket parameters a subscriber puts on the wire, defaults filled in,
  // as one comparable text ("" for kinds without any).
  [[nodiscard]] static QString wireParams(const Subscriber& subscriber);
};

}  // namespace qorvi::quote
