// The HTTP half of the simulator: recording, choosing the answer, writing it.
#include "compression/gzip.h"

#include "clock/clock.h"
#include "simulator/news_book.h"
#include "simulator/simulator_p.h"
#include "simulator/profile_kinds_book.h"
#include "simulator/download_routes.h"
#include "simulator/avatar_routes.h"
#include "simulator/web_pages.h"
#include "simulator/function_centre_book.h"
#include "simulator/icon_routes.h"
#include "simulator/splash_book.h"
#include "simulator/quote_routes.h"

#include <QHttpServerRequest>
#include <QMessageAuthenticationCode>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimeZone>
#include <QTimer>

namespace qorvi::sim {

namespace {

QByteArray reasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    default: return "Status";
  }
}

QByteArray methodName(QHttpServerRequest::Method m) {
  using M = QHttpServerRequest::Method;
  switch (m) {
    case M::Get: return "GET";
    case M::Put: return "PUT";
    case M::Delete: return "DELETE";
    case M::Post: return "POST";
    case M::Head: return "HEAD";
    case M::Options: return "OPTIONS";
    case M::Patch: return "PATCH";
    case M::Connect: return "CONNECT";
    case M::Trace: return "TRACE";
    default: return "UNKNOWN";
  }
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) {
    return false;
  }
  unsigned char diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) {
    diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return diff == 0;
}

QString routeKey(Service service, const QString& path) { return serviceName(service) + u' ' + path; }

QTimeZone marketZone(const QString& market) {
  if (market == u"HK") {
    return QTimeZone("Asia/Hong_Kong");
  }
  if (market == u"US") {
    return QTimeZone("America/New_York");
  }
  if (market == u"SH" || market == u"SZ") {
    return QTimeZone("Asia/Shanghai");
  }
  return {};
}

// Writes the pieces of a streamed body one after another, each after its delay.
void writeStream(QPointer<QTcpSocket> socket, QList<StreamChunk> chunks, qsizetype index, StreamEnd end) {
  if (!socket) {
    return;
  }
  if (index >= chunks.size()) {
    if (end == StreamEnd::finish) {
      socket->write("0\r\n\r\n");
    } else if (end == StreamEnd::drop) {
      socket->flush();
      socket->abort();
    }
    return;
  }
  const int delay = chunks[index].delayMs;
  auto step = [socket, chunks = std::move(chunks), index, end]() mutable {
    if (!socket) {
      return;
    }
    const QByteArray& bytes = chunks[index].bytes;
    if (!bytes.isEmpty()) {  // an empty chunk would end the body
      socket->write(QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n");
    }
    writeStream(socket, std::move(chunks), index + 1, end);
  };
  if (delay > 0) {
    QTimer::singleShot(delay, socket.data(), std::move(step));
  } else {
    step();
  }
}

// n bytes every m ms, then the close when the body was cut short.
void writeSlowly(QPointer<QTcpSocket> socket, QByteArray body, int bytes, int everyMs, bool closeAtEnd) {
  auto* timer = new QTimer(socket.data());
  timer->setInterval(everyMs);
  QObject::connect(timer, &QTimer::timeout, socket.data(), [socket, timer, body, bytes, closeAtEnd, sent = qsizetype(0)]() mutable {
    if (!socket) {
      return;
    }
    socket->write(body.mid(sent, bytes));
    sent += bytes;
    if (sent >= body.size()) {
      timer->stop();
      timer->deleteLater();
      if (closeAtEnd) {
        socket->disconnectFromHost();
      }
    }
  });
  timer->start();
}

// Bodies larger than this go out as the socket drains.
constexpr qsizetype kDrainedBodyBytes = 4 * 1024 * 1024;

// Bytes written to the socket and not yet on the wire, ciphertext included.
qint64 waitingBytes(QTcpSocket* socket) {
  qint64 n = socket->bytesToWrite();
  if (auto* tls = qobject_cast<QSslSocket*>(socket)) n += tls->encryptedBytesToWrite();
  return n;
}

// A large body after its headers, a piece at a time whenever what waits in
// the socket runs low: serving it holds no further copy of it (a 30 MiB
// answer written at once would sit in the socket's buffers three times).
void writeAsDrained(QPointer<QTcpSocket> socket, QByteArray head, QByteArray body) {
  static constexpr qint64 kPiece = 1024 * 1024;
  socket->write(head);
  auto sent = std::make_shared<qint64>(0);
  auto pump = [socket, sent, body] {
    while (socket && socket->state() == QAbstractSocket::ConnectedState && *sent < body.size() &&
           waitingBytes(socket.data()) < 2 * kPiece) {
      const qint64 n = std::min<qint64>(kPiece, body.size() - *sent);
      socket->write(body.constData() + *sent, n);
      *sent += n;
    }
  };
  QObject::connect(socket.data(), &QTcpSocket::bytesWritten, socket.data(), pump);
  if (auto* tls = qobject_cast<QSslSocket*>(socket.data())) {
    QObject::connect(tls, &QSslSocket::encryptedBytesWritten, tls, pump);
  }
  pump();
}

// The headers with the length, then the generated body a piece at a time
// whenever what waits in the socket runs low.
void writeGenerated(QPointer<QTcpSocket> socket, QByteArray head, qint64 size, qint64 offset, bool headRequest) {
  // Large pieces, two in flight: the socket always has a body to send.
  static constexpr qint64 kPiece = 1024 * 1024;
  // Every piece is a view into one block of the pattern that lives as long
  // as the process: nothing is generated, allocated or copied per piece.
  static const QByteArray pattern = downloadBytes(0, kPiece + kDownloadPatternPeriod);
  head.replace("Content-Length: 0\r\n", "");  // the empty body's
  const qsizetype end = head.lastIndexOf("\r\n\r\n");
  head.insert(end + 2, "Content-Length: " + QByteArray::number(size) + "\r\n");
  socket->write(head);
  if (headRequest || size == 0) return;
  auto sent = std::make_shared<qint64>(0);
  auto pump = [socket, sent, size, offset] {
    while (socket && *sent < size && socket->bytesToWrite() < 2 * kPiece) {
      const qint64 n = std::min(kPiece, size - *sent);
      const qint64 at = (offset + *sent) % kDownloadPatternPeriod;
      socket->write(QByteArray::fromRawData(pattern.constData() + at, static_cast<qsizetype>(n)));
      *sent += n;
    }
  };
  QObject::connect(socket.data(), &QTcpSocket::bytesWritten, socket.data(), pump);
  pump();
}

}  // namespace

void SimulatorPrivate::installBuiltIns() {
  handlers.insert(routeKey(Service::web, QStringLiteral("/pclogs")),
                  [this](const RecordedRequest& r) { return statisticsUpload(r); });
  installIconRoutes(handlers, [this] { return q->baseUrl(Service::plain); });
  installFunctionPictureRoutes(handlers);
  installSplashRoutes(handlers, [this] { return q->baseUrl(Service::plain); });
  installAvatarRoutes(handlers, [](const QString& path) { return routeKey(Service::web, path); });
  installWebPages(handlers, [](const QString& path) { return routeKey(Service::web, path); });
  installDownloadRoutes(handlers, [this] { return q->baseUrl(Service::foreign); });
  installQuoteRoutes([this](Service service, const QString& path,
                            HttpHandler handler) { quoteHandlers.insert(routeKey(service, path), std::move(handler)); },
                     universe, [this] { return q->secrets().quotePassword; },
                     [this] { return fundListing.get(); });
  installConfigRoutes(handlers, configRoutes);
  whiteList.install(handlers);
  nationCodes.install(handlers);
  greyMarket = std::make_unique<GreyMarketBook>([this] {
    return QStringList{q->secrets().greyMarketPasswordTest, q->secrets().greyMarketPasswordProd};
  });
  greyMarket->install(handlers, routeKey);
  upgrade.install(handlers, [](const QString& path) { return routeKey(Service::web, path); });
  // Keyed for any service, like the trading-day routes, so that a test's
  // route() for the path replaces them.
  const RouteAdder addRoute = [this](Service, const QString& path, HttpHandler handler) {
    handlers.insert(path, std::move(handler));
  };
  tradeTime.install(addRoute);
  funds.install(addRoute);
  messages.install(addRoute);
  appConfig.install(addRoute, [this] { return q->baseUrl(Service::web); });
  i18nConfig.install(addRoute);
  captchas.install(addRoute);
  sms.install(addRoute);
  companyData.install(addRoute);
  NewsBook::install(addRoute, [this] { return q->baseUrl(Service::web); });
  ProfileKindsBook(universe).install(addRoute);
  uploads = std::make_unique<UploadBook>([this] { return q->baseUrl(Service::web); });
  uploads->install(handlers);
  fundListing = std::make_unique<FundListing>(options.seed);
  search = std::make_unique<SearchBook>(universe, *fundListing);
  handlers.insert(QLatin1String(kSearchPath), [this](const RecordedRequest& r) { return search->answer(r); });
  // The proxy settings' connection test posts here and wants a 200.
  handlers.insert(routeKey(Service::api, QStringLiteral("/route/test")),
                  [](const RecordedRequest&) { return HttpReply::raw(200, "ok"); });
  // Keyed for any service, so that a test's route() for the path replaces them.
  handlers.insert(QLatin1String(kTradingDayPath), [this](const RecordedRequest& r) { return tradingDay(r); });
  handlers.insert(QLatin1String(kTradingDayStatusPath), [this](const RecordedRequest& r) { return tradingDay(r); });
  hotRecommendList = Json::array({{{"isin", "HK0000447943"}, {"fundName", "Qorvi Asia Income Fund A"}},
                                  {{"isin", "LU0011963245"}, {"fundName", "Qorvi Global Bond Fund"}}});
  handlers.insert(QLatin1String(kHotRecommendPath),
                  [this](const RecordedRequest&) { return HttpReply::success({{"hotRecommendList", hotRecommendList}}); });
  // The asset's reference data: the 36 keys, filled from the asked id.
  handlers.insert(QLatin1String(kAssetInfoPath), [this](const RecordedRequest& r) {
    const std::optional<Json> body = json::parse(r.body);
    const std::string assetId = body && body->is_object() && body->contains("assetId") && (*body)["assetId"].is_string()
                                    ? (*body)["assetId"].get<std::string>()
                                    : std::string();
    const std::string code = assetId.substr(0, assetId.find('.'));
    Json info = Json::object();
    for (const char* key :
         {"ahFlag", "allocationDate", "assetId", "blueChipsFlag", "boardCode", "ccyType", "createTime", "delistDate",
          "favoriteValue", "fieldModifyFlag", "fullStkNameHans", "fullStkNameHant", "fullStkNameUs", "hstockFlag",
          "isInvest", "isSimuInvest", "isStatus", "issuePrice", "listingDate", "logoUrl", "lotSize", "marginRatio",
          "mktCode", "redChipsFlag", "secType", "shHkFlag", "status", "stkCode", "stkNameHans", "stkNameHant",
          "stkNameUs", "subSecType", "subscribeEndDate", "subscribeStartDate", "szHkFlag", "updateTime"}) {
      info[key] = nullptr;
    }
    info["assetId"] = assetId;
    info["stkCode"] = code;
    info["lotSize"] = 100;
    info["secType"] = 1;
    info["marginRatio"] = assetMarginRatio;
    return HttpReply::success(info);
  });
  handlers.insert(QLatin1String(kNewOrderPath), [this](const RecordedRequest&) {
    return HttpReply::success({{"orderId", std::to_string(++ordersAnswered)}});
  });
  handlers.insert(QLatin1String(kAccountListPath),
                  [this](const RecordedRequest&) { return HttpReply::success({{"accountList", accounts}}); });
  // The one-time token of a page's service and the account's liveness; both
  // refuse a request without a trading session.
  handlers.insert(routeKey(Service::trade, QLatin1String(kOpenTokenPath)), [](const RecordedRequest& r) {
    if (r.header("Trade-Session").isEmpty()) return HttpReply::failure(QStringLiteral("40101"), QStringLiteral("no trading session"));
    const Json body = r.json().value_or(Json::object());
    const QString service = body.is_object() ? json::qstr(body.value("serviceName", Json())) : QString();
    return HttpReply::success({{"token", (QStringLiteral("jwt.") + service).toStdString()}});
  });
  handlers.insert(routeKey(Service::trade, QLatin1String(kOpenTokenAlivePath)), [](const RecordedRequest& r) {
    if (r.header("Trade-Session").isEmpty()) return HttpReply::failure(QStringLiteral("40101"), QStringLiteral("no trading session"));
    return HttpReply::success({{"sameAccountAndLoginStatus", true}});
  });
  handlers.insert(QLatin1String(kEchoPath), [this](const RecordedRequest& r) {
    Json query = Json::object();
    for (const auto& [key, value] : r.query.queryItems(QUrl::FullyDecoded)) {
      query[key.toStdString()] = value.toStdString();
    }
    return HttpReply::success({{"method", r.method.toStdString()},
                               {"query", query},
                               {"body", r.json().value_or(Json())},
                               {"hit", ++echoes}});
  });
}

HttpReply SimulatorPrivate::tradingDay(const RecordedRequest& r) {
  const Json body = r.json().value_or(Json::object());
  const QString market = body.is_object() ? json::qstr(body.value("market", Json())) : QString();
  const QTimeZone zone = marketZone(market);
  if (!zone.isValid()) {
    return HttpReply::failure(QStringLiteral("400"), QStringLiteral("unknown market: ") + market);
  }
  const auto statusOn = [&](QDate day) {
    const auto days = tradingDays.constFind(market);
    if (days != tradingDays.constEnd()) {
      if (auto it = days->constFind(day); it != days->constEnd()) {
        return *it;
      }
    }
    return Universe::isTradingDay(day) ? QStringLiteral("Y") : QStringLiteral("N");
  };
  const Json stamp = body.value("timestamp", Json());
  QString status;
  if (stamp.is_number()) {
    status = statusOn(QDateTime::fromMSecsSinceEpoch(stamp.get<qint64>(), zone).date());
  } else if (stamp.is_null()) {
    QDate day = clock::defaultClock().nowUtc().toTimeZone(zone).date();
    for (int back = 0; back < 366; ++back, day = day.addDays(-1)) {
      status = statusOn(day);
      if (status == u"Y" || status == u"H") {
        break;
      }
    }
  } else {
    return HttpReply::failure(QStringLiteral("400"), QStringLiteral("timestamp is not a number"));
  }
  Json result = Json::object();
  if (!status.isEmpty()) {
    result["tradeStatus"] = status.toStdString();
  }
  return HttpReply::success(result);
}

void SimulatorPrivate::onHttpRequest(Service service, const QHttpServerRequest& request, QTcpSocket* socket) {
  RecordedRequest r;
  r.receivedSteady = std::chrono::steady_clock::now();
  r.service = service;
  static const char* const kConnection = "qorviSimConnection";
  if (!socket->property(kConnection).isValid()) {
    socket->setProperty(kConnection, nextHttpConnection++);
  }
  r.connection = socket->property(kConnection).toInt();
  r.method = methodName(request.method());
  r.path = request.url().path();
  r.query = QUrlQuery(request.url());
  r.headers = request.headers();
  r.body = request.body();
  r.receivedAt = clock::defaultClock().nowUtc();
  const std::optional<HttpReply> refusal = checkSignatures(r);
  keep(requests, r);
  Q_EMIT q->requestReceived(r);
  const HttpReply reply = refusal ? *refusal : answer(r);
  deliver(QPointer<QTcpSocket>(socket), reply, r.method == "HEAD");
}

HttpReply SimulatorPrivate::answer(const RecordedRequest& r) {
  if (auto it = queued.find(r.path); it != queued.end() && !it->empty()) {
    HttpReply reply = std::move(it->front());
    it->pop_front();
    return reply;
  }
  if (auto it = scripted.find(r.path); it != scripted.end()) {
    for (auto s = it->begin(); s != it->end(); ++s) {
      if (s->match && !s->match(r)) continue;
      const ScriptedReply use = *s;
      if (s->times > 0 && --s->times == 0) it->erase(s);
      if (use.reply) return *use.reply;
      HttpReply late = handlerAnswer(r);
      late.delayMs += use.delayMs;
      return late;
    }
  }
  return handlerAnswer(r);
}

HttpReply SimulatorPrivate::handlerAnswer(const RecordedRequest& r) {
  if (auto it = handlers.constFind(routeKey(r.service, r.path)); it != handlers.constEnd()) {
    return (*it)(r);
  }
  if (auto it = handlers.constFind(r.path); it != handlers.constEnd()) {
    return (*it)(r);
  }
  if (greyMarket) {
    if (std::optional<HttpReply> grey = greyMarket->answer(r)) return std::move(*grey);
  }
  if (auto it = quoteHandlers.constFind(routeKey(r.service, r.path)); it != quoteHandlers.constEnd()) {
    return (*it)(r);
  }
  if (std::optional<HttpReply> page = NewsBook::webPage(r)) return std::move(*page);
  return fallback(r);
}

void SimulatorPrivate::deliver(QPointer<QTcpSocket> socket, const HttpReply& reply, bool headRequest) {
  if (reply.action == HttpReply::Action::silent) {
    return;  // the connection stays open until the client gives up or we stop
  }
  if (reply.delayMs > 0) {
    QTimer::singleShot(reply.delayMs, q, [this, socket, reply, headRequest] { write(socket, reply, headRequest); });
  } else {
    write(socket, reply, headRequest);
  }
}

void SimulatorPrivate::write(QPointer<QTcpSocket> socket, const HttpReply& reply, bool headRequest) {
  if (!socket) {
    return;
  }
  if (reply.action == HttpReply::Action::drop) {
    socket->abort();
    return;
  }
  const bool streamed = reply.stream.has_value() && !headRequest;
  QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
  bool hasLength = false;
  for (const auto& [name, value] : reply.headers) {
    hasLength = hasLength || name.compare("content-length", Qt::CaseInsensitive) == 0;
    out += name + ": " + value + "\r\n";
  }
  if (streamed) {
    out += "Transfer-Encoding: chunked\r\n";
  } else if (!hasLength) {
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
  }
  out += "\r\n";
  if (streamed) {
    socket->write(out);
    writeStream(socket, *reply.stream, 0, reply.streamEnd);
    return;
  }
  if (reply.generatedBytes >= 0) {
    writeGenerated(socket, out, reply.generatedBytes, reply.generatedOffset, headRequest);
    return;
  }
  QByteArray body = headRequest ? QByteArray() : reply.body;
  const bool cut = reply.cutAfterBytes >= 0;
  if (cut) {
    body.truncate(reply.cutAfterBytes);
  }
  if (reply.chunkBytes > 0 && !body.isEmpty()) {
    socket->write(out);
    writeSlowly(socket, body, reply.chunkBytes, std::max(reply.chunkEveryMs, 1), cut);
    return;
  }
  if (!cut && body.size() > kDrainedBodyBytes) {
    writeAsDrained(socket, std::move(out), std::move(body));
    return;
  }
  socket->write(out + body);
  if (cut) {
    socket->disconnectFromHost();
  }
}

HttpReply SimulatorPrivate::statisticsUpload(const RecordedRequest& r) {
  StatisticsBatch batch;
  batch.headers = r.headers;
  batch.compressed = r.body;
  auto refuse = [&](int status, const QString& why) {
    batch.status = status;
    batch.problem = why;
    keep(statistics, batch);
    HttpReply reply = HttpReply::failure(QString::number(status), why);
    reply.status = status;
    return reply;
  };
  if (r.method != "POST") {
    return refuse(405, QStringLiteral("statistics are uploaded with POST"));
  }
  const QByteArray key = secrets ? secrets->statisticsKey.toUtf8() : QByteArray();
  const QByteArray expected =
      "sha256=" + QMessageAuthenticationCode::hash(r.body, key, QCryptographicHash::Sha256).toHex();
  batch.signatureValid = constantTimeEquals(r.header("X-Hub-Signature-256"), expected);
  if (!key.isEmpty() && !batch.signatureValid) {
    return refuse(401, r.hasHeader("X-Hub-Signature-256") ? QStringLiteral("signature does not match")
                                                          : QStringLiteral("signature missing"));
  }
  const auto plain = compression::gunzip(r.body);
  if (!plain) {
    return refuse(400, QStringLiteral("body is not gzip"));
  }
  batch.payload = json::parse(QByteArrayView(*plain));
  if (!batch.payload || !(batch.payload->is_array() || batch.payload->is_object())) {
    batch.payload.reset();
    return refuse(400, QStringLiteral("body is not a JSON array or object"));
  }
  if (!statisticsOutcomes.isEmpty()) {
    HttpReply outcome = statisticsOutcomes.takeFirst();
    batch.status = outcome.action == HttpReply::Action::respond ? outcome.status : 0;
    keep(statistics, batch);
    return outcome;
  }
  batch.status = 200;
  keep(statistics, batch);
  return HttpReply::success();
}

void Simulator::route(const QString& path, HttpHandler handler) { d->handlers.insert(path, std::move(handler)); }

void Simulator::route(Service service, const QString& path, HttpHandler handler) {
  d->handlers.insert(routeKey(service, path), std::move(handler));
}

void Simulator::enqueue(const QString& path, HttpReply reply) { d->queued[path].push_back(std::move(reply)); }

void Simulator::script(const QString& path, ScriptedReply scripted) {
  if (scripted.times == 0) return;
  d->scripted[path].push_back(std::move(scripted));
}

void Simulator::setFallback(HttpHandler handler) { d->fallback = std::move(handler); }

QList<RecordedRequest> Simulator::requests() const { return d->requests; }

QList<RecordedRequest> Simulator::requests(const QString& path) const {
  QList<RecordedRequest> out;
  std::copy_if(d->requests.begin(), d->requests.end(), std::back_inserter(out),
               [&](const RecordedRequest& r) { return r.path == path; });
  return out;
}

int Simulator::hits(const QString& path) const {
  return static_cast<int>(std::count_if(d->requests.begin(), d->requests.end(),
                                        [&](const RecordedRequest& r) { return r.path == path; }));
}

int Simulator::hits(Service service) const {
  return static_cast<int>(std::count_if(d->requests.begin(), d->requests.end(),
                                        [&](const RecordedRequest& r) { return r.service == service; }));
}

void Simulator::setTradingDay(const QString& market, QDate date, const QString& status) {
  d->tradingDays[market].insert(date, status);
}

QDate Simulator::defaultHalfDay(const QDateTime& madeUtc) {
  QDate day = madeUtc.toTimeZone(QTimeZone("Asia/Hong_Kong")).date().addDays(10);
  while (!Universe::isTradingDay(day)) day = day.addDays(1);
  return day;
}

void Simulator::setHotRecommendList(const Json& list) { d->hotRecommendList = list; }

void Simulator::setAssetMarginRatio(const Json& ratio) { d->assetMarginRatio = ratio; }

void Simulator::setAccounts(const Json& list) { d->accounts = list; }
void Simulator::setDynamicConfigSet(const Json& set) { d->configRoutes->fullSet = set; }

WhiteListBook& Simulator::whiteList() { return d->whiteList; }
NationCodeBook& Simulator::nationCodes() { return d->nationCodes; }
SearchBook& Simulator::search() { return *d->search; }
const FundListing& Simulator::fundListing() const { return *d->fundListing; }
GreyMarketBook& Simulator::greyMarket() { return *d->greyMarket; }
UpgradeBook& Simulator::upgrade() { return d->upgrade; }
TradeTimeBook& Simulator::tradeTime() { return d->tradeTime; }
FundBook& Simulator::funds() { return d->funds; }
MessageBook& Simulator::messages() { return d->messages; }
AppConfigBook& Simulator::appConfig() { return d->appConfig; }
I18nConfigBook& Simulator::i18nConfig() { return d->i18nConfig; }

CaptchaBook& Simulator::captchas() { return d->captchas; }

SmsBook& Simulator::sms() { return d->sms; }

UploadBook& Simulator::uploads() { return *d->uploads; }

void Simulator::clearRequests() {
  d->requests.clear();
  d->statistics.clear();
}

QList<StatisticsBatch> Simulator::statisticsBatches() const { return d->statistics; }

std::vector<Json> Simulator::statisticsRecords() const {
  std::vector<Json> out;
  for (const StatisticsBatch& batch : d->statistics) {
    if (!batch.payload) continue;
    if (batch.payload->is_array()) {
      for (const Json& r : *batch.payload) out.push_back(r);
    } else {
      out.push_back(*batch.payload);
    }
  }
  return out;
}

void Simulator::scriptStatisticsOutcome(HttpReply outcome) { d->statisticsOutcomes.append(std::move(outcome)); }

}  // namespace qorvi::sim
