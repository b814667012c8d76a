#include "app/quote/models/request/quote_requests.h"

#include "app/quote/protocol/message_req_cmd.h"
#include "app/quote/protocol/quote_token.h"
#include "app/quote/service/data_manager.h"

namespace qorvi::quote {

namespace {

MessageReqCmd pick(bool subscribe, MessageReqCmd sub, MessageReqCmd unsub) { return subscribe ? sub : unsub; }

// The mainland socket serves Shanghai and Shenzhen under the one level of `sh`.
MarketType requestMarket(MarketType market) { return market == MarketType::sz ? MarketType::sh : market; }

Json symbolList(const QStringList& symbols) {
  Json list = Json::array();
  for (const QString& s : symbols) {
    list.push_back(json::str(s));
  }
  return list;
}

const QString& emptyText() {
  static const QString empty;
  return empty;
}

}  // namespace

BaseReqMsg::BaseReqMsg(MessageReqCmd command)
    : _version(QStringLiteral("1.0.0")),
      _command(command),
      _token(generateToken(MessageReqCmdConvert::codeText(command))) {}

const QString& BaseReqMsg::token() const { return _token ? *_token : emptyText(); }

Json BaseReqMsg::toJson() const {
  Json json = Json::object();
  json["version"] = json::str(_version);
  json["token"] = json::str(token());
  json["command"] = MessageReqCmdConvert::code(_command);
  writeFields(json);
  return json;
}

QString BaseReqMsg::toJsonString() const {
  if (!_token) {
    return {};
  }
  return json::toQString(toJson());
}

QuoteBaseReq::QuoteBaseReq(MessageReqCmd command, MarketType market, QStringList symbols)
    : BaseReqMsg(command), _market(requestMarket(market)), _symbols(std::move(symbols)) {}

int QuoteBaseReq::timeMode() const { return DataManager::shared().timeMode(_market); }

void QuoteBaseReq::writeFields(Json& json) const {
  json["symbols"] = symbolList(_symbols);
  json["timeMode"] = timeMode();
}

HeartBeatReq::HeartBeatReq() : BaseReqMsg(MessageReqCmd::heartBeat) {}

void HeartBeatReq::writeFields(Json& json) const { json["heartBeat"] = "heartBeat"; }

#define QORVI_SYMBOL_REQUEST_IMPL(Name, Sub, Unsub)                                   \
  Name::Name(bool subscribe, MarketType market, QStringList symbols)                  \
      : QuoteBaseReq(pick(subscribe, MessageReqCmd::Sub, MessageReqCmd::Unsub), market, \
                     std::move(symbols)) {}

QORVI_SYMBOL_REQUEST_IMPL(SnapshotSubscribe, subscribeSnapshot, unsubscribeSnapshot)
QORVI_SYMBOL_REQUEST_IMPL(TradeSubscribe, subscribeTrade, unsubscribeTrade)
QORVI_SYMBOL_REQUEST_IMPL(TradeStatisticsSubscribe, subscribeTradeStatistics, unsubscribeTradeStatistics)
QORVI_SYMBOL_REQUEST_IMPL(OrderSubscribe, subscribeOrder, unsubscribeOrder)
QORVI_SYMBOL_REQUEST_IMPL(BrokerSubscribe, subscribeBroker, unsubscribeBroker)
QORVI_SYMBOL_REQUEST_IMPL(ExtendSnapshotReq, subscribeExtendSnapshot, unsubscribeExtendSnapshot)
QORVI_SYMBOL_REQUEST_IMPL(IndexQuoteReq, subscribeIndexQuote, unsubscribeIndexQuote)
QORVI_SYMBOL_REQUEST_IMPL(StockStatusReq, subscribeStockStatus, unsubscribeStockStatus)
QORVI_SYMBOL_REQUEST_IMPL(WarrantQuoteReq, subscribeWarrantQuote, unsubscribeWarrantQuote)
QORVI_SYMBOL_REQUEST_IMPL(MarketPremiumReq, subscribeMarketPremium, unsubscribeMarketPremium)

#undef QORVI_SYMBOL_REQUEST_IMPL

TimeSharingSubscribe::TimeSharingSubscribe(bool subscribe, MarketType market, QStringList symbols, TrendType trendType)
    : QuoteBaseReq(pick(subscribe, MessageReqCmd::subscribeTimeSharing, MessageReqCmd::unsubscribeTimeSharing), market,
                   std::move(symbols)),
      _trendType(trendType) {}

void TimeSharingSubscribe::writeFields(Json& json) const {
  QuoteBaseReq::writeFields(json);
  json["trendType"] = TrendTypeConvert::value(_trendType);
}

KlineSubscribe::KlineSubscribe(bool subscribe, MarketType market, QStringList symbols, AdjustedMode adjustMode,
                               KlineType klineType)
    : QuoteBaseReq(pick(subscribe, MessageReqCmd::subscribeKline, MessageReqCmd::unsubscribeKline), market,
                   std::move(symbols)),
      _adjustMode(adjustMode),
      _klineType(klineType) {}

void KlineSubscribe::writeFields(Json& json) const {
  QuoteBaseReq::writeFields(json);
  json["candleMode"] = utils::enumIndex(_adjustMode);
  json["type"] = KlineTypeConvert::value(_klineType);
}

TradingStatusReq::TradingStatusReq(bool subscribe, MarketType market)
    : BaseReqMsg(pick(subscribe, MessageReqCmd::subscribeTradingStatus, MessageReqCmd::unsubscribeTradingStatus)),
      _market(requestMarket(market)) {}

void TradingStatusReq::writeFields(Json& json) const { json["timeMode"] = DataManager::shared().timeMode(_market); }

CapitalFlowReq::CapitalFlowReq(bool subscribe, QString symbol)
    : BaseReqMsg(pick(subscribe, MessageReqCmd::subscribeCapitalFlow, MessageReqCmd::unsubscribeCapitalFlow)),
      _symbol(std::move(symbol)) {}

void CapitalFlowReq::writeFields(Json& json) const { json["symbol"] = json::str(_symbol); }

BrokerStatisticsReq::BrokerStatisticsReq(bool subscribe, QString symbol)
    : BaseReqMsg(
          pick(subscribe, MessageReqCmd::subscribeBrokerStatistics, MessageReqCmd::unsubscribeBrokerStatistics)),
      _symbol(std::move(symbol)) {}

void BrokerStatisticsReq::writeFields(Json& json) const { json["symbol"] = json::str(_symbol); }

IndustryRankingReq::IndustryRankingReq(bool subscribe, int sum, int type)
    : BaseReqMsg(pick(subscribe, MessageReqCmd::subscribeIndustryRanking, MessageReqCmd::unsubscribeIndustryRanking)),
      _sum(sum),
      _type(type) {}

void IndustryRankingReq::writeFields(Json& json) const {
  json["sum"] = _sum;
  json["type"] = _type;
}

StockRankingReq::StockRankingReq(bool subscribe, int number)
    : BaseReqMsg(pick(subscribe, MessageReqCmd::subscribeHkStockRanking, MessageReqCmd::unsubscribeHkStockRanking)),
      _number(number) {}

void StockRankingReq::writeFields(Json& json) const { json["number"] = _number; }

PlateRankReq::PlateRankReq(bool subscribe, int sum, MarketPlateType type, StockSortType sortType)
    : BaseReqMsg(pick(subscribe, MessageReqCmd::subscribePlateRank, MessageReqCmd::unsubscribePlateRank)),
      _sum(sum),
      _type(type),
      _sortType(sortType) {}

void PlateRankReq::writeFields(Json& json) const {
  json["sum"] = _sum;
  json["type"] = MarketPlateTypeExtend::msgValue(_type);
  json["sortType"] = StockSortTypeExtend::msgValue(_sortType);
}

StockRankReq::StockRankReq(bool subscribe, int sum, USStockRankType type, StockSortType sortType)
    : BaseReqMsg(pick(subscribe, MessageReqCmd::subscribeStockRank, MessageReqCmd::unsubscribeStockRank)),
      _sum(sum),
      _type(type),
      _sortType(sortType) {}

void StockRankReq::writeFields(Json& json) const {
  json["sum"] = _sum;
  json["type"] = USStockRankTypeExtend::msgValue(_type);
  json["sortType"] = StockSortTypeExtend::msgValue(_sortType);
}

}  // namespace qorvi::quote
