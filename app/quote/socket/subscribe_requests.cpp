#include "app/quote/socket/subscribe_requests.h"

#include "app_core/log/qorv_log.h"

namespace qorvi::quote {

namespace {

template <class T>
T param(const Subscriber& s, const char* name, T fallback) {
  return s.requireParam<T>(QString::fromLatin1(name)).value_or(fallback);
}

int wholeParam(const Subscriber& s, const char* name, int fallback) {
  return static_cast<int>(param<qint64>(s, name, fallback));
}

}  // namespace

std::unique_ptr<BaseReqMsg> makeSubscribeRequest(bool subscribe, const Subscriber& s) {
  using C = MessageReqCmd;
  const bool on = subscribe;
  const MarketType m = s.market;
  const QStringList& symbols = s.symbols;
  switch (s.cmd) {
    case C::subscribeSnapshot: return std::make_unique<SnapshotSubscribe>(on, m, symbols);
    case C::subscribeTrade: return std::make_unique<TradeSubscribe>(on, m, symbols);
    case C::subscribeTradeStatistics: return std::make_unique<TradeStatisticsSubscribe>(on, m, symbols);
    case C::subscribeOrder: return std::make_unique<OrderSubscribe>(on, m, symbols);
    case C::subscribeBroker: return std::make_unique<BrokerSubscribe>(on, m, symbols);
    case C::subscribeExtendSnapshot: return std::make_unique<ExtendSnapshotReq>(on, m, symbols);
    case C::subscribeIndexQuote: return std::make_unique<IndexQuoteReq>(on, m, symbols);
    case C::subscribeStockStatus: return std::make_unique<StockStatusReq>(on, m, symbols);
    case C::subscribeWarrantQuote: return std::make_unique<WarrantQuoteReq>(on, m, symbols);
    case C::subscribeMarketPremium: return std::make_unique<MarketPremiumReq>(on, m, symbols);
    case C::subscribeTimeSharing:
      return std::make_unique<TimeSharingSubscribe>(on, m, symbols, param(s, "trendType", TrendType::day));
    case C::subscribeKline:
      return std::make_unique<KlineSubscribe>(on, m, symbols, param(s, "adjustMode", AdjustedMode::forward),
                                              param(s, "klineType", KlineType::min1));
    case C::subscribeTradingStatus:
      if (!param(s, "isGlobal", false)) return nullptr;
      return std::make_unique<TradingStatusReq>(on, m);
    case C::subscribeCapitalFlow:
      if (symbols.isEmpty()) return nullptr;
      return std::make_unique<CapitalFlowReq>(on, symbols.first());
    case C::subscribeBrokerStatistics:
      if (symbols.isEmpty()) return nullptr;
      if (symbols.size() > 1) {
        app_core::QORVLog::warning(QStringLiteral("Broker statistics are subscribed one symbol at a time, sent: ") +
                                   symbols.first());
      }
      return std::make_unique<BrokerStatisticsReq>(on, symbols.first());
    case C::subscribeIndustryRanking:
      return std::make_unique<IndustryRankingReq>(on, wholeParam(s, "sum", 3), wholeParam(s, "type", 0));
    case C::subscribeHkStockRanking:
      return std::make_unique<StockRankingReq>(on, wholeParam(s, "number", 20));
    case C::subscribePlateRank:
      return std::make_unique<PlateRankReq>(on, wholeParam(s, "sum", 5), param(s, "type", MarketPlateType::industry),
                                            param(s, "sortType", StockSortType::desc));
    case C::subscribeStockRank:
      return std::make_unique<StockRankReq>(on, wholeParam(s, "sum", 10),
                                            param(s, "type", USStockRankType::conceptCn),
                                            param(s, "sortType", StockSortType::desc));
    default:
      // vcm is never sent; heartbeats and unsubscribe commands are no subscriptions.
      return nullptr;
  }
}

}  // namespace qorvi::quote
