#include "app/module/utils/kline_chart/model/kline_req.h"

#include "app/module/utils/kline_chart/model/kline_vo.h"
#include "clock/clock.h"

namespace qorvi::kline {

namespace {

bool symbolEndsWith(const QString& symbol, QLatin1String suffix) {
  return symbol.endsWith(suffix, Qt::CaseInsensitive);
}

}  // namespace

QByteArray marketZone(KlineMarket market) {
  switch (market) {
    case KlineMarket::us:
      return clock::kNewYork;
    case KlineMarket::sh:
    case KlineMarket::sz:
      return clock::kShanghai;
    case KlineMarket::hk:
      break;
  }
  return clock::kHongKong;
}

std::optional<KlineMarket> klineMarketOf(const QString& symbol) {
  const int dot = symbol.lastIndexOf(u'.');
  if (dot < 0) return std::nullopt;
  const QString market = symbol.mid(dot + 1).toLower();
  if (market == u"hk") return KlineMarket::hk;
  if (market == u"us") return KlineMarket::us;
  if (market == u"sh") return KlineMarket::sh;
  if (market == u"sz") return KlineMarket::sz;
  return std::nullopt;
}

bool KlineReq::isUs() const { return symbolEndsWith(symbol, QLatin1String(".us")); }
bool KlineReq::isHk() const { return symbolEndsWith(symbol, QLatin1String(".hk")); }
bool KlineReq::isSh() const { return symbolEndsWith(symbol, QLatin1String(".sh")); }
bool KlineReq::isSz() const { return symbolEndsWith(symbol, QLatin1String(".sz")); }

QString klineTypeValue(KlineType type) {
  switch (type) {
    case KlineType::trend:
      return QStringLiteral("1");
    case KlineType::trend5:
      return QStringLiteral("5");
    case KlineType::minute:
      return QStringLiteral("5");
    case KlineType::minute3:
      return QStringLiteral("11");
    case KlineType::minute5:
      return QStringLiteral("6");
    case KlineType::minute15:
      return QStringLiteral("7");
    case KlineType::minute30:
      return QStringLiteral("8");
    case KlineType::minute60:
      return QStringLiteral("9");
    case KlineType::minute120:
      return QStringLiteral("10");
    case KlineType::minute240:
      return QStringLiteral("12");
    case KlineType::day:
      return QStringLiteral("0");
    case KlineType::week:
      return QStringLiteral("1");
    case KlineType::month:
      return QStringLiteral("2");
    case KlineType::quarter:
      return QStringLiteral("3");
    case KlineType::year:
      return QStringLiteral("4");
  }
  return {};
}

int minutesOf(KlineType type) {
  switch (type) {
    case KlineType::minute:
      return 1;
    case KlineType::minute3:
      return 3;
    case KlineType::minute5:
      return 5;
    case KlineType::minute15:
      return 15;
    case KlineType::minute30:
      return 30;
    case KlineType::minute60:
      return 60;
    case KlineType::minute120:
      return 120;
    case KlineType::minute240:
      return 240;
    default:
      return 0;
  }
}

QString KlineReq::typeValue() const { return klineTypeValue(type); }

int KlineReq::candleModeValue() const {
  switch (candleMode) {
    case CandleMode::forward:
      return 1;
    case CandleMode::backward:
      return 2;
    case CandleMode::none:
      return 0;
  }
  return 0;
}

int KlineReq::tradeSessionValue() const {
  switch (tradeSession) {
    case TradeSession::all:
      return 2;
    case TradeSession::before:
      return -1;
    case TradeSession::open:
      return 1;
    case TradeSession::after:
      return -2;
    case TradeSession::eod:
      return 3;
  }
  return 2;
}

QString KlineReq::dateTimeValue() const {
  return dateTime.toString(isTrendOrTrendFiveOrMinute() ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                                        : QStringLiteral("yyyy-MM-dd"));
}

Json KlineReq::toJson() const {
  Json body = Json::object();
  if (isTrendOrTrendFive()) {
    body["searchMode"] = searchModeValue();
    body["symbol"] = json::str(symbol);
    body["trendType"] = json::str(typeValue());
    if (isUs()) body["sessionId"] = tradeSessionValue();
    return body;
  }
  body["candleMode"] = isIndex() ? 0 : candleModeValue();
  body["date"] = json::str(dateTimeValue());
  body["pageNum"] = pageNum;
  body["pageSize"] = pageSize;
  body["symbol"] = json::str(symbol);
  body["type"] = json::str(typeValue());
  return body;
}

KlineReq KlineReq::clone(const KlineReq& source) {
  KlineReq req;
  req.symbol = source.symbol;
  req.tradeSession = source.tradeSession;
  req.dateTime = source.dateTime;
  req.candleMode = source.candleMode;
  req.type = source.type;
  req.pageSize = source.pageSize;
  req.securityType = source.securityType;
  return req;
}

QDateTime marketNow(KlineMarket market) {
  const QDateTime now = clock::defaultClock().nowIn(marketZone(market));
  return klineTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

bool sameSelection(const KlineReq& a, const KlineReq& b) {
  return a.symbol.compare(b.symbol, Qt::CaseInsensitive) == 0 && a.type == b.type && a.candleMode == b.candleMode &&
         a.tradeSession == b.tradeSession;
}

QDateTime loadDateTime(KlineMarket market) { return marketNow(market).addDays(1); }

}  // namespace qorvi::kline
