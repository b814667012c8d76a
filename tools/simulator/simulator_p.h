// Internals of the simulator: the HTTP front per service and the state shared
// by the HTTP and socket halves.
#pragma once

#include "simulator/app_config_book.h"
#include "simulator/captcha_book.h"
#include "simulator/company_data_book.h"
#include "simulator/config_routes.h"
#include "simulator/mqtt_broker.h"
#include "simulator/simulator.h"
#include "simulator/sms_book.h"
#include "simulator/test_pki.h"
#include "simulator/upload_routes.h"
#include "simulator/fund_routes.h"
#include "simulator/fund_listing.h"
#include "simulator/search_book.h"
#include "simulator/grey_market_routes.h"
#include "simulator/i18n_config_book.h"
#include "simulator/message_routes.h"
#include "simulator/nation_code_book.h"
#include "simulator/trade_time_routes.h"
#include "simulator/upgrade_routes.h"
#include "simulator/white_list_routes.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QWebSocketServer>
#include <array>
#include <deque>

namespace qorvi::sim {

// One listener; every request goes to the simulator, which answers on the raw
// socket so that it can delay, drop or never answer.
class HttpFront final : public QAbstractHttpServer {
  Q_OBJECT

public:
  using Sink = std::function<void(Service, const QHttpServerRequest&, QTcpSocket*)>;
  HttpFront(Service service, Sink sink, QObject* parent) : QAbstractHttpServer(parent), _service(service), _sink(std::move(sink)) {}

protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
    _sink(_service, request, socket);
    return true;
  }
  void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

private:
  Service _service;
  Sink _sink;
};

struct SocketConnection {
  int id = 0;
  QPointer<QWebSocket> socket;
  bool closeFrameReceived = false;
};

struct MarketState {
  QWebSocketServer* server = nullptr;
  SocketResponder responder;
  bool silent = false;
  QList<SocketConnection> connections;
  QList<SocketHandshake> handshakes;
  QList<SocketRequest> requests;
  int refuseHandshakes = 0;
  int refusedHandshakes = 0;
  QList<SocketClose> closes;
  // Told of every binary frame once it has been written out.
  std::function<void(const QByteArray&)> sentHook;
};

class SimulatorPrivate final {
public:
  SimulatorPrivate(Simulator* q, Simulator::Options options);

  bool start();
  void stop();

  // HTTP half (simulator_http.cpp).
  void installBuiltIns();
  void onHttpRequest(Service service, const QHttpServerRequest& request, QTcpSocket* socket);
  HttpReply answer(const RecordedRequest& request);
  HttpReply handlerAnswer(const RecordedRequest& request);
  void deliver(QPointer<QTcpSocket> socket, const HttpReply& reply, bool headRequest);
  HttpReply statisticsUpload(const RecordedRequest& request);
  void write(QPointer<QTcpSocket> socket, const HttpReply& reply, bool headRequest);
  HttpReply tradingDay(const RecordedRequest& request);
  // Verifies the signed headers; in strict mode the 401 that replaces the answer.
  std::optional<HttpReply> checkSignatures(RecordedRequest& request);

  // Socket half (simulator_sockets.cpp).
  bool startSockets();
  void onSocketConnection(Market market);
  void onSocketText(Market market, int connection, const QString& text);

  template <typename T>
  void keep(QList<T>& list, T item) {
    list.append(std::move(item));
    if (options.history > 0 && list.size() > options.history) {
      list.remove(0, list.size() - options.history);
    }
  }

  bool fail(const QString& text) {
    error = text;
    return false;
  }

  Simulator* q;
  Simulator::Options options;
  bool running = false;
  QString error;
  std::unique_ptr<QTemporaryDir> tempDir;
  QString stateDir;
  std::optional<TestPki> pki;
  std::optional<TestSecrets> secrets;
  Universe universe;
  QString caPath;

  std::array<HttpFront*, kServiceCount> fronts{};
  std::array<quint16, kServiceCount> ports{};
  // path -> handler; service-specific ones are keyed by "<service> <path>".
  QHash<QString, HttpHandler> handlers;
  // The market-data APIs: after every scripted route, for any service too.
  QHash<QString, HttpHandler> quoteHandlers;
  QHash<QString, std::deque<HttpReply>> queued;
  QHash<QString, std::deque<ScriptedReply>> scripted;
  HttpHandler fallback;
  QList<RecordedRequest> requests;
  QList<StatisticsBatch> statistics;
  QList<HttpReply> statisticsOutcomes;
  int nextHttpConnection = 1;
  // market -> date -> "tradeStatus"; unscripted days follow the week.
  QHash<QString, QHash<QDate, QString>> tradingDays;
  Json hotRecommendList;
  Json assetMarginRatio = 50;
  Json accounts = Json::array();
  std::shared_ptr<qorvi::sim::ConfigRoutesState> configRoutes = std::make_shared<qorvi::sim::ConfigRoutesState>();
  WhiteListBook whiteList;
  std::unique_ptr<GreyMarketBook> greyMarket;
  UpgradeBook upgrade;
  TradeTimeBook tradeTime;
  FundBook funds;
  MessageBook messages;
  AppConfigBook appConfig;
  I18nConfigBook i18nConfig;
  NationCodeBook nationCodes;
  CompanyDataBook companyData;
  CaptchaBook captchas;
  SmsBook sms{captchas, [this] { return stateDir; }};
  std::unique_ptr<UploadBook> uploads;
  std::unique_ptr<FundListing> fundListing;
  std::unique_ptr<SearchBook> search;
  int ordersAnswered = 0;
  int echoes = 0;
  bool strictSignatures = false;
  QHash<QString, QByteArray> tradeVerifyKeys;

  std::array<MarketState, kMarketCount> markets;
  int nextConnection = 1;

  std::unique_ptr<MqttBroker> mqtt;
};

}  // namespace qorvi::sim
