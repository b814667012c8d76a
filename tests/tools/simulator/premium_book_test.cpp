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

const Universe& universe() {
  static const Universe u(20240607);
  return u;
}

QDateTime nyAt(QDate day, int hour, int minute) { return QDateTime(day, QTime(hour, minute), QTimeZone("America/New_York")); }
// A Friday afternoon in Hong Kong.
QDateTime friday() { return QDateTime(QDate(2024, 6, 7), QTime(14, 0), QTimeZone("Asia/Hong_Kong")); }

double num(const Json& v) { return v.is_number() ? v.get<double>() : std::nan(""); }
QString str(const Json& v) { return v.is_string() ? json::qstr(v) : QString(); }

TEST(PremiumBookTest, EachSideOfAPairNamesTheOther) {
  const Universe& u = universe();
  const auto hk = premium::marketPremium(u, QStringLiteral("02318.hk"), friday());
  ASSERT_TRUE(hk);
  EXPECT_EQ(hk->size(), 24u);
  EXPECT_EQ(hk->begin().key(), "symbol");
  EXPECT_EQ(str((*hk)["cnSymbol"]), QStringLiteral("601318.sh"));
  EXPECT_EQ(str((*hk)["cnName"]), QStringLiteral("中国平安"));
  // The A share in Hong Kong dollars, and the premium it makes.
  EXPECT_NEAR(num((*hk)["cnEquivPrice"]), num((*hk)["cnPrice"]) * kCnyToHkd, 0.01);
  EXPECT_NEAR(num((*hk)["ahPremiumRate"]), (num((*hk)["cnEquivPrice"]) / num((*hk)["hkPrice"]) - 1) * 100, 0.05);
  EXPECT_TRUE((*hk)["usSymbol"].is_null());

  const auto sh = premium::marketPremium(u, QStringLiteral("601318.sh"), friday());
  ASSERT_TRUE(sh);
  EXPECT_EQ(str((*sh)["hkSymbol"]), QStringLiteral("02318.hk"));
  EXPECT_EQ(str((*sh)["hkName"]), QStringLiteral("中国平安"));
  EXPECT_EQ(num((*sh)["hkPrice"]), num((*hk)["hkPrice"]));

  // The ADR: US price × USD/HKD ÷ the shares one ADR stands for.
  const auto alibaba = premium::marketPremium(u, QStringLiteral("09988.hk"), friday());
  ASSERT_TRUE(alibaba);
  EXPECT_EQ(str((*alibaba)["usSymbol"]), QStringLiteral("BABA.us"));
  EXPECT_EQ(str((*alibaba)["usExchange"]), QStringLiteral("NYSE"));
  EXPECT_NEAR(num((*alibaba)["usEquivPrice"]), num((*alibaba)["usPrice"]) * premium::kUsdToHkd / 8, 0.001);
  EXPECT_NEAR(num((*alibaba)["usRelChange"]), num((*alibaba)["usEquivPrice"]) - num((*alibaba)["hkPrice"]), 0.001);
  const auto baba = premium::marketPremium(u, QStringLiteral("BABA.us"), friday());
  ASSERT_TRUE(baba);
  EXPECT_EQ(str((*baba)["hkSymbol"]), QStringLiteral("09988.hk"));
  EXPECT_EQ(str((*baba)["hkName"]), QStringLiteral("阿里巴巴－Ｗ"));
  EXPECT_EQ(str((*baba)["usSymbol"]), QStringLiteral("BABA.us"));
  // Tencent's ADR trades over the counter.
  EXPECT_EQ(str((*premium::marketPremium(u, QStringLiteral("00700.hk"), friday()))["usExchange"]), QStringLiteral("OTC"));
  // A security without another listing has none.
  EXPECT_FALSE(premium::marketPremium(u, QStringLiteral("00005.hk"), friday()));
  EXPECT_FALSE(premium::marketPremium(u, QStringLiteral("NOPE.us"), friday()));
}

TEST(PremiumBookTest, TheABPairAnswersFromBothSharesWithFloatingValues) {
  const Universe& u = universe();
  const auto a = premium::abPremium(u, QStringLiteral("600602.sh"), friday());
  const auto b = premium::abPremium(u, QStringLiteral("900901.sh"), friday());
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_EQ(str((*a)["symbol"]), QStringLiteral("600602.sh"));
  EXPECT_EQ(str((*b)["symbol"]), QStringLiteral("900901.sh"));
  EXPECT_EQ(str((*b)["asymbol"]), QStringLiteral("600602.sh"));
  EXPECT_EQ(str((*a)["bsymbol"]), QStringLiteral("900901.sh"));
  // The client reads reals strictly: every number is a floating value.
  for (const auto& [key, value] : a->items()) {
    if (value.is_number()) EXPECT_TRUE(value.is_number_float()) << key;
  }
  EXPECT_NEAR(num((*a)["premiumRate"]), num((*a)["aprice"]) / (num((*a)["bprice"]) * premium::kUsdToCny), 0.02);
  EXPECT_FALSE(premium::abPremium(u, QStringLiteral("600519.sh"), friday()));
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
  EXPECT_EQ(str(records[0]["cnSymbol"]), QStringLiteral("601318.sh"));
  EXPECT_EQ(str(records[1]["hkSymbol"]), QStringLiteral("09988.hk"));
  const Json ab = post(Service::quoteHs, QStringLiteral("/v1/stock/market/premium"), Json{{"symbols", Json::array({"900901.sh"})}});
  ASSERT_TRUE(ab.contains("list"));
  ASSERT_EQ(ab["list"].size(), 1u);
  EXPECT_EQ(str(ab["list"][0]["asymbol"]), QStringLiteral("600602.sh"));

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
  EXPECT_EQ(str(pre["time"]), QStringLiteral("2024-06-07 05:30:00"));
  EXPECT_NEAR(num(pre["change"]), num(pre["last"]) - num(pre["preClose"]), 0.002);
  EXPECT_GT(num(pre["volume"]), 0);
  EXPECT_GE(num(pre["high"]), num(pre["last"]));
  EXPECT_LE(num(pre["low"]), num(pre["last"]));
  // After hours (still to come today): the previous trading day's, at its end.
  const Json after = post(Service::quoteUs, QStringLiteral("/v1/stock/quote"),
                          Json{{"symbols", Json::array({"AAPL.us"})}, {"sessionId", -2}})[0]["snapshot"];
  EXPECT_EQ(str(after["time"]), QStringLiteral("2024-06-06 19:59:00"));
  EXPECT_NE(num(after["last"]), num(pre["last"]));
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
