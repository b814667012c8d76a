#include "app/quote/socket/subscriber.h"

#include <QHash>

namespace qorvi::quote {

using utils::enumText;

QString paramText(const SubscriberParam& value) {
  return std::visit(
      [](const auto& v) -> QString {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, qint64>) {
          return QString::number(v);
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? QStringLiteral("true") : QStringLiteral("false");
        } else if constexpr (std::is_same_v<T, QString>) {
          return v;
        } else {
          return enumText(v);
        }
      },
      value);
}

SubscriberParamTypeError::SubscriberParamTypeError(const QString& key)
    : TracedError("subscription parameter \"" + key.toStdString() + "\" has the wrong type") {}

const SubscriberParam* Subscriber::operator[](const QString& name) const {
  if (!params) return nullptr;
  const auto it = params->find(name);
  return it == params->end() ? nullptr : &it->second;
}

namespace {

bool sameParam(const Subscriber& a, const Subscriber& b, const QString& name) {
  const SubscriberParam* x = a[name];
  const SubscriberParam* y = b[name];
  if (!x || !y) return !x && !y;
  return *x == *y;
}

QString paramsText(const std::optional<SubscriberParams>& params) {
  if (!params) return QStringLiteral("null");
  QString out = QStringLiteral("{");
  bool first = true;
  for (const auto& [name, value] : *params) {
    if (!first) out += QStringLiteral(", ");
    first = false;
    out += name + QStringLiteral(": ") + paramText(value);
  }
  return out + QLatin1Char('}');
}

}  // namespace

bool Subscriber::isSameMsgType(const Subscriber& other) const {
  if (this == &other) return true;
  if (market != other.market || type != other.type || cmd != other.cmd || key != other.key) return false;
  const auto same = [&](const char* name) { return sameParam(*this, other, QString::fromLatin1(name)); };
  switch (cmd) {
    case MessageReqCmd::subscribeTimeSharing:
      return same("trendType");
    case MessageReqCmd::subscribeKline:
      return same("adjustMode") && same("klineType");
    case MessageReqCmd::subscribeIndustryRanking:
      return same("type") && same("sum");
    case MessageReqCmd::subscribeHkStockRanking:
      return same("number");
    case MessageReqCmd::subscribePlateRank:
    case MessageReqCmd::subscribeStockRank:
      return same("type") && same("sum") && same("sortType");
    default:
      return true;
  }
}

QString Subscriber::toString() const {
  const QString dash = QStringLiteral("-");
  return key.value_or(QStringLiteral("null")) + dash + enumText(type) + dash + enumText(cmd) + dash +
         QLatin1Char('[') + symbols.join(QStringLiteral(", ")) + QLatin1Char(']') + dash + enumText(market) + dash +
         paramsText(params);
}

std::size_t qHash(const Subscriber& s, std::size_t seed) {
  seed = ::qHash(s.key.value_or(QString()), seed);
  seed = ::qHash(static_cast<int>(s.cmd), seed);
  seed = ::qHash(static_cast<int>(s.market), seed);
  seed = ::qHash(static_cast<int>(s.type), seed);
  seed = ::qHash(s.symbols.join(QLatin1Char(',')), seed);
  return ::qHash(paramsText(s.params), seed);
}

MessageRespCmd pushKindOf(MessageReqCmd cmd) {
  using R = MessageReqCmd;
  using P = MessageRespCmd;
  switch (cmd) {
    case R::heartBeat: return P::heartBeat;
    case R::subscribeSnapshot: return P::snapshot;
    case R::subscribeTrade: return P::trade;
    case R::subscribeTradeStatistics: return P::tradeStatistics;
    case R::subscribeOrder: return P::order;
    case R::subscribeTimeSharing: return P::timeSharing;
    case R::subscribeKline: return P::kline;
    case R::subscribeBroker: return P::broker;
    case R::subscribeTradingStatus: return P::tradingStatus;
    case R::subscribeCapitalFlow: return P::capitalFlow;
    case R::subscribeExtendSnapshot: return P::extendSnapshot;
    case R::subscribeIndexQuote: return P::indexQuote;
    case R::subscribeVcmTrigger: return P::vcmTrigger;
    case R::subscribeIndustryRanking: return P::industryRanking;
    case R::subscribeHkStockRanking: return P::stockRanking;
    case R::subscribePlateRank: return P::plateRank;
    case R::subscribeStockRank: return P::stockRank;
    case R::subscribeStockStatus: return P::stockStatus;
    case R::subscribeWarrantQuote: return P::warrantQuote;
    case R::subscribeMarketPremium: return P::marketPremium;
    case R::subscribeBrokerStatistics: return P::brokerStatistics;
    default: return P::response;
  }
}

Subscriber StockRankSubscriber::market() {
  Subscriber s;
  s.key = enumText(USStockRankType::conceptCn) + QLatin1Char('-') + enumText(StockSortType::desc) +
          QStringLiteral("-10");
  s.cmd = MessageReqCmd::subscribeStockRank;
  s.market = MarketType::us;
  s.type = Sb2Type::market;
  s.params = SubscriberParams{{QStringLiteral("sum"), qint64{10}},
                              {QStringLiteral("type"), USStockRankType::conceptCn},
                              {QStringLiteral("sortType"), StockSortType::desc}};
  return s;
}

}  // namespace qorvi::quote
