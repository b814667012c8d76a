#include "simulator/grey_market_routes.h"

#include "clock/clock.h"

#include <QDateTime>
#include <QUrl>
#include <QUuid>

namespace qorvi::sim {

namespace {

HttpReply unauthorised() { return HttpReply::json(Json{{"error", "unauthorized"}}, 401); }

QString stringAt(const std::optional<Json>& body, const char* key) {
  if (!body || !body->is_object()) return {};
  const auto it = body->find(key);
  return it != body->end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

}  // namespace

QByteArray greyMarketEvent(const Json& quote) { return "data:" + json::toBytes(quote) + "\n\n"; }

GreyMarketBook::GreyMarketBook(std::function<QStringList()> passwords) : _passwords(std::move(passwords)) {}

void GreyMarketBook::setGreyList(const Json& output) { _greyList = output; }
void GreyMarketBook::setHq(const QString& stockCode, const Json& entry) { _hq.insert(stockCode, entry); }
void GreyMarketBook::setQuote(const QString& key, const Json& quote) { _quotes.insert(key, quote); }
void GreyMarketBook::queueStream(const QString& key, HttpReply reply) { _streams[key].push_back(std::move(reply)); }

void GreyMarketBook::expireTokens() {
  for (auto it = _tokens.begin(); it != _tokens.end(); ++it) it.value() = 1;
}

bool GreyMarketBook::validToken(const QString& token) const {
  const auto it = _tokens.constFind(token);
  return it != _tokens.constEnd() && (it.value() == 0 || it.value() > clock::defaultClock().msSinceEpoch());
}

void GreyMarketBook::install(QHash<QString, HttpHandler>& handlers,
                             const std::function<QString(Service, const QString&)>& routeKey) {
  handlers.insert(routeKey(Service::api, QLatin1String(kGreyMarketListPath)),
                  [this](const RecordedRequest&) { return HttpReply::success(Json{{"output", _greyList}}); });
  handlers.insert(routeKey(Service::trade, QLatin1String(kGreyMarketHqPath)), [this](const RecordedRequest& r) {
    const QString code = stringAt(r.json(), "stockCode");
    Json output = Json::array();
    if (const auto it = _hq.constFind(code); it != _hq.constEnd()) output.push_back(*it);
    return HttpReply::success(Json{{"output", output}});
  });
}

HttpReply GreyMarketBook::login(const RecordedRequest& r) {
  const std::optional<Json> body = r.json();
  const QString password = stringAt(body, "password");
  if (stringAt(body, "username") != u"apiuser" || password.isEmpty() || !_passwords().contains(password)) {
    return unauthorised();
  }
  ++_logins;
  const QString token = QUuid::createUuid().toString(QUuid::Id128);
  _tokens.insert(token, _lifetimeMs > 0 ? clock::defaultClock().msSinceEpoch() + _lifetimeMs : 0);
  _issued << token;
  return HttpReply::json(Json{{"jwttoken", token.toStdString()}});
}

std::optional<HttpReply> GreyMarketBook::answer(const RecordedRequest& r) {
  if (r.service != Service::grey) return std::nullopt;
  if (r.path == QLatin1String(kGreyLoginPath)) return login(r);
  if (r.path.startsWith(QLatin1String(kGreyQuotePrefix))) {
    const QByteArray auth = r.header("Authorization");
    if (!auth.startsWith("Bearer ") || !validToken(QString::fromUtf8(auth.mid(7)))) return unauthorised();
    const QString key = QUrl::fromPercentEncoding(r.path.mid(qsizetype(strlen(kGreyQuotePrefix))).toUtf8());
    return HttpReply::json(_quotes.value(key, Json::object()));
  }
  if (r.path.startsWith(QLatin1String(kGreyStreamPrefix))) {
    if (!validToken(r.query.queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded))) return unauthorised();
    const QString key = QUrl::fromPercentEncoding(r.path.mid(qsizetype(strlen(kGreyStreamPrefix))).toUtf8());
    auto& queue = _streams[key];
    if (queue.empty()) return HttpReply::eventStream(QList<StreamChunk>{}, StreamEnd::open);
    HttpReply reply = std::move(queue.front());
    queue.pop_front();
    return reply;
  }
  return std::nullopt;
}

}  // namespace qorvi::sim
