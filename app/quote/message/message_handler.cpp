#include "app/quote/message/message_handler.h"

#include "app/quote/transverter/pb_converter.h"
#include "app_core/log/qorv_log.h"

#include <stdexcept>

namespace qorvi::quote {

using app_core::LogLevel;
using app_core::QORVLog;

namespace {

// Codes are plain digits on every frame: read them without the general parser.
std::optional<int> plainDigits(const QString& code) {
  if (code.isEmpty() || code.size() > 9) return std::nullopt;
  int value = 0;
  for (const QChar c : code) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c.unicode() - u'0');
  }
  return value;
}

// The same for the code's bytes in the frame.
std::optional<int> plainDigits(QByteArrayView code) {
  if (code.isEmpty() || code.size() > 9) return std::nullopt;
  int value = 0;
  for (const char c : code) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<MessageRespCmd> kindOf(int value, bool usSocket) {
  switch (value) {
    case 1000: return MessageRespCmd::heartBeat;
    case 1001: return MessageRespCmd::snapshot;
    case 1002: return MessageRespCmd::order;
    case 1003: return MessageRespCmd::trade;
    case 1004: return MessageRespCmd::timeSharing;
    case 1005: return MessageRespCmd::kline;
    case 1006: return MessageRespCmd::response;
    case 1007: return MessageRespCmd::broker;
    case 1008: return MessageRespCmd::tradingStatus;
    case 1009: return MessageRespCmd::capitalFlow;
    case 1010: return MessageRespCmd::extendSnapshot;
    case 1011: return MessageRespCmd::indexQuote;
    case 1012: return MessageRespCmd::vcmTrigger;
    case 1013: return usSocket ? MessageRespCmd::plateRank : MessageRespCmd::industryRanking;
    case 1014: return usSocket ? MessageRespCmd::stockRank : MessageRespCmd::stockRanking;
    case 1015: return MessageRespCmd::tradeStatistics;
    case 1016: return MessageRespCmd::stockStatus;
    case 1018: return MessageRespCmd::brokerStatistics;
    case 1019: return MessageRespCmd::liquidation;
    case 1020: return MessageRespCmd::warrantQuote;
    case 1021: return MessageRespCmd::marketPremium;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<MessageRespCmd> MessageRespCmdConvert::fromString(const QString& code, bool usSocket) {
  bool ok = false;
  const std::optional<int> plain = plainDigits(code);
  const int value = plain ? *plain : code.toInt(&ok);
  ok = ok || plain.has_value();
  if (!ok) throw std::invalid_argument("FormatException: Invalid radix-10 number: " + code.toStdString());
  return kindOf(value, usSocket);
}

int MessageRespCmdConvert::code(MessageRespCmd cmd) {
  switch (cmd) {
    case MessageRespCmd::heartBeat: return 1000;
    case MessageRespCmd::snapshot: return 1001;
    case MessageRespCmd::trade: return 1003;
    case MessageRespCmd::tradeStatistics: return 1015;
    case MessageRespCmd::order: return 1002;
    case MessageRespCmd::timeSharing: return 1004;
    case MessageRespCmd::kline: return 1005;
    case MessageRespCmd::broker: return 1007;
    case MessageRespCmd::response: return 1006;
    case MessageRespCmd::tradingStatus: return 1008;
    case MessageRespCmd::capitalFlow: return 1009;
    case MessageRespCmd::extendSnapshot: return 1010;
    case MessageRespCmd::indexQuote: return 1011;
    case MessageRespCmd::vcmTrigger: return 1012;
    case MessageRespCmd::industryRanking:
    case MessageRespCmd::plateRank: return 1013;
    case MessageRespCmd::stockRanking:
    case MessageRespCmd::stockRank: return 1014;
    case MessageRespCmd::stockStatus: return 1016;
    case MessageRespCmd::warrantQuote: return 1020;
    case MessageRespCmd::marketPremium: return 1021;
    case MessageRespCmd::liquidation: return 1019;
    case MessageRespCmd::brokerStatistics: return 1018;
  }
  return 1000;
}

namespace {

QString socketName(MarketType market) {
  const std::string_view name = utils::enumName(market);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The text is made only when the record will be written.
template <class F>
void logVerbose(F&& text) {
  if (QORVLog::enabled(LogLevel::verbose)) QORVLog::verbose(text());
}

// Builds and hands on one dispatcher; `symbol` is "" for market-wide kinds.
struct Sender {
  MessageRespCmd cmd;
  MarketType market;
  const QByteArray& bytes;
  const MessageHandler::Take& take;

  // `log`, when given, names the push in a verbose record after delivery.
  template <class T>
  void send(Sb2Type type, QString symbol, T&& data, SnapshotBefore before = nullptr,
            const char* log = nullptr) const {
    // The dispatcher is handed over: keep its symbol for the record.
    const QString named = log && QORVLog::enabled(LogLevel::verbose) ? symbol : QString();
    take(Dispatcher{cmd, type, std::move(symbol), market, DispatchPayload(std::forward<T>(data)), std::move(before),
                    bytes});
    if (log) logVerbose([&]() -> QString { return QString::fromUtf8(log) + named; });
  }

  // A stock push whose model carries its symbol.
  template <class M>
  bool stock(std::optional<M> model, const char* log) const {
    if (!model || !model->symbol) return false;
    QString symbol = *model->symbol;
    send(Sb2Type::stock, std::move(symbol), std::move(*model), nullptr, log);
    return true;
  }

  void snapshot(std::optional<SnapshotPair> pair, const char* log) const {
    if (!pair || !pair->updated) return;
    QString symbol = pair->updated->symbol;
    send(Sb2Type::stock, std::move(symbol), std::move(pair->updated), std::move(pair->before), log);
  }
};

}  // namespace

namespace {

template <class E>
QString typeText(const std::optional<E>& type) {
  return type ? utils::enumText(*type) : QStringLiteral("(unknown list)");
}

void handleKind(MessageRespCmd kind, const QByteArray& bytes, const MessageHandler::Take& take, MarketType market) {
  const Sender out{kind, market, bytes, take};
  const QByteArrayView view(bytes);
  switch (kind) {
    case MessageRespCmd::heartBeat:
      logVerbose([&]() -> QString { return socketName(market) + QStringLiteral(" 💓 recieved"); });
      return;
    case MessageRespCmd::snapshot:
      out.snapshot(PBConverter::decodeSnapshot(view, market), "Snapshot recieved: ");
      return;
    case MessageRespCmd::extendSnapshot:
      out.snapshot(PBConverter::decodeExtendSnapshot(view, market), "Extend snapshot recieved: ");
      return;
    case MessageRespCmd::indexQuote:
      out.snapshot(PBConverter::decodeIndexQuote(view, market), "Index quote recieved: ");
      return;
    case MessageRespCmd::warrantQuote:
      out.snapshot(HKPBConverter::decodeWarrantQuote(view), "Warrant quote recieved: ");
      return;
    case MessageRespCmd::trade: out.stock(PBConverter::decodeTradeData(view, market), "Trade detail recived: "); return;
    case MessageRespCmd::order: out.stock(PBConverter::decodeOrderData(view, market), "Order info recieved: "); return;
    case MessageRespCmd::timeSharing:
      out.stock(PBConverter::decodeTimeSharing(view, market), "Timesharing data recieved: ");
      return;
    case MessageRespCmd::kline: out.stock(PBConverter::decodeKline(view, market), "Kline data recieved: "); return;
    case MessageRespCmd::broker: out.stock(PBConverter::decodeBrokerList(view), "Broker list recieved: "); return;
    case MessageRespCmd::capitalFlow:
      out.stock(PBConverter::decodeCapitalFlowData(view), "CapitalFlow model recieved: ");
      return;
    case MessageRespCmd::tradeStatistics: {
      std::optional<std::vector<TradeStatisticsModel>> list = PBConverter::decodeTradeStatistics(view);
      if (!list || list->empty()) return;
      const QString symbol = list->front().symbol;
      out.send(Sb2Type::stock, symbol, std::move(*list));
      logVerbose([&]() -> QString { return QStringLiteral("TradeStatistics recieved: ") + symbol; });
      return;
    }
    case MessageRespCmd::stockStatus: {
      std::shared_ptr<SecurityStaticInfo> info = PBConverter::decodeStockStatus(view, market);
      if (!info) return;
      const QString symbol = info->symbol;
      out.send(Sb2Type::stock, symbol, std::move(info));
      logVerbose([&]() -> QString { return QStringLiteral("Stock status recieved: ") + symbol; });
      return;
    }
    case MessageRespCmd::marketPremium: {
      std::shared_ptr<MarketPremiumModel> premium = PBConverter::decodeMarketPremium(view);
      if (!premium) return;
      const QString symbol = premium->symbol;
      out.send(Sb2Type::stock, symbol, std::move(premium));
      logVerbose([&]() -> QString { return QStringLiteral("MarketPremium recieved: ") + symbol; });
      return;
    }
    case MessageRespCmd::brokerStatistics: {
      std::shared_ptr<BrokerStatistics> stats = PBConverter::decodeBrokerStatistics(view);
      if (!stats) return;
      const QString symbol = stats->symbol;
      out.send(Sb2Type::stock, symbol, std::move(stats));
      logVerbose([&]() -> QString { return QStringLiteral("BrokerList recieved: ") + symbol; });
      return;
    }
    case MessageRespCmd::response: {
      // Every request is answered: its text form is made only for the log.
      if (!QORVLog::enabled(LogLevel::verbose)) {
        (void)PBConverter::readResponse(view);
        return;
      }
      const std::optional<QString> text = PBConverter::decodeResponse(view);
      QORVLog::verbose(socketName(market) + QStringLiteral(" Response message recieved: ") + text.value_or(QString()));
      return;
    }
    case MessageRespCmd::tradingStatus: {
      std::optional<TradingStatusMap> map = PBConverter::decodeTradingStatus(view);
      if (!map) return;
      out.send(Sb2Type::market, QString(), std::move(*map));
      logVerbose([&]() -> QString { return socketName(market) + QStringLiteral(" trading status recieved"); });
      return;
    }
    case MessageRespCmd::industryRanking:
      out.send(Sb2Type::market, QString(), PBConverter::decodeIndustryRankingList(view));
      logVerbose([&]() -> QString { return socketName(market) + QStringLiteral(" industry ranking recieved"); });
      return;
    case MessageRespCmd::stockRanking:
      out.send(Sb2Type::market, QString(), PBConverter::decodeStockRankingList(view));
      logVerbose([&]() -> QString { return socketName(market) + QStringLiteral(" stock ranking recieved"); });
      return;
    case MessageRespCmd::plateRank: {
      const std::optional<PlateRankMessage> message = USPBConverter::decodePlateRankList(view);
      if (!message) return;
      out.send(Sb2Type::market, QString(), *message);
      logVerbose([&]() -> QString { return QStringLiteral("Plate rank list recieved ") + typeText(message->type); });
      return;
    }
    case MessageRespCmd::stockRank: {
      const std::optional<StockRankMessage> message = USPBConverter::decodeStockRankList(view);
      if (!message) return;
      out.send(Sb2Type::market, QString(), *message);
      logVerbose([&]() -> QString { return QStringLiteral("Stock rank list recieved ") + typeText(message->type) + QLatin1Char(' ') +
              utils::enumText(message->sessionId); });
      return;
    }
    case MessageRespCmd::liquidation:
      out.send(Sb2Type::market, QString(), QStringLiteral("QuoteResetNotification"));
      logVerbose([&]() -> QString { return socketName(market) + QStringLiteral(" quote reset recieved"); });
      return;
    case MessageRespCmd::vcmTrigger:
      QORVLog::error(socketName(market) + QStringLiteral(" vcm trigger recieved"));
      return;
  }
}

}  // namespace

namespace {

// Lends each dispatcher to `dispatch` instead of handing it over.
MessageHandler::Take lending(const MessageHandler::Dispatch& dispatch) {
  return [&dispatch](Dispatcher&& d) {
    if (dispatch) dispatch(d);
  };
}

void handleCode(const QString& code, const QByteArray& bytes, const MessageHandler::Take& take, MarketType market) {
  const std::optional<MessageRespCmd> kind = MessageRespCmdConvert::fromString(code, market == MarketType::us);
  if (kind) handleKind(*kind, bytes, take, market);
}

}  // namespace

void MessageHandler::handleMessage(const QString& code, const QByteArray& bytes, const Dispatch& dispatch,
                                   MarketType market) {
  handleCode(code, bytes, lending(dispatch), market);
}

namespace {

// Kinds whose handling starts with a full decode of the frame, which checks
// what reading the first field alone left unread.
bool decodesFirst(MessageRespCmd kind) {
  switch (kind) {
    case MessageRespCmd::snapshot:
    case MessageRespCmd::extendSnapshot:
    case MessageRespCmd::indexQuote:
    case MessageRespCmd::trade:
    case MessageRespCmd::order:
    case MessageRespCmd::timeSharing:
    case MessageRespCmd::kline:
      return true;
    default:
      return false;
  }
}

}  // namespace

void MessageHandler::handleFrame(const QByteArray& bytes, const Dispatch& dispatch, MarketType market) {
  decodeFrame(bytes, lending(dispatch), market);
}

void MessageHandler::decodeFrame(const QByteArray& bytes, const Take& take, MarketType market) {
  if (bytes.isEmpty()) return;
  // Nearly every frame opens with its code: read that and stop; the kind's
  // full decode checks the rest.
  if (const std::optional<QByteArrayView> lead = PBConverter::leadingProtocol(bytes);
      lead && market != MarketType::unknown) {
    const std::optional<int> plain = plainDigits(*lead);
    const std::optional<MessageRespCmd> kind = plain ? kindOf(*plain, market == MarketType::us) : std::nullopt;
    if (kind && decodesFirst(*kind)) {
      try {
        const PBConverter::FirstFieldScope scope(*lead);
        logVerbose([&]() -> QString {
          return QStringLiteral("Message has be recieved: ") + QString::fromUtf8(*lead) + QLatin1Char(' ') +
                 socketName(market);
        });
        handleKind(*kind, bytes, take, market);
        return;
      } catch (const PBConverter::FirstFieldRefuted&) {
        // Malformed, or a later field 1 names the code: read in full below.
      } catch (const std::exception& e) {
        QORVLog::error(socketName(market) + QLatin1Char(' ') + QString::fromUtf8(*lead) +
                       QStringLiteral(" Parsing error occurred: ") + QString::fromUtf8(e.what()));
        return;
      } catch (...) {
        QORVLog::error(socketName(market) + QLatin1Char(' ') + QString::fromUtf8(*lead) +
                       QStringLiteral(" Parsing error occurred"));
        return;
      }
    }
  }
  const std::optional<QByteArrayView> protocol = PBConverter::protocolOf(bytes);
  if (!protocol) return;
  // The code's text is made only for a log record or a code of another form.
  const auto codeText = [&] { return QString::fromUtf8(*protocol); };
  logVerbose([&]() -> QString { return QStringLiteral("Message has be recieved: ") + codeText() + QLatin1Char(' ') + socketName(market); });
  try {
    if (const std::optional<int> plain = plainDigits(*protocol)) {
      if (const std::optional<MessageRespCmd> kind = kindOf(*plain, market == MarketType::us)) {
        handleKind(*kind, bytes, take, market);
      }
    } else {
      handleCode(codeText(), bytes, take, market);
    }
  } catch (const std::exception& e) {
    QORVLog::error(socketName(market) + QLatin1Char(' ') + codeText() + QStringLiteral(" Parsing error occurred: ") +
                   QString::fromUtf8(e.what()));
  } catch (...) {
    QORVLog::error(socketName(market) + QLatin1Char(' ') + codeText() + QStringLiteral(" Parsing error occurred"));
  }
}

}  // namespace qorvi::quote
