// The news book's feeds as the terminal reads them: market pages over 30
// days with securities, thumbnails (one missing) and 25 pages; the 7x24
// feed paged by cursor to its end, filtered by type, one item a minute
// later; the watchlist feeds per user; the stand-in and research pages.
#include "simulator/news_book.h"
#include "simulator/news_favorite_routes.h"
#include "simulator/simulator_fixture.h"
#include "simulator/user_book.h"
#include "simulator/watchlist_book.h"
#include "support/test_support.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <gtest/gtest.h>

namespace qorvi::sim {
namespace {

constexpr qint64 kNow = 1766300000000;  // a moment in December 2025
constexpr qint64 kDay = 86400 * 1000;

class NewsBookTest : public SimulatorFixture {
protected:
  // GET on the web service: status and body.
  std::pair<int, QByteArray> get(const QString& pathAndQuery) {
    QUrl url = sim->baseUrl(Service::web);
    const QUrl relative(pathAndQuery);
    url.setPath(relative.path());
    url.setQuery(relative.query(QUrl::FullyEncoded), QUrl::StrictMode);
    QNetworkRequest r(url);
    r.setSslConfiguration(sim->clientSslConfiguration());
    QNetworkAccessManager nam;
    QNetworkReply* reply = nam.get(r);
    EXPECT_TRUE(test::waitUntil([&] { return reply->isFinished(); }));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return {status, body};
  }
};

TEST_F(NewsBookTest, MarketFeedsSpanAMonthWithSecuritiesAndThumbnails) {
  const QUrl web = sim->baseUrl(Service::web);
  for (const char* market : {"hk", "us", "hs"}) {
    QSet<QString> ids;
    int withImage = 0;
    int items = 0;
    qint64 previous = std::numeric_limits<qint64>::max();
    qint64 oldest = kNow;
    for (int page = 1; page <= 25; ++page) {
      const Json p = NewsBook::marketPage(Json::array({market}), Json(), page, kNow, web);
      ASSERT_EQ(p["totalPage"], 25);
      ASSERT_EQ(p["infoList"].size(), 20u);
      for (const Json& item : p["infoList"]) {
        ++items;
        ids.insert(QString::fromStdString(item["id"].dump()));
        EXPECT_EQ(item["market"], market);
        EXPECT_LT(item["pubTime"].get<qint64>(), previous) << "newest first";
        previous = item["pubTime"].get<qint64>();
        oldest = previous;
        EXPECT_LE(item["assetIdList"].size(), 5u);
        EXPECT_TRUE(item["title"].is_string());
        if (item.contains("imageUrl")) ++withImage;
      }
    }
    EXPECT_EQ(ids.size(), items) << market;
    EXPECT_GT(kNow - oldest, 29 * kDay);
    EXPECT_LE(kNow - oldest, 30 * kDay);
    EXPECT_EQ(withImage * 5, items * 2) << "two items in five show a thumbnail";
  }
  const Json ipo = NewsBook::marketPage(Json(), Json::array({6}), 1, kNow, web);
  for (const Json& item : ipo["infoList"]) EXPECT_EQ(item["type"], 6);
  EXPECT_EQ(ipo["totalPage"], 3);
  const Json filtered = NewsBook::marketPage(Json::array({"hk"}), Json::array({2}), 1, kNow, web);
  for (const Json& item : filtered["infoList"]) EXPECT_EQ(item["type"], 2);

  // Thumbnails are pictures; the one missing answers 404.
  int missing = 0;
  const Json first = NewsBook::marketPage(Json::array({"hk"}), Json(), 1, kNow, web);
  for (const Json& item : first["infoList"]) {
    if (!item.contains("imageUrl")) continue;
    const auto [status, body] = get(QUrl(json::qstr(item["imageUrl"])).path());
    if (status == 404) {
      ++missing;
      continue;
    }
    EXPECT_EQ(status, 200);
    EXPECT_FALSE(QImage::fromData(body, "PNG").isNull());
  }
  EXPECT_EQ(missing, 1);
}

TEST_F(NewsBookTest, FlashNewsPagesByCursorToItsEndAndGrowsEveryMinute) {
  QSet<qint64> ids;
  int tables = 0;
  int total = 0;
  Json cursor;
  qint64 previous = std::numeric_limits<qint64>::max();
  qint64 oldest = kNow;
  for (int guard = 0; guard < 500; ++guard) {
    const Json page = NewsBook::allDaysPage(cursor, Json(), 20, kNow);
    if (page["infoList"].empty()) {
      EXPECT_TRUE(page["cursor"].is_null());
      break;
    }
    for (const Json& item : page["infoList"]) {
      ++total;
      ids.insert(item["id"].get<qint64>());
      const qint64 at = item["pubTime"].get<qint64>();
      EXPECT_LT(at, previous);
      EXPECT_LE(at, kNow);
      previous = oldest = at;
      const QString html = json::qstr(item["content"]);
      EXPECT_TRUE(html.startsWith(QLatin1String("<p>")));
      EXPECT_GE(html.size(), 20);
      EXPECT_LE(html.size(), 1500);
      if (html.contains(QLatin1String("<table>"))) ++tables;
    }
    cursor = page["cursor"];
  }
  EXPECT_GE(total, 2000);
  EXPECT_EQ(ids.size(), total);
  EXPECT_GT(kNow - oldest, 29 * kDay);
  EXPECT_NEAR(tables * 5.0, total, total * 0.05) << "one item in five holds a table";

  const Json typed = NewsBook::allDaysPage(Json(), Json::array({1}), 20, kNow);
  ASSERT_EQ(typed["infoList"].size(), 20u);
  for (const Json& item : typed["infoList"]) EXPECT_EQ(item["type"], 1);

  // A minute later the first page starts with a new item.
  const Json now = NewsBook::allDaysPage(Json(), Json(), 20, kNow);
  const Json later = NewsBook::allDaysPage(Json(), Json(), 20, kNow + 61 * 1000);
  EXPECT_GT(later["infoList"][0]["pubTime"].get<qint64>(), now["infoList"][0]["pubTime"].get<qint64>());
  EXPECT_EQ(later["infoList"][1]["id"], now["infoList"][0]["id"]);
}

// The watchlist feeds follow the caller's watchlist; signed out: 20010.
TEST_F(NewsBookTest, WatchlistNewsNameTheUsersOwnSecurities) {
  UserBook users(*sim);
  WatchlistBook watchlist(*sim, users);
  NewsFavoriteRoutes routes(*sim, users, watchlist);
  watchlist.book(QStringLiteral("u1")).groups[0].entries = {WatchlistBook::Entry{1, QStringLiteral("aapl.us"), {}},
                                                           WatchlistBook::Entry{2, QStringLiteral("00700.hk"), {}}};
  EXPECT_EQ(routes.assetIdsOf(QStringLiteral("u1")), (QStringList{QStringLiteral("aapl.us"), QStringLiteral("00700.hk")}));
  const Json envelope = postJson(request(Service::api, QLatin1String(kFavoriteNewsPath)), Json{{"pageNo", 1}});
  EXPECT_EQ(envelope["code"], "20010");

  const Json news = NewsBook::favoriteNewsPage(routes.assetIdsOf(QStringLiteral("u1")), Json::array({0, 2, 3}), 1, kNow);
  ASSERT_FALSE(news["infoList"].empty());
  for (const Json& item : news["infoList"]) {
    EXPECT_NE(item["type"], 1);
    const QString id = json::qstr(item["assetIdList"][0]);
    EXPECT_TRUE(id == QLatin1String("aapl.us") || id == QLatin1String("00700.hk"));
  }
  EXPECT_TRUE(NewsBook::favoriteNewsPage({}, Json(), 1, kNow)["infoList"].empty());

  const Json notices = NewsBook::favoriteNoticePage(routes.assetIdsOf(QStringLiteral("u1")), 1, kNow);
  int us = 0;
  int withoutCode = 0;
  for (const Json& n : notices["infoList"]) {
    if (!n.contains("stkCode")) {
      ++withoutCode;
      continue;
    }
    const bool isUs = json::qstr(n["stkCode"]).endsWith(QLatin1String(".us"));
    EXPECT_EQ(n.contains("subTypeName"), isUs);
    us += isUs ? 1 : 0;
    EXPECT_TRUE(QDateTime::fromString(json::qstr(n["noticeTime"]), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());
  }
  EXPECT_EQ(withoutCode, 1);
  EXPECT_GT(us, 0);
}

TEST_F(NewsBookTest, StandInAndResearchPagesShowWhatTheyWereGiven) {
  const auto [status, page] =
      get(QStringLiteral("/static/general/notice/770002?title=A%26B%23C&time=2024-03-05%2014%3A07&assetId=00700.hk"));
  EXPECT_EQ(status, 200);
  EXPECT_TRUE(page.contains("<p id=\"title\">A&amp;B#C</p>")) << page.toStdString();
  EXPECT_TRUE(page.contains("<p id=\"time\">2024-03-05 14:07</p>"));
  EXPECT_TRUE(page.contains("<p id=\"assetId\">00700.hk</p>"));
  EXPECT_EQ(get(QStringLiteral("/static/general/zhuanlan_detail/9100")).first, 200);
  EXPECT_EQ(get(QStringLiteral("/static/general/news/100000")).first, 200);
  const auto [researchStatus, research] = get(QStringLiteral("/Research/HK-Research?catg=4"));
  EXPECT_EQ(researchStatus, 200);
  EXPECT_TRUE(research.contains("<p id=\"catg\">4</p>"));
  EXPECT_EQ(get(QStringLiteral("/research")).first, 200);
}

}  // namespace
}  // namespace qorvi::sim
