// The simulated IPO book over the simulator's real server: the offers and
// each account's view of them, the apply detail's share table and fee rule,
// signed and validated applications, the scripted answers, statuses moving
// on the clock, and cancellation.
#include "clock/fake_clock.h"
#include "security/app_signer.h"
#include "security/security_utils.h"
#include "simulator/grey_market_routes.h"
#include "simulator/app_config_book.h"
#include "simulator/ipo_routes.h"
#include "simulator/ipo_scripts.h"
#include "simulator/market_feed.h"
#include "simulator/simulator_fixture.h"
#include "simulator/user_book.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QImage>
#include <QNetworkReply>
#include <QSslSocket>
#include <gtest/gtest.h>

namespace qorvi::sim {
namespace {

using test::waitUntil;

const QDate kAnchor(2026, 12, 21);
const char kCash[] = "80000001";
const char kMargin[] = "80000002";
const char kOther[] = "80000009";

QDateTime hkAt(QDate date, int hour, int minute = 0) {
  return QDateTime(date, QTime(hour, minute), QTimeZone("Asia/Hong_Kong")).toUTC();
}

QString str(const Json& j) { return json::qstr(j); }

// Keys of an object, in order.
QStringList keysOf(const Json& object) {
  QStringList keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys << QString::fromStdString(it.key());
  return keys;
}

// A cash application of `lots` of 02476 as the terminal sends it.
Json cashBody(const QString& accountNo, qint64 shares = 1000, const char* code = "02476", double fee = 50.0) {
  return Json{{"accountNo", accountNo.toStdString()}, {"applicationFee", fee}, {"applicationType", "2"},
              {"applyQuantity", shares},              {"finType", "C"},          {"financeAmount", 0.0},
              {"financeRatio", 90.0},                 {"stockCode", code}};
}

Json marginBody(const QString& accountNo, qint64 shares, double financed) {
  return Json{{"accountNo", accountNo.toStdString()}, {"applicationFee", 100.0}, {"applicationType", "1"},
              {"applyQuantity", shares},              {"finType", "P"},           {"financeAmount", financed},
              {"financeRatio", 90.0},                 {"stockCode", "02476"}};
}

struct Answer {
  int status = 0;
  QNetworkReply::NetworkError error = QNetworkReply::NoError;
  QByteArray body;
  std::optional<Json> json;
  qint64 elapsedMs = 0;
  [[nodiscard]] QString code() const { return json ? str((*json)["code"]) : QString(); }
  [[nodiscard]] Json output() const {
    return json && (*json)["result"].is_object() ? (*json)["result"].value("output", Json()) : Json();
  }
};

class IpoRoutesTest : public SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    fake.setWallTime(hkAt(kAnchor, 10));
    users = std::make_unique<UserBook>(*sim);
    users->addUser(QStringLiteral("86-13800138000"), QStringLiteral("demo1"), 1001,
                   {QString::fromLatin1(kCash), QString::fromLatin1(kMargin), QString::fromLatin1(kOther)});
    // Signed in for trading; the sessions verify with the test trading key.
    for (const char* no : {kCash, kMargin, kOther}) {
      users->account(QString::fromLatin1(no))->tradeSession = QStringLiteral("ts-%1").arg(QString::fromLatin1(no));
    }
    // The seeded application of the closed offer holds 12,575.05 of it.
    trade.setCash(QString::fromLatin1(kCash), QStringLiteral("HKD"), 62'575.05);
    trade.setCash(QString::fromLatin1(kMargin), QStringLiteral("HKD"), 200'000.0);
    book = std::make_unique<IpoBook>(trade, kAnchor);
    book->setIpoCredit(QString::fromLatin1(kCash), 0.0);
    book->setIpoCredit(QString::fromLatin1(kMargin), 0.0);
    seedDemoIpo(*book, QString::fromLatin1(kCash));
    routes = std::make_unique<IpoRoutes>(*sim, *users, trade, *book);
  }
  void TearDown() override {
    routes.reset();
    book.reset();
    users.reset();
    SimulatorFixture::TearDown();
  }

  struct Send {
    QString session;  // Trade-Session; empty: none
    bool sign = true;
    QString key;      // empty: the test trading key
    Service service = Service::trade;
    bool token = true;  // the market-data token, off the trading service
  };
  // One POST on a TLS connection of its own, written and read by hand: a
  // network access manager would send a dropped request again.
  Answer post(const QString& path, const QByteArray& body, const Send& how) {
    const QString requestId = QStringLiteral("0123456789abcdef0123456789abcdef");
    const qint64 timestamp = 1700000000123;
    QByteArray head = "POST " + path.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                      "Content-Type: application/json;charset=UTF-8\r\nContent-Length: " + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\nX-Device-Code: device-1\r\nX-Device-Type: 0\r\nX-Request-Id: " +
                      requestId.toLatin1() + "\r\nX-Timestamp: " + QByteArray::number(timestamp) +
                      "\r\nX-User-Session: user-session\r\nX-Secure-Version: 1A\r\n";
    if (!how.session.isEmpty()) {
      head += "Trade-Session: " + how.session.toUtf8() + "\r\nX-Trade-Session: " + how.session.toUtf8() + "\r\n";
      if (how.sign) {
        const security::HeaderSignature sig{security::SecurityUtils::createSha256Bytes(body), QStringLiteral("POST"), path,
                                            QStringLiteral("0"), QStringLiteral("device-1"), requestId,
                                            QStringLiteral("user-session"), how.session, timestamp};
        const QString key = how.key.isEmpty() ? sim->secrets().tradeSigningKey : how.key;
        head += "X-Trade-Signature: " + security::AppSigner::sign(sig, key).value().toLatin1() + "\r\n";
      }
    }
    if (how.service != Service::trade && how.token) {
      // The IPO data service's token is signed over the path without "/api".
      const QString signedPath = how.service == Service::quoteIpo ? path.mid(4) : path;
      head += "token: " + quoteToken(signedPath, qorvi::test::nowMs(), sim->secrets().quotePassword).toUtf8() +
              "\r\n";
    }
    QElapsedTimer timer;
    timer.start();
    QSslSocket socket;
    socket.setSslConfiguration(sim->clientSslConfiguration());
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), sim->port(how.service));
    EXPECT_TRUE(waitUntil([&] { return socket.isEncrypted(); }, 10000)) << socket.errorString().toStdString();
    socket.write(head + "\r\n" + body);
    QByteArray in;
    qsizetype headerEnd = -1;
    qint64 length = -1;
    const auto complete = [&] {
      in += socket.readAll();
      if (headerEnd < 0 && (headerEnd = in.indexOf("\r\n\r\n")) >= 0) {
        for (const QByteArray& line : in.left(headerEnd).split('\n')) {
          if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
        }
      }
      return (headerEnd >= 0 && length >= 0 && in.size() >= headerEnd + 4 + length) ||
             socket.state() == QAbstractSocket::UnconnectedState;
    };
    EXPECT_TRUE(waitUntil(complete, 15000));
    Answer a;
    a.elapsedMs = timer.elapsed();
    if (headerEnd < 0) {
      a.error = QNetworkReply::RemoteHostClosedError;
      return a;
    }
    a.status = in.mid(9, 3).toInt();
    a.body = in.mid(headerEnd + 4);
    a.json = json::parse(QByteArrayView(a.body));
    return a;
  }
  Answer as(const char* accountNo, const char* path, const Json& body, bool sign = true) {
    return post(QString::fromLatin1(path), json::toBytes(body),
                {QStringLiteral("ts-%1").arg(QString::fromLatin1(accountNo)), sign});
  }
  Json records(const char* accountNo) {
    return as(accountNo, kIpoApplicationsPath, Json{{"accountNo", accountNo}}, false).output();
  }
  Json detail(const char* accountNo, const char* code = "02476") {
    return as(accountNo, kIpoApplyDetailPath, Json{{"accountNo", accountNo}, {"stockCode", code}}, false).output();
  }
  // The cancellation the terminal sends for a record of the list.
  Json cancelBody(const char* accountNo, const Json& record) {
    return Json{{"accountNo", accountNo},
                {"actionFlag", "D"},
                {"applicationFee", record["applicationFee"]},
                {"applicationType", record["applicationType"] == "CASH" ? "2" : "1"},
                {"applyQuantity", record["appliedQuantity"]},
                {"finType", "C"},
                {"financeAmount", record["financeAmount"]},
                {"financeRatio", record["financePercent"]},
                {"orderNumber", record["orderNumber"]},
                {"stockCode", record["stockCode"]}};
  }
  void at(QDate date, int hour, int minute = 0) { fake.setWallTime(hkAt(date, hour, minute)); }

  clock::FakeClock fake;
  clock::ScopedDefaultClock scoped{fake};
  std::unique_ptr<UserBook> users;
  TradeBook trade;
  std::unique_ptr<IpoBook> book;
  std::unique_ptr<IpoRoutes> routes;
};

TEST_F(IpoRoutesTest, TheShareTableCarriesTheFeeRuleTheMarksAndThePools) {
  struct Case {
    const char* code;
    double firstAmount;
    double firstValue;
    int firstGroupB;  // lots of the first row at or above 5,000,000
    bool margin;
  };
  const Case cases[] = {{"02476", 3535.30, 3500.0, 1500, true}, {"09860", 9393.79, 9300.0, 600, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const Json d = detail(kCash, c.code);
    ASSERT_TRUE(d.is_object()) << d.dump();
    const Json& rows = d["shareBounds"];
    ASSERT_EQ(rows.size(), 40u);
    QList<int> hands;
    int noEffect = 0;
    int firstB = 0;
    for (const Json& row : rows) {
      EXPECT_EQ(keysOf(row), QStringList({"shareHands", "isEffect", "initAmount", "shareQty", "desc", "highmark",
                                          "calCashAmount", "calFinAmount", "priceMultiQty"}));
      hands << row["shareHands"].get<int>();
      noEffect += row["isEffect"] == "0" ? 1 : 0;
      if (!firstB && row["priceMultiQty"].get<double>() >= 5'000'000) firstB = hands.last();
      // Amount = value x 1.010085 to the cent; financed 90 % of the value.
      const double value = row["priceMultiQty"].get<double>();
      EXPECT_NEAR(row["initAmount"].get<double>(), std::round(value * 101.0085) / 100.0, 1e-6);
      EXPECT_NEAR(row["calFinAmount"].get<double>(), c.margin ? value * 0.9 : 0.0, 1e-6);
      EXPECT_NEAR(row["calCashAmount"].get<double>() + row["calFinAmount"].get<double>(), row["initAmount"].get<double>(), 1e-6);
    }
    EXPECT_EQ(hands, IpoBook::tableHands());
    EXPECT_EQ(rows[0]["initAmount"].get<double>(), c.firstAmount);
    EXPECT_EQ(rows[0]["priceMultiQty"].get<double>(), c.firstValue);
    EXPECT_EQ(noEffect, 1);
    EXPECT_EQ(firstB, c.firstGroupB);
    EXPECT_EQ(d.contains("defaultFinPercent"), c.margin);
    EXPECT_EQ(d["availableBalance"].get<double>(), 50'000.0);
    EXPECT_EQ(d["singleVolume"], c.code == QByteArray("02476") ? 1000 : 500);
  }
  // 50,000 covers 10 lots in full (15 cost 53,029.46) and the cash part of
  // 100 lots financed (150 need 57,794.63).
  const Json d = detail(kCash);
  QStringList marks;
  for (const Json& row : d["shareBounds"]) {
    if (row["highmark"] != "") marks << QStringLiteral("%1%2").arg(str(row["highmark"])).arg(row["shareHands"].get<int>());
  }
  EXPECT_EQ(marks, QStringList({"C10", "M100"}));
  EXPECT_EQ(d["cashMaxVolume"], 10);
  EXPECT_EQ(d["finMaxVolume"], 100);
  EXPECT_EQ(d["defaultFinPercent"], 90.0);
  EXPECT_EQ(d["marginTimes"], 10);
  EXPECT_EQ(d["defaultInterestRate"], 3.8);
  EXPECT_EQ(d["appFeeCash"], 50.0);
  EXPECT_EQ(d["appFeeSF"], 100.0);
  EXPECT_EQ(d["stockName"], "祥云科技");
  // Another account's detail needs that account's session.
  EXPECT_EQ(as(kMargin, kIpoApplyDetailPath, Json{{"accountNo", kCash}, {"stockCode", "02476"}}).code(), "50000");
}

TEST_F(IpoRoutesTest, TheOffersShowEachAccountsOwnState) {
  // Signed out: the offers as anyone sees them.
  const Answer open = post(QString::fromLatin1(kIpoListPath), "{}", {});
  ASSERT_EQ(open.code(), "0") << open.body.toStdString();
  const Json list = open.output();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(keysOf(list[0]),
            QStringList({"allotDate", "appDate", "appDealine", "appDealineSF", "appDealine2", "appFeeCash", "appFeeFinance",
                         "currency", "defaultFinPercentage", "finInterestRate", "initialPrice", "issuePrice", "offerPrice",
                         "paymentDate", "pricingDate", "refundDate", "stockCode", "stockName", "tradeDate", "isEffect",
                         "ipoStatus", "orderNumber", "time", "timeUnit", "isShowTime", "ipoDetail"}));
  const Json& xy = list[0];
  EXPECT_EQ(xy["stockCode"], "02476");
  EXPECT_EQ(xy["appDate"], "20261219");
  EXPECT_EQ(xy["appDealine"], "202612231200");
  EXPECT_EQ(xy["appDealineSF"], "202612221200");
  EXPECT_EQ(xy["paymentDate"], "20261223");
  EXPECT_EQ(xy["allotDate"], "20261230");
  EXPECT_EQ(xy["tradeDate"], "20261231");
  EXPECT_EQ(xy["isEffect"], "1");
  EXPECT_EQ(xy["isShowTime"], true);
  EXPECT_EQ(xy["time"], 2);
  EXPECT_EQ(xy["timeUnit"], "DAY");
  EXPECT_EQ(xy["ipoDetail"]["issuePriceF"], 3.1);
  EXPECT_EQ(xy["ipoDetail"]["issuePriceC"], 3.5);
  EXPECT_EQ(list[1]["stockName"], "明川医疗-B");
  EXPECT_EQ(list[2]["isEffect"], "0");
  EXPECT_EQ(list[2]["isShowTime"], false);
  EXPECT_TRUE(list[2]["timeUnit"].is_null());
  EXPECT_EQ(list[2]["orderNumber"], "");

  // Signed in: the demo account has applied for the closed offer, the other has not.
  const Json mine = as(kCash, kIpoListPath, Json{{"accountNo", kCash}}, false).output();
  EXPECT_FALSE(str(mine[2]["orderNumber"]).isEmpty());
  EXPECT_EQ(as(kMargin, kIpoListPath, Json{{"accountNo", kMargin}}, false).output()[2]["orderNumber"], "");
  EXPECT_EQ(as(kMargin, kIpoListPath, Json{{"accountNo", kCash}}, false).code(), "50000");

  // An hour before the cash deadline the time left is in hours, then minutes.
  at(kAnchor.addDays(2), 10, 30);
  const Json later = post(QString::fromLatin1(kIpoBaseInfoPath), R"({"stockCode":"02476.hk"})", {}).output();
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0]["time"], 1);
  EXPECT_EQ(later[0]["timeUnit"], "HOUR");
  at(kAnchor.addDays(2), 11, 50);
  const Json login = as(kCash, kIpoBaseInfoLoginPath, Json{{"stockCode", "01519"}, {"accountNo", kCash}}, false).output();
  ASSERT_EQ(login.size(), 1u);
  EXPECT_FALSE(str(login[0]["orderNumber"]).isEmpty());
  EXPECT_EQ(post(QString::fromLatin1(kIpoBaseInfoPath), R"({"stockCode":"02476"})", {}).output()[0]["time"], 10);
  EXPECT_TRUE(post(QString::fromLatin1(kIpoBaseInfoPath), R"({"stockCode":"00700"})", {}).output().empty());

  // The price ranges, and the names and lots on the market-data service.
  const Json ranges =
      post(QString::fromLatin1(kIpoDetailsPath), R"({"codes":["02476.hk","09860.hk","00700.hk"]})", {{}, false, {}, Service::api})
          .output();
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0], (Json{{"symbol", "02476.hk"}, {"issuePriceF", 3.1}, {"issuePriceC", 3.5}, {"admissionFee", 3535.3}}));
  EXPECT_EQ(ranges[1]["issuePriceF"], 18.6);
  EXPECT_EQ(ranges[1]["issuePriceC"], 18.6);
  const Answer infos = post(QStringLiteral("/v4/stock/basic/info"), R"({"symbols":["02476.hk","09860.hk","01519.hk"]})",
                            {{}, false, {}, Service::quoteHk});
  ASSERT_TRUE(infos.json) << infos.body.toStdString();
  const Json& body = (*infos.json)["body"];
  ASSERT_EQ(body.size(), 3u);
  EXPECT_EQ(body[0]["name"], "祥云科技");
  EXPECT_EQ(body[0]["lotSize"], 1000);
  EXPECT_EQ(body[1]["name"], "明川医疗-B");
  EXPECT_EQ(body[1]["lotSize"], 500);
  EXPECT_EQ(body[2]["name"], "途安物流");
}

TEST_F(IpoRoutesTest, AnApplicationNeedsTheAccountsSessionAndSignatureAndIsRecorded) {
  const QByteArray body = json::toBytes(cashBody(QString::fromLatin1(kCash)));
  const QString path = QString::fromLatin1(kIpoNewOrderPath);
  EXPECT_EQ(post(path, body, {}).code(), "50000");
  EXPECT_EQ(post(path, body, {QStringLiteral("ts-80000002")}).code(), "50000");
  EXPECT_EQ(post(path, body, {QStringLiteral("ts-80000001"), false}).code(), "401");
  EXPECT_EQ(post(path, body, {QStringLiteral("ts-80000001"), true, sim->secrets().userSigningKey}).code(), "401");
  EXPECT_EQ(records(kCash).size(), 6u) << "nothing applied";

  const Answer ok = post(path, body, {QStringLiteral("ts-80000001")});
  ASSERT_EQ(ok.code(), "0") << ok.body.toStdString();
  EXPECT_EQ(ok.output(), (Json{{"result", "Y"}}));
  EXPECT_EQ(routes->orderPosts(path), 5);
  EXPECT_EQ(routes->orderPosts().constLast().body, body);

  const Json rows = records(kCash);
  ASSERT_EQ(rows.size(), 7u);
  const Json& mine = rows[0];
  EXPECT_EQ(keysOf(mine), QStringList({"appDateTime", "appFinancialType", "applicationFee", "applicationType",
                                       "appliedQuantity", "currency", "financeAmount", "financePercent", "orderNumber",
                                       "payableAmount", "quantityAllotted", "remark", "status", "stockCode",
                                       "enableCancel"}));
  EXPECT_EQ(mine["status"], "Pending");
  EXPECT_EQ(mine["enableCancel"], "1");
  EXPECT_EQ(mine["applicationType"], "CASH");
  EXPECT_EQ(mine["payableAmount"], 3535.3);
  EXPECT_EQ(mine["appDateTime"], "20261221100000");
  // The principal and the fee are held.
  EXPECT_EQ(detail(kCash)["availableBalance"].get<double>(), 50'000.0 - 3535.30 - 50.0);
  const Json item = as(kCash, kIpoListPath, Json{{"accountNo", kCash}}, false).output()[0];
  EXPECT_EQ(item["isEffect"], "0");
  EXPECT_EQ(item["orderNumber"], mine["orderNumber"]);
}

TEST_F(IpoRoutesTest, ApplicationsTheBrokerCannotTakeOrRefusesChangeNothing) {
  const QString no = QString::fromLatin1(kCash);
  Json outOfOrder = Json::object();
  outOfOrder["stockCode"] = "02476";
  const Json plain = cashBody(no);
  for (auto it = plain.begin(); it != plain.end(); ++it) {
    if (it.key() != "stockCode") outOfOrder[it.key()] = it.value();
  }
  Json extra = cashBody(no);
  extra["price"] = 3.5;
  Json realQuantity = cashBody(no);
  realQuantity["applyQuantity"] = 1000.0;
  Json badType = cashBody(no);
  badType["applicationType"] = "3";
  Json mixed = marginBody(no, 1000, 3150.0);
  mixed["finType"] = "C";
  Json numberCode = cashBody(no);
  numberCode["stockCode"] = 2476;
  Json noQuantity = cashBody(no);
  noQuantity.erase("applyQuantity");
  Json noRatio = cashBody(no, 500, "09860");
  noRatio.erase("financeRatio");
  struct Case {
    const char* what;
    Json body;
    const char* code;  // the envelope's; "0" with a refusal in the answer
    const char* english;
  };
  const Case cases[] = {
      {"keys out of order", outOfOrder, "40000", nullptr},
      {"a key too many", extra, "40000", nullptr},
      {"a real quantity", realQuantity, "40000", nullptr},
      {"an unknown way", badType, "40000", nullptr},
      {"margin paid as cash", mixed, "40000", nullptr},
      {"a code as a number", numberCode, "40000", nullptr},
      {"no quantity", noQuantity, "40000", nullptr},
      {"another fee", cashBody(no, 1000, "02476", 30.0), "40000", nullptr},
      {"another financed amount", marginBody(no, 1000, 3000.0), "40000", nullptr},
      {"a quantity off the table", cashBody(no, 1500), "0", "The quantity is not allowed for this IPO"},
      {"the row the pool does not take", cashBody(no, 35'000), "0", "The quantity is not allowed for this IPO"},
      {"margin where none is offered", Json{{"accountNo", kCash}, {"applicationFee", 100.0}, {"applicationType", "1"},
                                            {"applyQuantity", 500}, {"finType", "P"}, {"financeAmount", 8370.0},
                                            {"financeRatio", 90.0}, {"stockCode", "09860"}},
       "0", "Margin subscription is not offered for this IPO"},
      {"a closed offer", cashBody(no, 500, "01519"), "0", "The subscription period has ended"},
      {"beyond the purchasing power", cashBody(no, 15'000), "0", "Insufficient purchasing power"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Answer a = as(kCash, kIpoNewOrderPath, c.body);
    EXPECT_EQ(a.code(), c.code) << a.body.toStdString();
    if (c.english) {
      EXPECT_EQ(a.output()["errorMessageEN"], c.english);
    }
  }
  EXPECT_EQ(records(kCash).size(), 6u);
  EXPECT_EQ(routes->orderPosts(QString::fromLatin1(kIpoNewOrderPath)), int(std::size(cases)));
  // The refusal carries all three texts.
  EXPECT_EQ(as(kCash, kIpoNewOrderPath, cashBody(no, 15'000)).output(),
            (Json{{"errorMessageCN", "购买力不足"}, {"errorMessageEN", "Insufficient purchasing power"},
                  {"errorMessageTW", "購買力不足"}, {"result", "N"}}));

  // A cash application without a ratio (the offer has none) goes in; a second
  // one for the same offer does not.
  EXPECT_EQ(as(kCash, kIpoNewOrderPath, noRatio).output()["result"], "Y");
  const Answer twice = as(kCash, kIpoNewOrderPath, noRatio);
  EXPECT_EQ(twice.output()["result"], "N");
  EXPECT_EQ(twice.output()["errorMessageEN"], "This account has already applied for this IPO");
  EXPECT_EQ(records(kCash).size(), 7u);
}

TEST_F(IpoRoutesTest, ScriptsAnswerAsTheOrderRoutesDo) {
  struct Case {
    const char* what;
    OrderScript script;
    bool changes;  // the book takes it
  };
  const Case cases[] = {
      {"refused with a broker code", OrderScript::refuse(QStringLiteral("30010"), QStringLiteral("系统繁忙")), false},
      {"late", OrderScript::acceptAfter(1200), true},
      {"dropped", OrderScript::acceptThenDrop(), true},
      {"502", OrderScript::acceptThenStatus(502), true},
      {"504", OrderScript::acceptThenStatus(504), true},
      {"null", OrderScript::acceptWithNull(), true},
      {"unreadable", OrderScript::acceptThenUnreadable(), true},
  };
  const auto check = [](const Case& c, const Answer& a) {
    switch (c.script.kind) {
      case OrderScript::Kind::refuse: EXPECT_EQ(a.code(), "30010"); break;
      case OrderScript::Kind::accept:
        EXPECT_GE(a.elapsedMs, 1200);
        EXPECT_EQ(a.output(), (Json{{"result", "Y"}}));
        break;
      case OrderScript::Kind::drop: EXPECT_NE(a.error, QNetworkReply::NoError); break;
      case OrderScript::Kind::cut: break;
      case OrderScript::Kind::gateway: EXPECT_EQ(a.status, c.script.status); break;
      case OrderScript::Kind::nullResult:
        EXPECT_EQ(a.code(), "0");
        EXPECT_TRUE((*a.json)["result"].is_null());
        break;
      case OrderScript::Kind::unreadable:
        EXPECT_EQ(a.status, 200);
        EXPECT_FALSE(a.json.has_value());
        break;
    }
  };
  const QString no = QString::fromLatin1(kMargin);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trade.script(QString::fromLatin1(kIpoNewOrderPath), c.script);
    check(c, as(kMargin, kIpoNewOrderPath, marginBody(no, 2000, 6300.0)));
    const Json rows = records(kMargin);
    ASSERT_EQ(rows.size(), c.changes ? 1u : 0u);
    if (!c.changes) continue;
    EXPECT_EQ(rows[0]["status"], "Pending");
    // The same script on the cancellation.
    trade.script(QString::fromLatin1(kIpoCancelOrderPath), c.script);
    check(c, as(kMargin, kIpoCancelOrderPath, cancelBody(kMargin, rows[0])));
    EXPECT_EQ(records(kMargin)[0]["status"], "Cancelled");
    // Cancelled applications leave the way open for the next case.
    book = nullptr;
    book = std::make_unique<IpoBook>(trade, kAnchor);
    book->setIpoCredit(no, 0.0);
    routes = nullptr;
    routes = std::make_unique<IpoRoutes>(*sim, *users, trade, *book);
  }
  // A refused cancellation changes nothing.
  ASSERT_EQ(as(kMargin, kIpoNewOrderPath, marginBody(no, 2000, 6300.0)).output()["result"], "Y");
  trade.script(QString::fromLatin1(kIpoCancelOrderPath), OrderScript::refuse(QStringLiteral("30010"), QStringLiteral("系统繁忙")));
  EXPECT_EQ(as(kMargin, kIpoCancelOrderPath, cancelBody(kMargin, records(kMargin)[0])).code(), "30010");
  EXPECT_EQ(records(kMargin)[0]["status"], "Pending");
}

TEST_F(IpoRoutesTest, StatusesMoveOnTheClockToAnAllotmentDrawnFromTheSeed) {
  ASSERT_EQ(as(kMargin, kIpoNewOrderPath, marginBody(QString::fromLatin1(kMargin), 10'000, 31'500.0)).output()["result"], "Y");
  at(kAnchor, 11);
  ASSERT_EQ(as(kMargin, kIpoNewOrderPath, cashBody(QString::fromLatin1(kMargin), 500, "09860")).output()["result"], "Y");
  Json rows = records(kMargin);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["stockCode"], "09860") << "newest first";
  EXPECT_EQ(rows[1]["appFinancialType"], "P");
  EXPECT_EQ(rows[1]["applicationType"], "MARGIN");
  EXPECT_EQ(rows[1]["financePercent"], 90.0);
  const Json margin = rows[1];

  // The margin deadline: that application is with the exchange, the cash one still cancellable.
  at(kAnchor.addDays(1), 12);
  rows = records(kMargin);
  EXPECT_EQ(rows[1]["status"], "Opening");
  EXPECT_EQ(rows[1]["enableCancel"], "0");
  EXPECT_EQ(rows[0]["status"], "Pending");
  const Answer late = as(kMargin, kIpoCancelOrderPath, cancelBody(kMargin, margin));
  EXPECT_EQ(late.output()["errorMessageEN"], "The application can no longer be cancelled");
  EXPECT_EQ(as(kMargin, kIpoNewOrderPath, marginBody(QString::fromLatin1(kMargin), 1000, 3150.0)).output()["errorMessageEN"],
            "The subscription period has ended");

  // Allotment: each application allotted or not, the held cash settled.
  at(kAnchor.addDays(9), 9);
  rows = records(kMargin);
  for (const Json& row : rows) {
    SCOPED_TRACE(row["stockCode"].get<std::string>());
    const QString status = str(row["status"]);
    ASSERT_TRUE(status == u"Allotted" || status == u"UnAllotted") << status.toStdString();
    EXPECT_EQ(row["quantityAllotted"].get<qint64>() > 0, status == u"Allotted");
    EXPECT_EQ(row["enableCancel"], "0");
  }
  const Json d = as(kMargin, kIpoOrderDetailPath,
                    Json{{"accountNo", kMargin}, {"orderNumber", margin["orderNumber"]}, {"stockCode", "02476"}}, false)
                     .output();
  EXPECT_EQ(keysOf(d), QStringList({"appDateTime", "appFinancialType", "applicationFee", "applicationType",
                                    "appliedQuantity", "currency", "errorMessageCN", "errorMessageEN", "errorMessageTW",
                                    "financeAmount", "financeInterestFee", "financePercent", "financingDuration",
                                    "orderNumber", "payableAmount", "quantityAllotted", "refundAmount", "remark",
                                    "status", "stockCode", "enableCancel"}));
  // 7 days at 3.80 % on 31,500.00.
  EXPECT_EQ(d["financeInterestFee"], 22.96);
  EXPECT_EQ(d["financingDuration"], 7.0);
  const double cost = std::round(d["quantityAllotted"].get<double>() * 3.30 * 101.0085) / 100.0;
  EXPECT_NEAR(d["refundAmount"].get<double>(), d["payableAmount"].get<double>() - cost, 1e-6);
  // Nothing is held any more; the allotted shares, fees and interest are paid.
  const Json after = detail(kMargin);
  EXPECT_EQ(after["availableBalance"], after["ledgerBalance"]);
  double paid = 0;
  for (const Json& row : rows) {
    const Json one = as(kMargin, kIpoOrderDetailPath,
                        Json{{"accountNo", kMargin}, {"orderNumber", row["orderNumber"]}, {"stockCode", row["stockCode"]}}, false)
                         .output();
    paid += one["payableAmount"].get<double>() - one["refundAmount"].get<double>() + one["applicationFee"].get<double>() +
            one["financeInterestFee"].get<double>();
  }
  EXPECT_NEAR(after["ledgerBalance"].get<double>(), 200'000.0 - paid, 1e-6);

  // An unknown order has no detail.
  EXPECT_TRUE(as(kMargin, kIpoOrderDetailPath, Json{{"accountNo", kMargin}, {"orderNumber", "x"}, {"stockCode", "02476"}}, false)
                  .output()
                  .is_null());
}

TEST_F(IpoRoutesTest, ACancellationBeforeTheDeadlineReleasesTheCash) {
  ASSERT_EQ(as(kCash, kIpoNewOrderPath, cashBody(QString::fromLatin1(kCash), 5000)).output()["result"], "Y");
  const Json record = records(kCash)[0];
  EXPECT_EQ(detail(kCash)["availableBalance"].get<double>(), 50'000.0 - 17'676.49 - 50.0);

  Json outOfOrder = cancelBody(kCash, record);
  outOfOrder.erase("actionFlag");
  outOfOrder["actionFlag"] = "D";
  Json wrongWay = cancelBody(kCash, record);
  wrongWay["applicationType"] = "1";
  Json marginFlag = cancelBody(kCash, record);
  marginFlag["finType"] = "P";
  EXPECT_EQ(as(kCash, kIpoCancelOrderPath, outOfOrder).code(), "40000");
  EXPECT_EQ(as(kCash, kIpoCancelOrderPath, wrongWay).code(), "40000");
  EXPECT_EQ(as(kCash, kIpoCancelOrderPath, marginFlag).code(), "40000");
  // Not the other account's to cancel, nor with its own session.
  Json theirs = cancelBody(kMargin, record);
  EXPECT_EQ(as(kMargin, kIpoCancelOrderPath, theirs).output()["errorMessageEN"], "The application was not found");
  EXPECT_EQ(as(kMargin, kIpoCancelOrderPath, cancelBody(kCash, record)).code(), "50000");
  EXPECT_EQ(as(kCash, kIpoCancelOrderPath, cancelBody(kCash, record), false).code(), "401");
  EXPECT_EQ(records(kCash)[0]["status"], "Pending");

  const Answer ok = as(kCash, kIpoCancelOrderPath, cancelBody(kCash, record));
  EXPECT_EQ(ok.output(), (Json{{"result", "Y"}}));
  EXPECT_EQ(records(kCash)[0]["status"], "Cancelled");
  EXPECT_EQ(records(kCash)[0]["enableCancel"], "0");
  EXPECT_EQ(detail(kCash)["availableBalance"].get<double>(), 50'000.0);
  const Json item = as(kCash, kIpoListPath, Json{{"accountNo", kCash}}, false).output()[0];
  EXPECT_EQ(item["isEffect"], "1");
  EXPECT_EQ(item["orderNumber"], "");
  EXPECT_EQ(as(kCash, kIpoCancelOrderPath, cancelBody(kCash, record)).output()["errorMessageEN"],
            "The application has already been cancelled");
  EXPECT_EQ(routes->orderPosts(QString::fromLatin1(kIpoCancelOrderPath)), 8);
  // And a new one may go in.
  EXPECT_EQ(as(kCash, kIpoNewOrderPath, cashBody(QString::fromLatin1(kCash))).output()["result"], "Y");
}

TEST_F(IpoRoutesTest, TheSeededRecordsKeepTheBrokersSpellings) {
  const Json rows = records(kCash);
  ASSERT_EQ(rows.size(), 6u);
  QStringList statuses;
  for (const Json& row : rows) {
    statuses << str(row["status"]);
    EXPECT_EQ(str(row["appDateTime"]).size(), 14);
  }
  // The closed offer's application is with the exchange until its allotment.
  EXPECT_EQ(statuses, QStringList({"Opening", "Allotted", "Cancelled", "UnAllotted", "REJECT", "reject"}));
  EXPECT_EQ(rows[0]["stockCode"], "01519");
  at(kAnchor.addDays(3), 9);
  const QString allotted = str(records(kCash)[0]["status"]);
  EXPECT_TRUE(allotted == u"Allotted" || allotted == u"UnAllotted") << allotted.toStdString();
  // The refused ones say why in the detail.
  const Json refused = as(kCash, kIpoOrderDetailPath,
                          Json{{"accountNo", kCash}, {"orderNumber", rows[4]["orderNumber"]}, {"stockCode", "02590"}}, false)
                           .output();
  EXPECT_EQ(refused["status"], "REJECT");
  EXPECT_FALSE(str(refused["errorMessageEN"]).isEmpty());
}

TEST_F(IpoRoutesTest, TheIpoDataServiceDescribesTheSameOffers) {
  const auto data = [this](const char* path, const Json& body) {
    const Answer a = post(QStringLiteral("/api") + QString::fromLatin1(path), json::toBytes(body), {{}, false, {}, Service::quoteIpo});
    EXPECT_TRUE(a.json && (*a.json)["code"] == "200") << path << " " << a.body.toStdString();
    return a.json ? (*a.json)["body"] : Json();
  };
  // Closed and not listed yet: the book's offer that closed yesterday, its
  // results still to come, and three more the service describes.
  Json listed = data("/makeNew/getToBeListedList", Json::object());
  ASSERT_EQ(listed.size(), 4u);
  EXPECT_EQ(keysOf(listed[0]), QStringList({"stockName", "symbol", "subMultiple", "issuePrice", "oneLotAmount",
                                            "expectMarketVal", "listedDate", "listedCountdown", "pubResultDate",
                                            "pubResultStatus", "industryName", "industryCode", "cornerstoneInvestor",
                                            "sponsor", "underwriter", "oneLotSuccRate"}));
  EXPECT_EQ(listed[0]["symbol"], "01519.hk");
  EXPECT_EQ(listed[0]["issuePrice"], 5.88);
  EXPECT_EQ(listed[0]["oneLotAmount"], "3131.26");
  EXPECT_EQ(listed[0]["pubResultStatus"], 0);
  EXPECT_TRUE(listed[0]["oneLotSuccRate"].is_null());
  EXPECT_EQ(listed[1]["symbol"], "02590.hk");
  EXPECT_EQ(listed[1]["subMultiple"], 1234.5);
  EXPECT_EQ(listed[1]["oneLotSuccRate"], 1234);
  EXPECT_EQ(listed[2]["symbol"], "02595.hk");
  EXPECT_FALSE(listed[2].contains("oneLotSuccRate"));
  EXPECT_EQ(listed[3]["symbol"], "06681.hk");
  EXPECT_EQ(listed[3]["pubResultDate"], "");
  at(kAnchor.addDays(3), 19);
  // Three days on: the book's three offers, 06681 and 06693 (closed since).
  listed = data("/makeNew/getToBeListedList", Json::object());
  ASSERT_EQ(listed.size(), 5u);
  EXPECT_EQ(listed[2]["symbol"], "01519.hk");
  EXPECT_EQ(listed[4]["symbol"], "06693.hk");
  EXPECT_EQ(listed[2]["pubResultStatus"], 1);
  EXPECT_EQ(listed[2]["oneLotSuccRate"], 2480);

  // Listing applications, paged and by status: 27 through the hearing, 45 in process.
  const Json through = data("/makeNew/getTableDataByStatus", Json{{"pageNum", 2}, {"pageSize", 20}, {"status", "1"}});
  EXPECT_EQ(through["total"], 27);
  EXPECT_EQ(through["list"].size(), 7u);
  EXPECT_EQ(through["hasNextPage"], false);
  for (const Json& row : through["list"]) EXPECT_EQ(row["status"], "1");
  const Json processing = data("/makeNew/getTableDataByStatus", Json{{"pageNum", 1}, {"pageSize", 20}, {"status", "0"}});
  EXPECT_EQ(processing["total"], 45);
  EXPECT_EQ(processing["hasNextPage"], true);
  const Json last = data("/makeNew/getTableDataByStatus", Json{{"pageNum", 4}, {"pageSize", 20}, {"status", ""}});
  EXPECT_EQ(last["total"], 72);
  EXPECT_EQ(last["list"].size(), 12u);
  EXPECT_EQ(keysOf(last["list"][0]), QStringList({"companyName", "status", "applyDate", "boardName"}));
  QSet<QString> names;
  for (int page = 1; page <= 4; ++page) {
    const Json rows = data("/makeNew/getTableDataByStatus", Json{{"pageNum", page}, {"pageSize", 20}, {"status", ""}});
    for (const Json& row : rows["list"]) names.insert(str(row["companyName"]));
  }
  EXPECT_EQ(names.size(), 72);

  at(kAnchor, 10);
  const Json details = data("/offeringDetails/getOfferingDetails", Json{{"code", "02476.hk"}, {"name", "祥云科技"}});
  EXPECT_EQ(keysOf(details),
            QStringList({"financingOverviewA", "financingOverviewB", "newCalendar", "publishedData", "stockBaseInfo"}));
  EXPECT_EQ(details["publishedData"]["issuePriceF"], 3.1);
  EXPECT_EQ(details["publishedData"]["issuePriceC"], 3.5);
  EXPECT_EQ(details["publishedData"]["oneLotShare"], 1000);
  EXPECT_EQ(details["publishedData"]["admissionFee"], 3535.3);
  EXPECT_EQ(details["publishedData"]["expectMarketVal"], "(约)21.00亿");
  EXPECT_EQ(details["newCalendar"]["subEndDate"], "2026-12-23T12:00:00");
  EXPECT_FALSE(details["financingOverviewA"].contains("subMultiple")) << "not known before the results";
  EXPECT_EQ(details["financingOverviewB"]["subMultiple"], 0.0);
  EXPECT_EQ(details["financingOverviewA"].size(), 14u);
  EXPECT_EQ(details["financingOverviewB"].size(), 15u);

  const Json profile = data("/offeringDetails/v1/getCompanyProfile", Json{{"code", "02476.hk"}, {"name", ""}});
  EXPECT_EQ(profile["boardName"], "主板");
  EXPECT_EQ(profile["sponsor"].size(), 1u);
  EXPECT_EQ(profile["sponsor"][0]["nearlyYearNum"], 11);
  ASSERT_EQ(profile["underwriter"].size(), 2u);
  EXPECT_EQ(profile["underwriter"][0]["nearlyYearNum"], 15);
  EXPECT_FALSE(profile["underwriter"][1].contains("nearlyYearNum"));
  ASSERT_EQ(profile["cornerstoneInvestor"].size(), 2u);
  EXPECT_EQ(profile["cornerstoneInvestor"][0]["proportion"], 8.0);
  EXPECT_EQ(str(profile["cornerstoneInvestor"][0]["restrictedEndDate"]).size(), 8);
  EXPECT_TRUE(data("/offeringDetails/v1/getCompanyProfile", Json{{"code", "00700.hk"}, {"name", ""}}).empty());
  // The described stocks: one without any underwriter, the security quoted as to be listed.
  EXPECT_TRUE(data("/offeringDetails/v1/getCompanyProfile", Json{{"code", "06681.hk"}, {"name", ""}})["underwriter"].empty());
  const Json listing = data("/offeringDetails/getOfferingDetails", Json{{"code", "06693.hk"}, {"name", "赤峰黄金"}});
  EXPECT_EQ(listing.size(), 5u);
  EXPECT_EQ(listing["stockBaseInfo"]["symbol"], "06693.hk");

  // The prospectus is a small PDF of its own on the web service.
  const QUrl notice(str(data("/noticeDownload/getNoticePath", Json{{"code", "02476.hk"}, {"name", ""}})["downloadPath"]));
  EXPECT_EQ(notice.scheme(), QStringLiteral("https"));
  ASSERT_EQ(notice.port(), sim->port(Service::web));
  EXPECT_EQ(notice.path(), QStringLiteral("/static/ipo/02476_prospectus.pdf"));
  const Answer page = post(notice.path(), {}, {{}, false, {}, Service::web});
  EXPECT_EQ(page.status, 200);
  EXPECT_TRUE(page.body.startsWith("%PDF-"));
  EXPECT_TRUE(page.body.contains("XIANGYUN TECH"));

  // The stock listing tomorrow is in today's grey list.
  const Answer grey = post(QLatin1String(kGreyMarketListPath), "{}", {{}, false, {}, Service::api});
  ASSERT_TRUE(grey.json) << grey.body.toStdString();
  EXPECT_EQ((*grey.json)["result"]["output"], (Json::array({Json{{"stockCode", "02590.HK"}, {"stockName", "极智嘉-W"}}})));

  // Without the token the service refuses.
  const Answer bare = post(QStringLiteral("/api/makeNew/getToBeListedList"), "{}", {{}, false, {}, Service::quoteIpo, false});
  ASSERT_TRUE(bare.json);
  EXPECT_EQ((*bare.json)["code"], "401");
}

// Allotted shares become a holding at the offer price from the listing
// day's open, once; an unallotted application leaves none. The trade book
// settles the IPO book whenever its assets are read.
TEST_F(IpoRoutesTest, AllottedSharesAreHeldFromTheListingDay) {
  const IpoOffer* o = book->offer(QStringLiteral("02476"));
  ASSERT_NE(o, nullptr);
  const QStringList accounts{QString::fromLatin1(kCash), QString::fromLatin1(kOther)};
  for (const QString& a : accounts) {
    trade.setCash(a, QStringLiteral("HKD"), 500'000.0);
    ASSERT_NE(book->submit(a, cashBody(a, 20'000), hkAt(kAnchor, 10)).kind, IpoBook::Outcome::Kind::invalid);
  }
  const auto held = [&](const QString& a) {
    (void)trade.secAssets(a, QStringLiteral("HKD"));
    return trade.account(a).positions.value(QStringLiteral("02476.HK")).qty;
  };
  // Allotted, not yet listed: nothing held.
  at(o->allotDate, 12);
  for (const QString& a : accounts) EXPECT_EQ(held(a), 0.0) << a.toStdString();
  at(o->tradeDate, 9, 0);
  for (const QString& a : accounts) EXPECT_EQ(held(a), 0.0) << a.toStdString();
  at(o->tradeDate, 9, 31);
  int allotted = 0;
  for (const QString& a : accounts) {
    const IpoApplication* app = book->liveApplication(a, QStringLiteral("02476"));
    ASSERT_NE(app, nullptr);
    const double shares = held(a);
    if (app->status == u"Allotted") {
      ++allotted;
      EXPECT_EQ(shares, double(app->allottedShares)) << a.toStdString();
      const TradeBook::Holding h = trade.account(a).positions.value(QStringLiteral("02476.HK"));
      EXPECT_DOUBLE_EQ(h.avgPrice, 3.30);
      EXPECT_EQ(h.stockName, QStringLiteral("祥云科技"));
    } else {
      EXPECT_EQ(shares, 0.0) << a.toStdString();
    }
    // Read again: held once.
    EXPECT_EQ(held(a), shares);
  }
  EXPECT_GT(allotted, 0) << "the seed allots none of the applications";
}

// The IPO data service's handlers read the book: a late request after the
// routes and the book are gone gets a 404, not the freed book.
TEST_F(IpoRoutesTest, TheIpoDataServiceGoesWithItsBook) {
  const QString path = QStringLiteral("/api/offeringDetails/getOfferingDetails");
  const QByteArray body = json::toBytes(Json{{"code", "02476.hk"}, {"name", "祥云科技"}});
  EXPECT_EQ(post(path, body, {{}, false, {}, Service::quoteIpo}).status, 200);
  routes.reset();
  book.reset();
  EXPECT_EQ(post(path, body, {{}, false, {}, Service::quoteIpo}).status, 404);
  EXPECT_EQ(post(QStringLiteral("/api/makeNew/getToBeListedList"), "{}", {{}, false, {}, Service::quoteIpo}).status, 404);
}


// The centre's scripts fail or hold one hit each and then answer as before;
// the remote configuration carries the two banners over pictures of the web service.
TEST_F(IpoRoutesTest, TheCentresScriptsAndBanners) {
  const Send hkQuote{{}, false, {}, Service::quoteHk};
  const auto rank = [&](int page) {
    return post(QStringLiteral("/v3/rank/ipo"), json::toBytes(Json{{"pageNum", page}, {"pageSize", 20}, {"sortField", ""}, {"sortType", 0}}),
                hkQuote);
  };
  failIpoRankPage(*sim, 3);
  EXPECT_EQ(rank(2).code(), "200");
  EXPECT_EQ(rank(3).code(), "500");
  const Answer again = rank(3);
  ASSERT_EQ(again.code(), "200");
  EXPECT_EQ((*again.json)["body"]["pageNum"], 3);

  const auto table = [&](const char* status, int page) {
    return post(QStringLiteral("/api/makeNew/getTableDataByStatus"),
                json::toBytes(Json{{"pageNum", page}, {"pageSize", 20}, {"status", status}}), {{}, false, {}, Service::quoteIpo});
  };
  failIpoTablePage(*sim, QStringLiteral("0"), 2);
  EXPECT_EQ(table("1", 2).code(), "200");
  EXPECT_EQ(table("0", 2).code(), "500");
  EXPECT_EQ(table("0", 2).code(), "200");

  delayIpoList(*sim, 700);
  emptyIpoList(*sim);
  const Answer late = post(QString::fromLatin1(kIpoListPath), "{}", {});
  EXPECT_GE(late.elapsedMs, 650);
  EXPECT_FALSE(late.output().empty());
  const Answer empty = post(QString::fromLatin1(kIpoListPath), "{}", {});
  EXPECT_LT(empty.elapsedMs, 650);
  EXPECT_TRUE(empty.output().is_array() && empty.output().empty());
  EXPECT_FALSE(post(QString::fromLatin1(kIpoListPath), "{}", {}).output().empty());

  const Answer config = post(QLatin1String(kAppConfigPath), json::toBytes(Json{{"type", ""}, {"code", ""}}), {{}, false, {}, Service::api});
  ASSERT_TRUE(config.json) << config.body.toStdString();
  const Json banners = (*config.json)["result"]["configs"]["ipoCenterTopBannaer"];
  ASSERT_EQ(banners.size(), 2u);
  for (const Json& banner : banners) {
    EXPECT_EQ(banner["title"], "新股认购指南");
    EXPECT_EQ(QUrl(str(banner["route"])).scheme(), QStringLiteral("https"));
    for (const char* key : {"img", "imgDark"}) {
      const QUrl picture(str(banner[key]));
      EXPECT_EQ(picture.scheme(), QStringLiteral("https"));
      ASSERT_EQ(picture.port(), sim->port(Service::web));
      const Answer got = post(picture.path(), {}, {{}, false, {}, Service::web});
      const QImage image = QImage::fromData(got.body, "PNG");
      EXPECT_EQ(image.size(), QSize(1200, 600)) << key;
    }
  }
  EXPECT_NE(str(banners[0]["img"]), str(banners[0]["imgDark"]));
}

}  // namespace
}  // namespace qorvi::sim
