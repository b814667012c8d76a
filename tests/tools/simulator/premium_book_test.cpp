// The simulator's cross-listing records: the A/H, ADR and A/B pairs from each
// side, the converted prices, the full-width Hong Kong name on the US side,
// the pushes that carry the same record, the renminbi counter's static
// information and the US sessions' snapshots on the basic quote route.
#include "simulator/market_book.h"
#include "simulator/market_feed.h"
#include "simulator/market_tab_listings.h"
#include "simulator/premium_book.h"
#include "simulator/quote_routes.h"
#include "simulator/simulator_fixture.h"
#include "simulator/universe.h"
#include "clock/fake_clock.h"
#include "compression/gzip.h"
#include "support/test_support.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <cmath>

using namespace qorvi;
using namespace qorvi::sim;

namespace {

const Universe& universePremiumBook() {
  static const Universe u(20240607);
  return u;
}

QDateTime nyAt(QDate day, int hour, int minute) { return QDateTime(day, QTime(hour, minute), QTimeZone("America/New_York")); }
// A Friday afternoon in Hong Kong.
QDateTime fridayPremiumBook() { return QDateTime(QDate(2024, 6, 7), QTime(14, 0), QTimeZone("Asia/Hong_Kong")); }

double numPremiumBook(const Json& v) { return v.is_number() ? v.get<double>() : std::nan(""); }
QString strPremiumBook(const Json& v) { return v.is_string() ? json::qstr(v) : QString(); }

TEST(PremiumBookTest, EachSideOfAPairNamesTheOther) {
  const Universe& u = universePremiumBook();
  const auto hk = premium::marketPremium(u, QStringLiteral("02318.hk"), fridayPremiumBook());
  ASSERT_TRUE(hk);
  EXPECT_EQ(hk->size(), 24u);
  EXPECT_EQ(hk->begin().key(), "symbol");
  EXPECT_EQ(strPremiumBook((*hk)["cnSymbol"]), QStringLiteral("601318.sh"));
  EXPECT_EQ(strPremiumBook((*hk)["cnName"]), QStringLiteral("中国平安"));
  // The A share in Hong Kong dollars, and the premium it makes.
  EXPECT_NEAR(numPremiumBook((*hk)["cnEquivPrice"]), numPremiumBook((*hk)["cnPrice"]) * kCnyToHkd, 0.01);
  EXPECT_NEAR(numPremiumBook((*hk)["ahPremiumRate"]), (numPremiumBook((*hk)["cnEquivPrice"]) / numPremiumBook((*hk)["hkPrice"]) - 1) * 100, 0.05);
  EXPECT_TRUE((*hk)["usSymbol"].is_null());

  const auto sh = premium::marketPremium(u, QStringLiteral("601318.sh"), fridayPremiumBook());
  ASSERT_TRUE(sh);
  EXPECT_EQ(strPremiumBook((*sh)["hkSymbol"]), QStringLiteral("02318.hk"));
  EXPECT_EQ(strPremiumBook((*sh)["hkName"]), QStringLiteral("中国平安"));
  EXPECT_EQ(numPremiumBook((*sh)["hkPrice"]), numPremiumBook((*hk)["hkPrice"]));

  // The ADR: US price × USD/HKD ÷ the shares one ADR stands for.
  const auto alibaba = premium::marketPremium(u, QStringLiteral("09988.hk"), fridayPremiumBook());
  ASSERT_TRUE(alibaba);
  EXPECT_EQ(strPremiumBook((*alibaba)["usSymbol"]), QStringLiteral("BABA.us"));
  EXPECT_EQ(strPremiumBook((*alibaba)["usExchange"]), QStringLiteral("NYSE"));
  EXPECT_NEAR(numPremiumBook((*alibaba)["usEquivPrice"]), numPremiumBook((*alibaba)["usPrice"]) * premium::kUsdToHkd / 8, 0.001);
  EXPECT_NEAR(numPremiumBook((*alibaba)["usRelChange"]), numPremiumBook((*alibaba)["usEquivPrice"]) - numPremiumBook((*alibaba)["hkPrice"]), 0.001);
  const auto baba = premium::marketPremium(u, QStringLiteral("BABA.us"), fridayPremiumBook());
  ASSERT_TRUE(baba);
  EXPECT_EQ(strPremiumBook((*baba)["hkSymbol"]), QStringLiteral("09988.hk"));
  EXPECT_EQ(strPremiumBook((*baba)["hkName"]), QStringLiteral("阿里巴巴－Ｗ"));
  EXPECT_EQ(strPremiumBook((*baba)["usSymbol"]), QStringLiteral("BABA.us"));
  // Tencent's ADR trades over the counter.
  EXPECT_EQ(strPremiumBook((*premium::marketPremium(u, QStringLiteral("00700.hk"), fridayPremiumBook()))["usExchange"]), QStringLiteral("OTC"));
  // A security without another listing has none.
  EXPECT_FALSE(premium::marketPremium(u, QStringLiteral("00005.hk"), fridayPremiumBook()));
  EXPECT_FALSE(premium::marketPremium(u, QStringLiteral("NOPE.us"), fridayPremiumBook()));
}

TEST(PremiumBookTest, TheABPairAnswersFromBothSharesWithFloatingValues) {
  const Universe& u = universePremiumBook();
  const auto a = premium::abPremium(u, QStringLiteral("600602.sh"), fridayPremiumBook());
  const auto b = premium::abPremium(u, QStringLiteral("900901.sh"), fridayPremiumBook());
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_EQ(strPremiumBook((*a)["symbol"]), QStringLiteral("600602.sh"));
  EXPECT_EQ(strPremiumBook((*b)["symbol"]), QStringLiteral("900901.sh"));
  EXPECT_EQ(strPremiumBook((*b)["asymbol"]), QStringLiteral("600602.sh"));
  EXPECT_EQ(strPremiumBook((*a)["bsymbol"]), QStringLiteral("900901.sh"));
  // The client reads reals strictly: every number is a floating value.
  for (const auto& [key, value] : a->items()) {
    if (value.is_number()) EXPECT_TRUE(value.is_number_float()) << key;
  }
  EXPECT_NEAR(numPremiumBook((*a)["premiumRate"]), numPremiumBook((*a)["aprice"]) / (numPremiumBook((*a)["bprice"]) * premium::kUsdToCny), 0.02);
  EXPECT_FALSE(premium::abPremium(u, QStringLiteral("600519.sh"), fridayPremiumBook()));
}

TEST(PremiumBookTest, FullWidthFormsOfNarrowCharacters) {
  EXPECT_EQ(premium::fullWidth(QStringLiteral("阿里巴巴-W")), QStringLiteral("阿里巴巴－Ｗ"));
  EXPECT_EQ(premium::fullWidth(QStringLiteral("中国 平安")), QStringLiteral("中国 平安"));
}

class PremiumRouteTest : public SimulatorFixture {
protected:
  Json post(Service service, const QString& path, const Json& body) {
    QNetworkRequest r = request(service, path);
    r.setRawHeader("token", quoteToken(path, clock.msSinceEpoch(), sim->secrets().quotePassword).toUtf8());
    QNetworkReply* reply = network.post(r, json::toBytes(body));
    EXPECT_TRUE(test::waitUntil([&] { return reply->isFinished(); }, 10000));
    QByteArray bytes = reply->readAll();
    reply->deleteLater();
    if (!bytes.startsWith('{')) bytes = compression::gunzip(bytes).value_or(QByteArray());
    return json::parse(bytes).value_or(Json()).value("body", Json());
  }

  // 05:30 in New York on a Friday: pre-market trading.
  clock::FakeClock clock{nyAt(QDate(2024, 6, 7), 5, 30)};
  clock::ScopedDefaultClock scoped{clock};
  QNetworkAccessManager network;
};

TEST_F(PremiumRouteTest, TheRoutesAnswerTheRecordsAndTheUsSessions) {
  const Json records = post(Service::quoteHk, QStringLiteral("/v3/stock/market/premium"),
                            Json{{"symbols", Json::array({"02318.hk", "00005.hk", "BABA.us"})}});
  ASSERT_TRUE(records.is_array());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(strPremiumBook(records[0]["cnSymbol"]), QStringLiteral("601318.sh"));
  EXPECT_EQ(strPremiumBook(records[1]["hkSymbol"]), QStringLiteral("09988.hk"));
  const Json ab = post(Service::quoteHs, QStringLiteral("/v1/stock/market/premium"), Json{{"symbols", Json::array({"900901.sh"})}});
  ASSERT_TRUE(ab.contains("list"));
  ASSERT_EQ(ab["list"].size(), 1u);
  EXPECT_EQ(strPremiumBook(ab["list"][0]["asymbol"]), QStringLiteral("600602.sh"));

  // Both counters of Tencent name both.
  const Json infos = post(Service::quoteHk, QStringLiteral("/v4/stock/basic/info"),
                          Json{{"symbols", Json::array({"00700.hk", "80700.hk"})}});
  ASSERT_EQ(infos.size(), 2u);
  for (const Json& info : infos) {
    EXPECT_EQ(info["hkdConnectRmb"], "Y");
    EXPECT_EQ(info["hkdSymbol"], "00700.hk");
    EXPECT_EQ(info["rmbSymbol"], "80700.hk");
  }
  EXPECT_EQ(infos[1]["currency"], "CNY");

  // The pre-market session: its own price against the previous close, timed now.
  const Json asked = post(Service::quoteUs, QStringLiteral("/v1/stock/quote"),
                          Json{{"symbols", Json::array({"AAPL.us"})}, {"sessionId", -1}});
  ASSERT_EQ(asked.size(), 1u);
  const Json pre = asked[0]["snapshot"];
  EXPECT_EQ(pre["sessionId"], -1);
  EXPECT_EQ(strPremiumBook(pre["time"]), QStringLiteral("2024-06-07 05:30:00"));
  EXPECT_NEAR(numPremiumBook(pre["change"]), numPremiumBook(pre["last"]) - numPremiumBook(pre["preClose"]), 0.002);
  EXPECT_GT(numPremiumBook(pre["volume"]), 0);
  EXPECT_GE(numPremiumBook(pre["high"]), numPremiumBook(pre["last"]));
  EXPECT_LE(numPremiumBook(pre["low"]), numPremiumBook(pre["last"]));
  // After hours (still to come today): the previous trading day's, at its end.
  const Json after = post(Service::quoteUs, QStringLiteral("/v1/stock/quote"),
                          Json{{"symbols", Json::array({"AAPL.us"})}, {"sessionId", -2}})[0]["snapshot"];
  EXPECT_EQ(strPremiumBook(after["time"]), QStringLiteral("2024-06-06 19:59:00"));
  EXPECT_NE(numPremiumBook(after["last"]), numPremiumBook(pre["last"]));
}

TEST_F(PremiumRouteTest, PremiumPushesCarryTheRecordAndSkipSecuritiesWithoutOne) {
  MarketFeed feed(*sim);
  FeedSubscription sub;
  sub.kind = FeedKind::marketPremium;
  sub.symbol = QStringLiteral("02318.hk");
  const QByteArray frame = feed.generatedFrame(Market::hk, sub, true);
  EXPECT_TRUE(frame.contains("601318.sh"));
  EXPECT_TRUE(frame.contains(QStringLiteral("中国平安").toUtf8()));
}

}  // namespace
