// The simulator's built-in broker paths and its scripted transport faults, seen
// from a plain QNetworkAccessManager.
#include "simulator/simulator.h"
#include "simulator/simulator_fixture.h"
#include "simulator/user_book.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimeZone>
#include <gtest/gtest.h>

using qorvi::Json;
using qorvi::test::waitUntil;
using namespace qorvi::sim;

namespace {

struct AnswerScriptedHttp {
  QNetworkReply::NetworkError error = QNetworkReply::NoError;
  int status = 0;
  QByteArray contentType;
  QByteArray body;
  int reads = 0;  // readyRead signals: how many pieces the body came in
};

class ScriptedHttpTest : public SimulatorFixture {
protected:
  AnswerScriptedHttp wait(QNetworkReply* reply) {
    auto a = std::make_shared<AnswerScriptedHttp>();
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [a, reply] {
      ++a->reads;
      a->body += reply->readAll();
    });
    EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }, 15000));
    a->error = reply->error();
    a->status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a->contentType = reply->rawHeader("Content-Type");
    if (reply->isOpen()) {
      a->body += reply->readAll();
    }
    reply->deleteLater();
    return *a;
  }

  AnswerScriptedHttp post(Service service, const QString& path, const Json& body = Json::object()) {
    return wait(nam.post(request(service, path), qorvi::json::toBytes(body)));
  }
  AnswerScriptedHttp get(Service service, const QString& path) { return wait(nam.get(request(service, path))); }

  QNetworkAccessManager nam;
};

Json parse(const QByteArray& body) { return qorvi::json::parse(QByteArrayView(body)).value_or(Json()); }

qint64 msAt(QDate date, QTime time, const char* zone) {
  return QDateTime(date, time, QTimeZone(zone)).toMSecsSinceEpoch();
}

}  // namespace

TEST_F(ScriptedHttpTest, TradingCalendarAnswersPerMarketAndDateInTheMarketsZone) {
  const QDate christmasEve(2026, 12, 24);  // a Thursday
  sim->setTradingDay(QStringLiteral("HK"), christmasEve, QStringLiteral("H"));
  sim->setTradingDay(QStringLiteral("SZ"), christmasEve, QString());
  const QString day = QString::fromLatin1(kTradingDayPath);
  // 00:30 in Hong Kong is still the 23rd in New York.
  const qint64 earlyHk = msAt(christmasEve, QTime(0, 30), "Asia/Hong_Kong");

  struct Case {
    const char* market;
    Json timestamp;
    Json expected;  // "tradeStatus", null when the field must be absent
  };
  const Case cases[] = {
      {"HK", earlyHk, "H"},
      {"US", earlyHk, "Y"},
      {"SH", msAt(christmasEve, QTime(12, 0), "Asia/Shanghai"), "Y"},
      {"SZ", msAt(christmasEve, QTime(12, 0), "Asia/Shanghai"), nullptr},
      {"HK", msAt(QDate(2026, 12, 26), QTime(12, 0), "Asia/Hong_Kong"), "N"},  // Saturday
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.market) + " " + c.timestamp.dump());
    const Json env = parse(post(Service::api, day, {{"market", c.market}, {"timestamp", c.timestamp}}).body);
    ASSERT_EQ(env["code"], "0");
    if (c.expected.is_null()) {
      EXPECT_FALSE(env["result"].contains("tradeStatus"));
    } else {
      EXPECT_EQ(env["result"]["tradeStatus"], c.expected);
    }
  }

  // The latest trading day skips today and yesterday when they are closed.
  const QDate today = qorvi::test::now().toTimeZone(QTimeZone("America/New_York")).date();
  sim->setTradingDay(QStringLiteral("US"), today, QStringLiteral("N"));
  sim->setTradingDay(QStringLiteral("US"), today.addDays(-1), QStringLiteral("N"));
  sim->setTradingDay(QStringLiteral("US"), today.addDays(-2), QStringLiteral("H"));
  Json env = parse(post(Service::api, day, {{"market", "US"}, {"timestamp", nullptr}}).body);
  EXPECT_EQ(env["result"]["tradeStatus"], "H");

  // Today's status for Hong Kong through the other path.
  const QDate hkToday = qorvi::test::now().toTimeZone(QTimeZone("Asia/Hong_Kong")).date();
  sim->setTradingDay(QStringLiteral("HK"), hkToday, QStringLiteral("X"));
  env = parse(post(Service::api, QString::fromLatin1(kTradingDayStatusPath),
                   {{"market", "HK"}, {"timestamp", qorvi::test::nowMs()}})
                  .body);
  EXPECT_EQ(env["result"]["tradeStatus"], "X");

  env = parse(post(Service::api, day, {{"market", ""}, {"timestamp", nullptr}}).body);
  EXPECT_EQ(env["code"], "400");
  EXPECT_EQ(sim->hits(day), 7);
}

TEST_F(ScriptedHttpTest, HotRecommendListOrdersAndEcho) {
  const QString hot = QString::fromLatin1(kHotRecommendPath);
  Json env = parse(post(Service::api, hot).body);
  ASSERT_TRUE(env["result"]["hotRecommendList"].is_array());
  EXPECT_FALSE(env["result"]["hotRecommendList"].empty());
  EXPECT_TRUE(env["result"]["hotRecommendList"][0]["isin"].is_string());
  sim->setHotRecommendList(Json::array());
  EXPECT_EQ(parse(post(Service::api, hot).body)["result"]["hotRecommendList"], Json::array());

  const QString order = QString::fromLatin1(kNewOrderPath);
  EXPECT_EQ(parse(post(Service::trade, order, {{"qty", 100}}).body)["result"]["orderId"], "1");
  EXPECT_EQ(parse(post(Service::trade, order, {{"qty", 100}}).body)["result"]["orderId"], "2");

  QNetworkRequest r = request(Service::api, QString::fromLatin1(kEchoPath));
  QUrl url = r.url();
  url.setQuery(QStringLiteral("id=1&name=%E4%B8%AD"));
  r.setUrl(url);
  env = parse(wait(nam.get(r)).body);
  EXPECT_EQ(env["result"]["method"], "GET");
  EXPECT_EQ(env["result"]["query"], Json({{"id", "1"}, {"name", "中"}}));
  EXPECT_EQ(env["result"]["hit"], 1);
  env = parse(post(Service::api, QString::fromLatin1(kEchoPath), {{"a", nullptr}}).body);
  EXPECT_EQ(env["result"]["method"], "POST");
  EXPECT_EQ(env["result"]["body"], Json({{"a", nullptr}}));
  EXPECT_EQ(env["result"]["hit"], 2);
}

TEST_F(ScriptedHttpTest, GatewayFailuresSlowBodiesAndCutConnections) {
  for (int status : {502, 504}) {
    sim->enqueue(QStringLiteral("/g"), HttpReply::gateway(status));
    const AnswerScriptedHttp a = post(Service::api, QStringLiteral("/g"));
    EXPECT_EQ(a.status, status);
    EXPECT_EQ(a.contentType, "text/html");
    EXPECT_TRUE(a.body.contains("<title>" + QByteArray::number(status))) << a.body.constData();
    EXPECT_FALSE(qorvi::json::parse(QByteArrayView(a.body)).has_value());
  }

  const QByteArray fifty(50, 'x');
  sim->enqueue(QStringLiteral("/slow"), HttpReply::raw(200, fifty).slowBody(10, 60));
  QElapsedTimer clock;
  clock.start();
  AnswerScriptedHttp a = post(Service::api, QStringLiteral("/slow"));
  EXPECT_GE(clock.elapsed(), 5 * 60 - 20);
  EXPECT_EQ(a.error, QNetworkReply::NoError);
  EXPECT_EQ(a.body, fifty);
  EXPECT_GE(a.reads, 3);

  // Closed after the headers, in the middle of a body, in the middle of a slow body.
  const HttpReply cuts[] = {HttpReply::raw(200, fifty).cutAfter(0), HttpReply::raw(200, fifty).cutAfter(20),
                            HttpReply::raw(200, fifty).slowBody(10, 20).cutAfter(30)};
  for (const auto& cut : cuts) {
    SCOPED_TRACE(cut.cutAfterBytes);
    sim->clearRequests();
    QNetworkAccessManager fresh;  // a new connection: nothing for the client to re-send on
    QNetworkRequest r = request(Service::api, QStringLiteral("/cut"));
    sim->enqueue(QStringLiteral("/cut"), cut);
    a = wait(fresh.post(r, QByteArray("{}")));
    EXPECT_EQ(a.error, QNetworkReply::RemoteHostClosedError);
    EXPECT_EQ(a.status, 200);  // the headers arrived
    EXPECT_LE(a.body.size(), cut.cutAfterBytes);
    EXPECT_EQ(sim->hits(QStringLiteral("/cut")), 1);
  }
}

TEST_F(ScriptedHttpTest, DroppingTheFirstHitShowsTheTransportResendOnANewConnection) {
  // A GET leaves a kept-alive connection; the POST reuses it and is dropped
  // after being read. Qt's channel silently sends it again on a new connection
  // when the body can be replayed: the broker sees two orders.
  const QString order = QString::fromLatin1(kNewOrderPath);
  EXPECT_EQ(get(Service::trade, QString::fromLatin1(kEchoPath)).error, QNetworkReply::NoError);
  sim->enqueue(order, HttpReply::drop());
  const AnswerScriptedHttp a = post(Service::trade, order, {{"qty", 100}});
  EXPECT_EQ(a.error, QNetworkReply::NoError);
  EXPECT_EQ(parse(a.body)["result"]["orderId"], "1");

  const auto seen = sim->requests();
  ASSERT_EQ(seen.size(), 3);
  EXPECT_EQ(seen[0].connection, seen[1].connection);  // keep-alive reuse
  EXPECT_NE(seen[1].connection, seen[2].connection);
  EXPECT_EQ(seen[1].body, seen[2].body);
  EXPECT_EQ(sim->hits(order), 2);
}

TEST_F(ScriptedHttpTest, EventStreamsArriveInPiecesAndEndAsScripted) {
  const QByteArray events = "data: {\"a\":1}\r\n\r\nid: 2\ndata: 中文\n\n";
  const int cut = events.indexOf("\xe4\xb8\xad") + 1;  // inside a 3-byte character
  sim->enqueue(QStringLiteral("/sse"), HttpReply::eventStream(events, {3, cut, cut + 1}, 40));
  QElapsedTimer clock;
  clock.start();
  AnswerScriptedHttp a = get(Service::grey, QStringLiteral("/sse"));
  EXPECT_GE(clock.elapsed(), 3 * 40 - 20);
  EXPECT_EQ(a.error, QNetworkReply::NoError);
  EXPECT_EQ(a.contentType, "text/event-stream;charset=UTF-8");
  EXPECT_EQ(a.body, events);
  EXPECT_GE(a.reads, 3);

  // Cut: the bytes before the cut arrive, then the connection error.
  sim->enqueue(QStringLiteral("/sse"), HttpReply::eventStream({{"data: 1\n\n", 0}, {"data: 2", 30}}, StreamEnd::drop));
  a = get(Service::grey, QStringLiteral("/sse"));
  EXPECT_EQ(a.error, QNetworkReply::RemoteHostClosedError);
  EXPECT_EQ(a.body, "data: 1\n\ndata: 2");

  // Left open: the reply never finishes on its own.
  sim->enqueue(QStringLiteral("/sse"), HttpReply::eventStream({{"data: 1\n\n", 0}}, StreamEnd::open));
  QNetworkReply* open = nam.get(request(Service::grey, QStringLiteral("/sse")));
  QByteArray got;
  QObject::connect(open, &QNetworkReply::readyRead, open, [&] { got += open->readAll(); });
  ASSERT_TRUE(waitUntil([&] { return got == "data: 1\n\n"; }));
  EXPECT_FALSE(waitUntil([&] { return open->isFinished(); }, 300));
  open->abort();
  open->deleteLater();
}

TEST_F(ScriptedHttpTest, ForeignListenerIsOutsideTheSettingsAndCountsHits) {
  const QUrl base = sim->baseUrl(Service::foreign);
  EXPECT_EQ(base.scheme(), QStringLiteral("https"));
  EXPECT_EQ(base.host(), QStringLiteral("localhost"));
  const QString settings = QString::fromStdString(sim->localSettings().dump());
  EXPECT_FALSE(settings.contains(QStringLiteral(":%1").arg(base.port())));

  EXPECT_EQ(sim->hits(Service::foreign), 0);
  EXPECT_EQ(get(Service::foreign, QStringLiteral("/anything")).status, 404);
  post(Service::foreign, QString::fromLatin1(kEchoPath));
  post(Service::api, QString::fromLatin1(kEchoPath));
  EXPECT_EQ(sim->hits(Service::foreign), 2);
  EXPECT_EQ(sim->hits(Service::api), 1);
}

namespace {

// A book's routes die with the book: a call that arrives after it (a
// client's late request while a test tears down) gets a 404, never the freed
// book's handlers.
TEST_F(ScriptedHttpTest, ABooksRoutesGoWithTheBook) {
  const QString path = QStringLiteral("/user/hasRegistered/v1");
  auto users = std::make_unique<UserBook>(*sim);
  users->addUser(QStringLiteral("86-13800000099"), QStringLiteral("u99"), 9901, {"A99"});
  const Json body = {{"mobile", "86-13800000099"}};
  EXPECT_EQ(post(Service::api, path, body).status, 200);
  users.reset();
  EXPECT_EQ(post(Service::api, path, body).status, 404);

  // A book made again answers them again, whenever the earlier one goes.
  auto earlier = std::make_unique<UserBook>(*sim);
  auto later = std::make_unique<UserBook>(*sim);
  later->addUser(QStringLiteral("86-13800000099"), QStringLiteral("u99"), 9901, {"A99"});
  earlier.reset();
  EXPECT_EQ(post(Service::api, path, body).status, 200);
}

}  // namespace
