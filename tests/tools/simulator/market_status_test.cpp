// The market's trading state by its own clock: the sessions of Hong Kong, the
// mainland and the US in their zones (auctions, lunch, after hours, weekends,
// half days), and the static information answering it on the simulator's
// clock.
#include "simulator/market_book.h"
#include "simulator/market_feed.h"
#include "simulator/profile_kinds_book.h"
#include "simulator/simulator_fixture.h"
#include "simulator/universe.h"

#include "clock/fake_clock.h"
#include "compression/gzip.h"
#include "support/test_support.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::sim;

namespace {

// Codes of the static information's "marketStatus".
enum Code { noOpen = 0, preBidding = 1, waitingOpen = 2, trading = 3, lunch = 4, closingAuction = 5, closed = 6,
            afterHours = 8, preTrading = 9 };

QDateTime atMarketStatus(const char* zone, QDate day, int h, int m) {
  return QDateTime(day, QTime(h, m), QTimeZone(zone)).toUTC();
}

TEST(MarketStatusTest, EachMarketBySessionsOnItsOwnClock) {
  Universe u(7);
  const QDate wednesday(2024, 3, 6);
  const QDate saturday(2024, 3, 9);
  struct Row {
    Exchange exchange;
    const char* zone;
    QDate day;
    int h, m;
    int code;
  };
  const char* hk = "Asia/Hong_Kong";
  const char* sh = "Asia/Shanghai";
  const char* ny = "America/New_York";
  const std::vector<Row> rows{
      {Exchange::hk, hk, wednesday, 8, 59, noOpen},
      {Exchange::hk, hk, wednesday, 9, 0, preBidding},
      {Exchange::hk, hk, wednesday, 9, 25, waitingOpen},
      {Exchange::hk, hk, wednesday, 9, 30, trading},
      {Exchange::hk, hk, wednesday, 12, 30, lunch},
      {Exchange::hk, hk, wednesday, 15, 59, trading},
      {Exchange::hk, hk, wednesday, 16, 5, closingAuction},
      {Exchange::hk, hk, wednesday, 16, 10, closed},
      {Exchange::hk, hk, saturday, 10, 0, closed},
      {Exchange::sh, sh, wednesday, 9, 14, noOpen},
      {Exchange::sh, sh, wednesday, 9, 15, preBidding},
      {Exchange::sz, sh, wednesday, 9, 27, waitingOpen},
      {Exchange::sz, sh, wednesday, 11, 29, trading},
      {Exchange::sh, sh, wednesday, 11, 30, lunch},
      {Exchange::sh, sh, wednesday, 14, 56, trading},
      {Exchange::sz, sh, wednesday, 14, 58, closingAuction},
      {Exchange::sh, sh, wednesday, 15, 0, closed},
      {Exchange::us, ny, wednesday, 3, 59, closed},
      {Exchange::us, ny, wednesday, 4, 0, preTrading},
      {Exchange::us, ny, wednesday, 9, 30, trading},
      {Exchange::us, ny, wednesday, 16, 0, afterHours},
      {Exchange::us, ny, wednesday, 20, 0, closed},
      {Exchange::us, ny, saturday, 10, 0, closed},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3:%4").arg(QString::fromLatin1(r.zone), r.day.toString(Qt::ISODate))
                     .arg(r.h).arg(r.m, 2, 10, QLatin1Char('0')).toStdString());
    EXPECT_EQ(u.marketStatus(r.exchange, atMarketStatus(r.zone, r.day, r.h, r.m)), r.code);
  }
  // The zone decides, not the caller's: 22:00 in Hong Kong is 09:00 in New York (winter).
  EXPECT_EQ(u.marketStatus(Exchange::us, atMarketStatus(hk, QDate(2024, 1, 10), 22, 45)), trading);
  EXPECT_EQ(u.marketStatus(Exchange::hk, atMarketStatus(hk, QDate(2024, 1, 10), 22, 45)), closed);
  // A half day ends after the morning, with its own closing auction.
  u.setHalfDays([](Exchange e, QDate d) { return e == Exchange::hk && d == QDate(2024, 3, 6); });
  EXPECT_EQ(u.marketStatus(Exchange::hk, atMarketStatus(hk, wednesday, 12, 5)), closingAuction);
  EXPECT_EQ(u.marketStatus(Exchange::hk, atMarketStatus(hk, wednesday, 13, 30)), closed);
  EXPECT_EQ(u.marketStatus(Exchange::hk, atMarketStatus(hk, QDate(2024, 3, 7), 13, 30)), trading);
}

class MarketStatusRouteTest : public SimulatorFixture {
protected:
  // The static information of `symbols` from the Hong Kong quote service.
  Json staticInfo(const QString& path, Service service, const std::vector<const char*>& symbols) {
    QNetworkRequest r = request(service, path);
    r.setRawHeader("token", quoteToken(path, clock.msSinceEpoch(), sim->secrets().quotePassword).toUtf8());
    Json body{{"symbols", Json::array()}};
    for (const char* s : symbols) body["symbols"].push_back(s);
    QNetworkReply* reply = network.post(r, json::toBytes(body));
    EXPECT_TRUE(test::waitUntil([&] { return reply->isFinished(); }, 10000));
    QByteArray bytes = reply->readAll();
    reply->deleteLater();
    if (!bytes.startsWith('{')) bytes = compression::gunzip(bytes).value_or(QByteArray());
    const Json answer = json::parse(bytes).value_or(Json());
    return answer.value("body", Json());
  }

  clock::FakeClock clock{atMarketStatus("Asia/Hong_Kong", QDate(2024, 3, 6), 10, 0)};
  clock::ScopedDefaultClock scoped{clock};
  QNetworkAccessManager network;
};

TEST_F(MarketStatusRouteTest, TheStaticInformationFollowsTheSimulatorsClock) {
  const auto statusOf = [&](const char* path, Service service, const char* symbol) {
    const Json list = staticInfo(QString::fromLatin1(path), service, {symbol});
    return list.is_array() && !list.empty() ? list[0].value("marketStatus", -1) : -1;
  };
  // 10:00 in Hong Kong: trading there and in Shanghai, 21:00 the day before in New York.
  EXPECT_EQ(statusOf("/v4/stock/basic/info", Service::quoteHk, "00700.hk"), trading);
  EXPECT_EQ(statusOf("/v1/stock/basic/info", Service::quoteHs, "600519.sh"), trading);
  EXPECT_EQ(statusOf("/v1/stock/basic/info", Service::quoteUs, "AAPL.us"), closed);
  // 12:30: lunch in Hong Kong.
  clock.advance(std::chrono::minutes(150));
  EXPECT_EQ(statusOf("/v4/stock/basic/info", Service::quoteHk, "00700.hk"), lunch);
  // 17:00 in Hong Kong is 04:00 in New York: pre-market.
  clock.advance(std::chrono::minutes(270));
  EXPECT_EQ(statusOf("/v1/stock/basic/info", Service::quoteUs, "AAPL.us"), preTrading);
  EXPECT_EQ(statusOf("/v4/stock/basic/info", Service::quoteHk, "00700.hk"), closed);
}

// The day of listing: a stock's as its company profile gives it, a warrant's
// before it matures and within a warrant's life of at most two years.
TEST_F(MarketStatusRouteTest, TheStaticInformationGivesTheListingDay) {
  const BookWarrant& warrant = sim->universe().book().warrants().front();
  const std::string warrantSymbol = warrant.symbol.toStdString();
  const Json list = staticInfo(QStringLiteral("/v4/stock/basic/info"), Service::quoteHk,
                               {"00700.hk", warrantSymbol.c_str()});
  ASSERT_TRUE(list.is_array());
  ASSERT_EQ(list.size(), 2u);
  const auto dayOf = [](const Json& info) {
    return info.contains("listingDate") && info["listingDate"].is_string()
               ? QDate::fromString(QString::fromStdString(info["listingDate"].get<std::string>()), Qt::ISODate)
               : QDate();
  };
  const QDate stock = dayOf(list[0]);
  ASSERT_TRUE(stock.isValid()) << list[0].dump();
  EXPECT_GE(stock, QDate(1995, 1, 1));
  EXPECT_LT(stock, QDate(2020, 1, 1));
  const Json profile = ProfileKindsBook(sim->universe()).companyInfo(QStringLiteral("00700.hk"));
  EXPECT_EQ(profile["listDate"].get<std::string>(), stock.toString(Qt::ISODate).toStdString());

  const QDate listed = dayOf(list[1]);
  ASSERT_TRUE(listed.isValid()) << list[1].dump();
  EXPECT_LT(listed, warrant.maturity);
  EXPECT_LE(listed.daysTo(warrant.maturity), 800);
}

}  // namespace
