#include "app/quote/socket/subscribe_handler.h"

#include "app/quote/models/symbol_key.h"
#include "app/quote/service/data_manager.h"
#include "app/quote/service/quote_config.h"
#include "app/quote/socket/subscribe_requests.h"
#include "app_core/log/qorv_log.h"
#include "error_guard/error_guard.h"

#include <algorithm>
#include <memory>

namespace qorvi::quote {

using app_core::QORVLog;
using app_core::LogLevel;

namespace {

// sh and sz travel on the one mainland socket.
MarketType socketOf(MarketType market) { return market == MarketType::sz ? MarketType::sh : market; }

QString upperKey(const Subscriber& s, const QString& params, const QString& symbol) {
  return QString::number(static_cast<int>(s.cmd)) + QLatin1Char('|') + params + QLatin1Char('|') + symbol.toUpper();
}

QString marketKey(const Subscriber& s, const QString& params) {
  return QString::number(static_cast<int>(s.cmd)) + QLatin1Char('|') +
         QString::number(static_cast<int>(socketOf(s.market))) + QLatin1Char('|') + params;
}

// Per-security atoms are keyed by symbol, market-wide ones by socket.
QSet<QString> wireAtoms(const std::vector<Subscriber>& subscribers) {
  QSet<QString> atoms;
  for (const Subscriber& s : subscribers) {
    const QString params = SubscribeHandler::wireParams(s);
    if (s.type == Sb2Type::market) {
      atoms.insert(marketKey(s, params));
    } else {
      for (const QString& symbol : s.symbols) atoms.insert(upperKey(s, params, symbol));
    }
  }
  return atoms;
}

// Observers that do not subscribe by themselves stand in for nobody who shares
// their manual key, nor for anybody when they do not re-subscribe either.
bool skipped(const ObserverContainer::Entry& entry, const LeavingObserver& leaving) {
  if (entry.autoSubscribe) return false;
  if (entry.manualKey == leaving.manualKey) return true;
  const SocketObserver* observer = entry.life->observer;
  return !observer || !observer->reconnectSubscribe();
}

template <class Skip, class Pred>
bool anyCandidateHas(const ObserverContainer& registry, const Dispatcher& probe, const QString& upperSymbol,
                     Skip skip, Pred pred) {
  bool found = false;
  registry.forEachCandidate(probe, upperSymbol,
                            [&](const ObserverContainer::Candidate& c) {
                              if (found || skip(*c.entry)) return;
                              found = std::any_of(c.entry->subs.begin(), c.entry->subs.end(), pred);
                            });
  return found;
}

template <class Skip>
bool marketWideNeeded(const Subscriber& s, const QString& params, const ObserverContainer& registry, Skip skip) {
  const auto pred = [&](const PreparedSubscriber& t) {
    const Subscriber& o = t.subscriber;
    return o.type == Sb2Type::market && o.cmd == s.cmd && socketOf(o.market) == socketOf(s.market) &&
           SubscribeHandler::wireParams(o) == params;
  };
  Dispatcher probe;
  probe.cmd = pushKindOf(s.cmd);
  probe.type = Sb2Type::market;
  // The registry indexes by the subscriber's own market; both mainland names share a socket.
  std::vector<MarketType> markets{s.market};
  if (socketOf(s.market) == MarketType::sh) markets = {MarketType::sh, MarketType::sz};
  for (MarketType market : markets) {
    probe.market = market;
    if (anyCandidateHas(registry, probe, QString(), skip, pred)) return true;
  }
  return false;
}

template <class Skip>
bool symbolNeeded(const Subscriber& s, const QString& params, const QString& symbol,
                  const ObserverContainer& registry, Skip skip) {
  const QString upper = symbolKeyOf(symbol);
  const auto pred = [&](const PreparedSubscriber& t) {
    const Subscriber& o = t.subscriber;
    return o.type == Sb2Type::stock && o.cmd == s.cmd && t.upperSymbols.contains(upper) &&
           SubscribeHandler::wireParams(o) == params;
  };
  Dispatcher probe;
  probe.cmd = pushKindOf(s.cmd);
  probe.type = Sb2Type::stock;
  probe.symbol = symbol;
  return anyCandidateHas(registry, probe, upper, skip, pred);
}

void flushGroups(bool subscribe, const Subscriber& s, const std::vector<SymbolGroup>& groups,
                 const PartSender& sender) {
  for (const auto& [symbols, market] : groups) {
    if (!subscribe && symbols.isEmpty()) continue;
    Subscriber part = s;
    part.symbols = symbols;
    part.market = market;
    sender(subscribe, part);
  }
}

PartSender direct(const RequestSender& sender) {
  return [&sender](bool subscribe, const Subscriber& part) { SubscribeHandler::_flushSuber(subscribe, sender, part); };
}

}  // namespace

std::vector<SymbolGroup> SubscribeInterceptor::filterSubscriber(const std::vector<SymbolGroup>& groups) {
  const QuoteRightConfig& rights = QuoteRightConfig::sdkConfig();
  std::vector<SymbolGroup> out;
  for (const auto& [symbols, market] : groups) {
    const QuoteLevel level = DataManager::shared().quoteLevel(market);
    if (level == QuoteLevel::bmp || level == QuoteLevel::delay) continue;
    QStringList kept = symbols;
    if (!rights.ignoredSymbols.isEmpty()) {
      kept.removeIf([&](const QString& symbol) { return rights.ignoredSymbols.contains(symbol); });
    }
    out.emplace_back(std::move(kept), market);
  }
  return out;
}

void SubscribeHandler::subscribe(const std::vector<Subscriber>& subscribers, const RequestSender& sender) {
  subscribe(subscribers, direct(sender));
}

void SubscribeHandler::subscribe(const std::vector<Subscriber>& subscribers, const PartSender& sender) {
  for (const Subscriber& s : subscribers) {
    // A subscriber with a parameter of the wrong type is a bug of its owner;
    // the others still go out.
    ErrorGuard::instance().run([&] {
      if (QORVLog::enabled(LogLevel::debug)) QORVLog::debug(QStringLiteral("OBSERVER SUBSCRIBE CALLED: ") + s.toString());
      if (s.type == Sb2Type::market) {
        if (DataManager::shared().quoteLevel(s.market) != QuoteLevel::bmp) sender(true, s);
        return;
      }
      if (s.symbols.isEmpty()) return;
      flushGroups(true, s, SubscribeInterceptor::filterSubscriber(QuoteHelper::splitSymbols(s.symbols)), sender);
    });
  }
}

void SubscribeHandler::unsubscribe(const std::vector<Subscriber>& subscribers, const LeavingObserver& leaving,
                                   const ObserverContainer& registry, const RequestSender& sender) {
  unsubscribe(subscribers, leaving, registry, direct(sender));
}

void SubscribeHandler::unsubscribe(const std::vector<Subscriber>& subscribers, const LeavingObserver& leaving,
                                   const ObserverContainer& registry, const PartSender& sender) {
  const auto skip = [&](const ObserverContainer::Entry& entry) { return skipped(entry, leaving); };
  QSet<QString> withdrawn;
  for (const Subscriber& s : subscribers) {
    ErrorGuard::instance().run([&] {
      if (QORVLog::enabled(LogLevel::debug)) QORVLog::debug(QStringLiteral("OBSERVER UNSUBSCRIBE CALLED: ") + s.toString());
      const QString params = wireParams(s);
      if (s.type == Sb2Type::market) {
        const QString key = marketKey(s, params);
        if (withdrawn.contains(key) || marketWideNeeded(s, params, registry, skip)) return;
        withdrawn.insert(key);
        sender(false, s);
        return;
      }
      if (s.symbols.isEmpty()) return;
      QStringList remaining;
      for (const QString& symbol : s.symbols) {
        const QString key = upperKey(s, params, symbol);
        if (withdrawn.contains(key) || symbolNeeded(s, params, symbol, registry, skip)) continue;
        withdrawn.insert(key);
        remaining.append(symbol);
      }
      // Neither the rights nor the ignored symbols apply to a withdrawal.
      if (!remaining.isEmpty()) flushGroups(false, s, QuoteHelper::splitSymbols(remaining), sender);
    });
  }
}

bool SubscribeHandler::heldBySubscribingObserver(const Subscriber& part, const ObserverContainer& registry) {
  const auto skip = [](const ObserverContainer::Entry& entry) { return !entry.autoSubscribe; };
  const QString params = wireParams(part);
  if (part.type == Sb2Type::market) return marketWideNeeded(part, params, registry, skip);
  return !part.symbols.isEmpty() && symbolNeeded(part, params, part.symbols.first(), registry, skip);
}

std::vector<Subscriber> SubscribeHandler::added(const std::vector<Subscriber>& previous,
                                                const std::vector<Subscriber>& next) {
  QSet<QString> before = wireAtoms(previous);
  std::vector<Subscriber> out;
  for (const Subscriber& s : next) {
    const QString params = wireParams(s);
    if (s.type == Sb2Type::market) {
      const QString key = marketKey(s, params);
      if (before.contains(key)) continue;
      before.insert(key);
      out.push_back(s);
      continue;
    }
    QStringList fresh;
    for (const QString& symbol : s.symbols) {
      const QString key = upperKey(s, params, symbol);
      if (before.contains(key)) continue;
      before.insert(key);
      fresh.append(symbol);
    }
    if (fresh.isEmpty()) continue;
    Subscriber part = s;
    part.symbols = std::move(fresh);
    out.push_back(std::move(part));
  }
  return out;
}

std::vector<Subscriber> SubscribeHandler::dropped(const std::vector<Subscriber>& previous,
                                                  const std::vector<Subscriber>& next) {
  return added(next, previous);
}

std::vector<Subscriber> SubscribeHandler::merged(const std::vector<Subscriber>& subscribers) {
  std::vector<Subscriber> out;
  std::vector<QSet<QString>> seen;  // per merged subscriber: its upper-cased symbols
  QHash<QString, std::size_t> slot;
  for (const Subscriber& s : subscribers) {
    QString group = QString::number(static_cast<int>(s.cmd)) + QLatin1Char('|') + wireParams(s) + QLatin1Char('|');
    if (s.type == Sb2Type::market) {
      group += QLatin1Char('m') + QString::number(static_cast<int>(s.market));
    } else if (sendsFirstSymbolOnly(s.cmd)) {
      if (s.symbols.isEmpty()) continue;
      group += QLatin1Char('s') + s.symbols.first().toUpper();
    } else {
      group += QLatin1Char('s');
    }
    auto at = slot.constFind(group);
    if (at == slot.cend()) {
      Subscriber first = s;
      first.key.reset();
      if (s.type != Sb2Type::market) first.symbols.clear();
      at = slot.insert(group, out.size());
      out.push_back(std::move(first));
      seen.emplace_back();
    }
    if (s.type == Sb2Type::market) continue;
    Subscriber& target = out[*at];
    QSet<QString>& known = seen[*at];
    for (const QString& symbol : s.symbols) {
      const QString upper = symbolKeyOf(symbol);
      if (known.contains(upper)) continue;
      known.insert(upper);
      target.symbols.append(symbol);
    }
  }
  return out;
}

QString SubscribeHandler::wireParams(const Subscriber& s) {
  const auto text = [&]<class T>(const char* name, T fallback) {
    return QString::fromLatin1(name) + QLatin1Char('=') +
           paramText(s.paramAs<T>(QString::fromLatin1(name)).value_or(fallback)) + QLatin1Char(';');
  };
  switch (s.cmd) {
    case MessageReqCmd::subscribeTimeSharing:
      return text("trendType", TrendType::day);
    case MessageReqCmd::subscribeKline:
      return text("adjustMode", AdjustedMode::forward) + text("klineType", KlineType::min1);
    case MessageReqCmd::subscribeIndustryRanking:
      return text("sum", qint64{3}) + text("type", qint64{0});
    case MessageReqCmd::subscribeHkStockRanking:
      return text("number", qint64{20});
    case MessageReqCmd::subscribePlateRank:
      return text("sum", qint64{5}) + text("type", MarketPlateType::industry) +
             text("sortType", StockSortType::desc);
    case MessageReqCmd::subscribeStockRank:
      return text("sum", qint64{10}) + text("type", USStockRankType::conceptCn) +
             text("sortType", StockSortType::desc);
    case MessageReqCmd::subscribeTradingStatus:
      // Only a global subscription puts anything on the wire.
      return text("isGlobal", false);
    default:
      return {};
  }
}

void SubscribeHandler::_flushSuber(bool subscribe, const RequestSender& sender, const Subscriber& s) {
  if (s.market == MarketType::unknown) return;
  if (s.type == Sb2Type::stock && s.symbols.isEmpty()) return;
  const std::unique_ptr<BaseReqMsg> request = makeSubscribeRequest(subscribe, s);
  // Without a token (no quote password) the server would refuse it.
  if (!request || !request->hasToken()) return;
  // The premium always travels on the Hong Kong socket.
  sender(*request, s.cmd == MessageReqCmd::subscribeMarketPremium ? MarketType::hk : s.market);
  if (QORVLog::enabled(LogLevel::debug)) {
    QORVLog::debug((subscribe ? QStringLiteral("SUBSCRIBE") : QStringLiteral("UNSUBSCRIBE")) +
                   QStringLiteral(" SENDED: ") + s.toString());
  }
}

}  // namespace qorvi::quote
