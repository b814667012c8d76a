// The simulated broker: the broker's HTTPS APIs, one market-data WebSocket per
// market, the statistics upload and (on request) a mosquitto push broker, all
// on loopback ports of its own choosing, behind a test CA made at start.
//
// Tests run it in-process (see simulator_fixture.h); `qorvi-simulator` runs it
// standalone for the local demo. Everything is scriptable (handlers per path,
// one-shot replies with delay, status, envelope code, dropped or unanswered
// connections; frames pushed on sockets, sockets closed or silent) and
// inspectable (requests with their headers, hits per path, socket requests
// and handshakes, statistics batches).
//
// HTTP scripting, in short (http_reply.h has the reply factories):
//   - a one-shot reply for the next hit of a path: enqueue(path, HttpReply::...);
//     what follows it gets the path's handler again. So
//     enqueue(path, HttpReply::drop()) drops the first hit after reading the
//     whole request and answers the next one normally: a transport re-send
//     shows as a second hit;
//   - HttpReply::gateway(502/504); success().after(ms) for a late answer;
//     .slowBody(n, ms) for n body bytes every ms; .cutAfter(k) to close the
//     connection after the headers and k body bytes (0: right after them);
//   - HttpReply::eventStream(chunks, end): text/event-stream, chunk by chunk
//     with delays, left open, finished or cut at the end;
//   - RecordedRequest::connection tells kept-alive connections apart;
//   - Service::foreign is a non-broker HTTPS host (https://localhost:<port>,
//     absent from the settings file); hits(Service::foreign) counts what reached it.
//
// Built-in paths (a route() for the same path replaces them):
//   - kTradingDayPath and kTradingDayStatusPath: {"market", "timestamp"} ->
//     {"tradeStatus"} from a calendar per market ("HK", "US", "SH", "SZ") and
//     date in the market's zone. Unscripted days are "Y" on weekdays and "N" on
//     weekends, but for one Hong Kong half day "H" (defaultHalfDay: the first
//     weekday ten days after the simulator was made); "timestamp" null (or absent) asks for the latest trading day,
//     the latest "Y" or "H" day on or before today; another market is refused
//     with code "400";
//   - kHotRecommendPath: {"hotRecommendList": [...]} as set by setHotRecommendList;
//   - kNewOrderPath: {"orderId": "<n>"}, n counting the orders answered from 1;
//   - kEchoPath: an idempotent read answering any method with
//     {"method", "query", "body", "hit"}, hit counting its answers from 1;
//   - the remote-configuration paths of config_routes.h;
//   - the white-list paths (white_list_routes.h) and the pre-signed upload
//     (upload_routes.h);
//   - on the trade service, kOpenTokenPath: {"serviceName"} -> {"token":
//     "jwt." + serviceName}, and kOpenTokenAlivePath: {"sameAccountAndLoginStatus":
//     true}; both answer code "40101" to a request without "Trade-Session";
//   - kAccountListPath: {"accountList": [...]} as set by setAccounts (none at
//     first); HttpReply::sessionCode scripts a session code in its place.
//
// Market sockets answer each JSON text request through a responder per
// market. The default responder (defaultSocketResponse) answers:
//   - a heartbeat (command 0) with a binary frame holding the protocol-buffer
//     message {1: "1000"}, the heartbeat push;
//   - any other request with the text frame {"command":<n>,"code":"0","msg":"ok"};
//   - text that is not a JSON object with a command with the text frame
//     {"code":"400","msg":"bad request"}.
// Clients count text frames as a sign of life only. MarketFeed
// (market_feed.h) is the responder that speaks the quote protocol for real.
#pragma once

#include "simulator/http_reply.h"
#include "simulator/test_secrets.h"
#include "simulator/universe.h"

#include <QObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::sim {

class MqttBroker;
class SimulatorPrivate;
class UploadBook;
class WhiteListBook;
class GreyMarketBook;
class UpgradeBook;
class TradeTimeBook;
class FundBook;
class MessageBook;
class AppConfigBook;
class I18nConfigBook;
class NationCodeBook;
class CaptchaBook;
class SmsBook;
class SearchBook;
class FundListing;

inline constexpr char kTradingDayPath[] = "/quotation/market/getTradingDay";
inline constexpr char kTradingDayStatusPath[] = "/quotation/trade/getTradingDayStatus";
inline constexpr char kHotRecommendPath[] = "/fundInfo/hotRecommend";
inline constexpr char kAssetInfoPath[] = "/assetInfo/getAssetInfo/v1";
inline constexpr char kNewOrderPath[] = "/account/newOrder/v3";
inline constexpr char kEchoPath[] = "/common/echo";
inline constexpr char kOpenTokenPath[] = "/account/status/jwt";
inline constexpr char kOpenTokenAlivePath[] = "/account/status/alive";
inline constexpr char kAccountListPath[] = "/account/list/v1";

enum class Market { hk, us, hs };
inline constexpr int kMarketCount = 3;
[[nodiscard]] QString marketName(Market market);

struct SocketFrame {
  bool binary = true;
  QByteArray data;
  [[nodiscard]] static SocketFrame bytes(const QByteArray& data) { return {true, data}; }
  [[nodiscard]] static SocketFrame text(const QString& text) { return {false, text.toUtf8()}; }
};

struct SocketRequest {
  Market market = Market::hk;
  int connection = 0;
  QString text;
  std::optional<Json> json;  // when the text is JSON
  int command = -1;          // the "command" number, -1 when absent
};

struct SocketHandshake {
  Market market = Market::hk;
  int connection = 0;
  QString path;
  HeaderList headers;
  [[nodiscard]] QByteArray header(QByteArrayView name) const;
};

// How a connection ended: the client's close code, or none when it was cut
// without a close frame.
struct SocketClose {
  Market market = Market::hk;
  int connection = 0;
  std::optional<quint16> code;
  QString reason;
};

using SocketResponder = std::function<QList<SocketFrame>(const SocketRequest&)>;

// A protocol-buffer message holding only field 1 (the push code), as text.
[[nodiscard]] QByteArray protocolOnlyFrame(QByteArrayView code);
[[nodiscard]] QList<SocketFrame> defaultSocketResponse(const SocketRequest& request);

struct StatisticsBatch {
  HeaderList headers;
  QByteArray compressed;
  std::optional<Json> payload;  // an array for a batch, an object for one urgent record
  bool signatureValid = false;
  int status = 0;    // what the simulator answered
  QString problem;   // why it refused the upload; empty when accepted
};

// Answers of one path changed for a while: the next `times` hits (every hit
// when negative) that `match` accepts (any hit when null) get `reply` when it
// is set, else their usual answer `delayMs` later. One page of a paged path
// fails this way while the others answer.
struct ScriptedReply {
  std::function<bool(const RecordedRequest&)> match;
  std::optional<HttpReply> reply;
  int delayMs = 0;
  int times = 1;
};

class Simulator final : public QObject {
  Q_OBJECT

public:
  struct Options {
    // Where the CA, the settings file and the broker's files go; empty: a
    // private temporary directory removed with the simulator.
    QString stateDir;
    quint64 seed = 20240607;
    bool mqtt = false;  // start mosquitto too
    // How many requests, socket requests and statistics batches are kept for
    // inspection, oldest dropped first; 0 keeps all (tests). A long demo run
    // sets a bound.
    int history = 0;
    // The size of the security listing; 0: the market book's own populations.
    int listingSize = 0;
  };

  explicit Simulator(QObject* parent = nullptr);
  explicit Simulator(Options options, QObject* parent = nullptr);
  ~Simulator() override;

  bool start();
  void stop();
  [[nodiscard]] bool isRunning() const;
  [[nodiscard]] QString errorString() const;
  [[nodiscard]] QString stateDir() const;

  [[nodiscard]] quint16 port(Service service) const;
  // https://127.0.0.1:<port> (http:// for Service::plain, https://localhost:<port>
  // for Service::foreign).
  [[nodiscard]] QUrl baseUrl(Service service) const;
  [[nodiscard]] quint16 socketPort(Market market) const;
  // wss://127.0.0.1:<port>/websocket
  [[nodiscard]] QUrl socketUrl(Market market) const;
  [[nodiscard]] MqttBroker* mqtt() const;

  [[nodiscard]] QSslCertificate caCertificate() const;
  [[nodiscard]] QString caCertificatePath() const;
  // Client side: peer verification on, the test CA as the only trusted root.
  [[nodiscard]] QSslConfiguration clientSslConfiguration() const;
  [[nodiscard]] const TestSecrets& secrets() const;
  [[nodiscard]] const Universe& universe() const;

  // The deployment settings that point every host at this simulator.
  [[nodiscard]] Json localSettings() const;
  // Written atomically, so a reader never sees half a file.
  bool writeLocalSettings(const QString& path, QString* error = nullptr) const;

  // HTTP. Answer order: one-shot replies queued for the path, then the
  // handler of the path for the request's service, then the handler of the
  // path for any service, then the built-in market-data routes
  // (quote_routes.h), then the fallback (404 with an envelope).
  void route(const QString& path, HttpHandler handler);
  void route(Service service, const QString& path, HttpHandler handler);
  void enqueue(const QString& path, HttpReply reply);
  // After the one-shot replies of the path, before its handlers.
  void script(const QString& path, ScriptedReply scripted);
  void setFallback(HttpHandler handler);
  [[nodiscard]] QList<RecordedRequest> requests() const;
  [[nodiscard]] QList<RecordedRequest> requests(const QString& path) const;
  [[nodiscard]] int hits(const QString& path) const;
  // Every request that reached one listener, whatever its path.
  [[nodiscard]] int hits(Service service) const;
  // Forgets the recorded requests and statistics batches.
  void clearRequests();
  // POST /pclogs on the web service: kept whether accepted or refused.
  [[nodiscard]] QList<StatisticsBatch> statisticsBatches() const;
  // The records of every batch that could be read, in upload order (a batch
  // is one record or an array of them).
  [[nodiscard]] std::vector<Json> statisticsRecords() const;
  // How the next statistics uploads are answered, one outcome each, in order:
  // applied after an upload was verified and kept, so a test sees what a
  // failed, slow, held or dropped upload carried. A batch kept this way
  // records the scripted status (0 for a drop or a held reply).
  void scriptStatisticsOutcome(HttpReply outcome);

  // Built-in answers. status: "Y", "H", any other text, or "" to answer
  // without "tradeStatus". market: "HK", "US", "SH", "SZ".
  void setTradingDay(const QString& market, QDate date, const QString& status);
  // The Hong Kong half day a simulator made at `madeUtc` starts with.
  [[nodiscard]] static QDate defaultHalfDay(const QDateTime& madeUtc);
  // The entries of "hotRecommendList" (objects, normally with "isin").
  void setHotRecommendList(const Json& list);
  // The "marginRatio" of kAssetInfoPath's answers (any JSON value, to test a wrong type).
  void setAssetMarginRatio(const Json& ratio);
  // The bound trading accounts (objects with "accountNo", "accountAlias", ...).
  void setAccounts(const Json& list);
  // The full set of remote configuration items (config_routes.h lists the paths).
  void setDynamicConfigSet(const Json& set);
  // The function white lists (white_list_routes.h) and the pre-signed
  // uploads (upload_routes.h).
  [[nodiscard]] WhiteListBook& whiteList();
  // The grey-market quote service and grey-market paths (grey_market_routes.h).
  [[nodiscard]] GreyMarketBook& greyMarket();
  // The upgrade offer and the installer package (upgrade_routes.h).
  [[nodiscard]] UpgradeBook& upgrade();
  // The trade service's clock (trade_time_routes.h).
  [[nodiscard]] TradeTimeBook& tradeTime();
  // The fund book per trade account (fund_routes.h).
  [[nodiscard]] FundBook& funds();
  // The message centre's messages and unread counts (message_routes.h).
  [[nodiscard]] MessageBook& messages();
  // The application and document configuration (app_config_book.h).
  [[nodiscard]] AppConfigBook& appConfig();
  // The security-name changes of /sys/i18nConfig (i18n_config_book.h).
  [[nodiscard]] I18nConfigBook& i18nConfig();
  // Picture captchas, encrypted scenes and the slider provider's stand-in
  // script (captcha_book.h); the SMS codes sent and their outbox (sms_book.h).
  [[nodiscard]] CaptchaBook& captchas();
  [[nodiscard]] SmsBook& sms();
  [[nodiscard]] UploadBook& uploads();
  // The calling-code list (nation_code_book.h).
  [[nodiscard]] NationCodeBook& nationCodes();
  // The security search and the fund listing beside the market book (search_book.h).
  [[nodiscard]] SearchBook& search();
  [[nodiscard]] const FundListing& fundListing() const;
  // Signed headers: every recorded request carries its SignatureCheck. In
  // strict mode a request whose X-Sign or a sent signature does not verify is
  // answered 401 with an envelope (code "401") and handlers never see it.
  void setStrictSignatures(bool strict);
  // A trading account with a key of its own: its session's X-Trade-Signature
  // verifies with this public half (DER SubjectPublicKeyInfo).
  void setTradeVerifyKey(const QString& tradeSession, const QByteArray& publicKeyDer);

  // Market sockets.
  void setSocketResponder(Market market, SocketResponder responder);
  [[nodiscard]] int connectionCount(Market market) const;
  [[nodiscard]] QList<SocketHandshake> handshakes(Market market) const;
  [[nodiscard]] QList<SocketRequest> socketRequests(Market market) const;
  // To one connection, or to every open one of the market (connection -1).
  void push(Market market, const SocketFrame& frame, int connection = -1);
  // Called on the simulator's thread with each binary frame of the market
  // right after it was written to the connection (benchmarks take their send
  // stamp there); null removes it.
  void setSentHook(Market market, std::function<void(const QByteArray&)> hook);
  void closeSockets(Market market, quint16 code, const QString& reason = {});
  // Cuts the connections without a close frame.
  void dropSockets(Market market);
  // A silent market reads requests but answers nothing.
  void setSilent(Market market, bool silent);
  // The next `count` opening handshakes of the market are refused (403);
  // refused ones never show up as connections or handshakes.
  void refuseHandshakes(Market market, int count);
  [[nodiscard]] int refusedHandshakes(Market market) const;
  // How each ended connection of the market ended, in order of ending.
  [[nodiscard]] QList<SocketClose> socketCloses(Market market) const;

Q_SIGNALS:
  void requestReceived(const qorvi::sim::RecordedRequest& request);
  void socketRequestReceived(const qorvi::sim::SocketRequest& request);
  void socketConnected(qorvi::sim::Market market, int connection);
  void socketDisconnected(qorvi::sim::Market market, int connection);

private:
  friend class SimulatorPrivate;
  std::unique_ptr<SimulatorPrivate> d;
};

}  // namespace qorvi::sim
