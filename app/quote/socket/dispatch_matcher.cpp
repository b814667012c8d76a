#include "app/quote/socket/dispatch_matcher.h"

#include "app/quote/models/chart_models.h"
#include "app/quote/models/snapshot_model.h"
#include "app/quote/models/trade_model.h"
#include "app/quote/service/data_manager.h"

#include <memory>

namespace qorvi::quote {

namespace {

// The payload as T, whether it travels as a value or a shared pointer.
template <class T>
const T* payloadOf(const Dispatcher& d) {
  if (const T* value = d.payload<T>()) return value;
  if (const auto* shared = d.payload<std::shared_ptr<T>>()) return shared->get();
  if (const auto* shared = d.payload<std::shared_ptr<const T>>()) return shared->get();
  return nullptr;
}

// A parameter that is absent, or held in another type, does not restrict.
template <class T, class V>
bool differs(const Subscriber& s, const char* name, const std::optional<V>& pushed) {
  if (!s.params) return false;
  const auto wanted = s.paramAs<T>(QString::fromLatin1(name));
  return wanted && (!pushed || *wanted != *pushed);
}

bool marketRule(const PreparedSubscriber& p, const Dispatcher& d) {
  const Subscriber& s = p.subscriber;
  if (p.kind != d.cmd || s.market != d.market) return false;
  if (d.cmd == MessageRespCmd::plateRank) {
    const auto* msg = payloadOf<PlateRankMessage>(d);
    return !differs<MarketPlateType>(s, "type", msg ? msg->type : std::nullopt);
  }
  if (d.cmd == MessageRespCmd::stockRank) {
    const auto* msg = payloadOf<StockRankMessage>(d);
    if (differs<USTradePhaseType>(s, "sessionId", msg ? std::optional(msg->sessionId) : std::nullopt)) return false;
    return !differs<USStockRankType>(s, "type", msg ? msg->type : std::nullopt);
  }
  return true;
}

// `all` as a wanted session means every session (time sharing and trades).
bool sessionDiffers(const Subscriber& s, std::optional<USTradePhaseType> pushed) {
  if (!s.params) return false;
  const auto wanted = s.paramAs<USTradePhaseType>(QStringLiteral("sessionId"));
  return wanted && *wanted != USTradePhaseType::all && (!pushed || *wanted != *pushed);
}

// The stock rule past the kind and the symbol.
bool stockParams(const PreparedSubscriber& p, const Dispatcher& d) {
  const Subscriber& s = p.subscriber;
  // Every further rule reads a parameter; without any, nothing restricts.
  if (!s.params) return true;
  switch (d.cmd) {
    case MessageRespCmd::timeSharing: {
      const auto* model = payloadOf<TimeSharingModel>(d);
      if (differs<TrendType>(s, "trendType", model ? model->trendType() : std::nullopt)) return false;
      return !sessionDiffers(s, model ? std::optional(model->phaseType()) : std::nullopt);
    }
    case MessageRespCmd::kline: {
      const auto* model = payloadOf<KlineModel>(d);
      if (differs<KlineType>(s, "klineType", model ? model->type() : std::nullopt)) return false;
      return !differs<AdjustedMode>(s, "adjustMode", model ? model->candleMode() : std::nullopt);
    }
    case MessageRespCmd::snapshot: {
      // Here `all` is just another phase.
      const auto* model = payloadOf<SnapshotModel>(d);
      return !differs<USTradePhaseType>(s, "sessionId", model ? std::optional(model->tradePhase()) : std::nullopt);
    }
    case MessageRespCmd::trade: {
      const auto* model = payloadOf<TradeModel>(d);
      return !sessionDiffers(s, model ? std::optional(model->sessionId()) : std::nullopt);
    }
    default:
      return true;
  }
}

bool stockRule(const PreparedSubscriber& p, const Dispatcher& d, const SymbolSet::Hashed& upperSymbol) {
  if (p.kind != d.cmd || !p.upperSymbols.contains(upperSymbol)) return false;
  return stockParams(p, d);
}

}  // namespace

PreparedSubscriber::PreparedSubscriber(Subscriber s) : subscriber(std::move(s)), kind(pushKindOf(subscriber.cmd)) {
  upperSymbols.reserve(subscriber.symbols.size());
  for (const QString& symbol : subscriber.symbols) upperSymbols.insert(symbol.toUpper());
}

bool DispatchMatcher::deliversMarket(MarketType market) {
  return DataManager::shared().quoteLevel(market) == QuoteLevel::realtime;
}

bool DispatchMatcher::matches(const PreparedSubscriber& subscriber, const Dispatcher& dispatcher,
                              const QString& upperSymbol) {
  return matches(subscriber, dispatcher, SymbolSet::Hashed{upperSymbol, SymbolSet::hashOf(upperSymbol)});
}

bool DispatchMatcher::matches(const PreparedSubscriber& subscriber, const Dispatcher& dispatcher,
                              const SymbolSet::Hashed& upperSymbol) {
  return dispatcher.type == Sb2Type::market ? marketRule(subscriber, dispatcher)
                                            : stockRule(subscriber, dispatcher, upperSymbol);
}

bool DispatchMatcher::matchesHeld(const PreparedSubscriber& subscriber, const Dispatcher& dispatcher) {
  return stockParams(subscriber, dispatcher);
}

bool DispatchMatcher::filter(const Subscriber& subscriber, const Dispatcher& dispatcher) {
  if (!deliversMarket(dispatcher.market)) return false;
  return matches(PreparedSubscriber(subscriber), dispatcher, dispatcher.symbol.toUpper());
}

}  // namespace qorvi::quote
