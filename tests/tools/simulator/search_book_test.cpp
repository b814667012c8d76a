// The simulator's security search: how a keyword matches the listing (code,
// code without leading zeros, initials, names in three languages), the
// warrant filter, the parts each type answers, the count, the fund companies,
// the highlight fragments, the order, and the route with its per-keyword
// scripting.
#include "simulator/fund_listing.h"
#include "simulator/market_book.h"
#include "simulator/market_feed.h"
#include "simulator/search_book.h"
#include "simulator/simulator_fixture.h"
#include "simulator/universe.h"
#include "simulator/well_known_listings.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::sim;

namespace {

struct Books {
  Universe universe{20240607};
  FundListing funds{20240607};
  SearchBook search{universe, funds};
};

Books& books() {
  static Books b;
  return b;
}

Json run(const QString& keyword, const QString& type = QStringLiteral("ALL"), int count = 20, bool warrants = false,
         const QString& language = QStringLiteral("zh_cn")) {
  SearchBook::Query q;
  q.keyword = keyword;
  q.type = type;
  q.count = count;
  q.warrantsOnly = warrants;
  q.language = language;
  return books().search.search(q);
}

QStringList ids(const Json& info) {
  QStringList out;
  for (const Json& item : info["assetInfoList"]) out << QString::fromStdString(item["assetId"].get<std::string>());
  return out;
}

TEST(SearchBookTest, MatchesByEveryKindOfKey) {
  struct Case {
    const char* keyword;
    const char* language;
    const char* first;     // the top hit
    int score;
    const char* codeFragment;  // "" none
    const char* nameFragment;  // "" none
  };
  const Case cases[] = {
      {"00700", "zh_cn", "00700.hk", 100, "00700", ""},
      {"700", "zh_cn", "00700.hk", 100, "700", ""},   // without leading zeros
      {"0070", "zh_cn", "00700.hk", 90, "0070", ""},  // code prefix
      {"txkg", "zh_cn", "00700.hk", 80, "", "腾讯控股"},
      {"tencent", "en_us", "00700.hk", 70, "", "TENCENT"},
      {"騰訊", "zh_hk", "00700.hk", 70, "", "騰訊"},
      {"ＴＸＫＧ", "zh_cn", "00700.hk", 80, "", "腾讯控股"},  // full width folds
      {"aapl", "zh_cn", "AAPL.us", 100, "AAPL", ""},
      {"aapl.us", "zh_cn", "AAPL.us", 100, "AAPL.US", ""},
      {"hsi", "zh_cn", "HSI.hk", 100, "HSI", ""},
      {"ybbx", "zh_cn", "01299.hk", 80, "", "友邦保险"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    const Json answer = run(QString::fromUtf8(c.keyword), QStringLiteral("ASSET_INFO"), 20, false, QString::fromLatin1(c.language));
    const Json& list = answer["assetInfo"]["assetInfoList"];
    ASSERT_FALSE(list.empty());
    const Json& top = list[0];
    EXPECT_EQ(top["assetId"], c.first);
    EXPECT_EQ(top["score"], c.score);
    if (*c.codeFragment) EXPECT_EQ(top["assetIdHighlight"], Json::array({c.codeFragment}));
    else EXPECT_TRUE(top["assetIdHighlight"].empty());
    if (*c.nameFragment) EXPECT_EQ(top["nameHighlight"], Json::array({c.nameFragment}));
  }
  // The name follows the request's language.
  EXPECT_EQ(run(QStringLiteral("00700"), QStringLiteral("ALL"), 20, false, QStringLiteral("en_us"))["assetInfo"]["assetInfoList"][0]["name"], "TENCENT");
  EXPECT_EQ(run(QStringLiteral("00700"), QStringLiteral("ALL"), 20, false, QStringLiteral("zh_hk"))["assetInfo"]["assetInfoList"][0]["name"], "騰訊控股");
  EXPECT_EQ(run(QStringLiteral("00700"))["assetInfo"]["assetInfoList"][0]["name"], "腾讯控股");
}

TEST(SearchBookTest, OrderIsScoreThenMarketThenCode) {
  const Json list = run(QStringLiteral("000001"), QStringLiteral("ASSET_INFO"))["assetInfo"]["assetInfoList"];
  ASSERT_GE(list.size(), 2u);
  // Exact code in Shanghai before Shenzhen.
  EXPECT_EQ(list[0]["assetId"], "000001.sh");
  EXPECT_EQ(list[1]["assetId"], "000001.sz");
  int previous = 1000;
  for (const Json& item : run(QStringLiteral("1"), QStringLiteral("ASSET_INFO"))["assetInfo"]["assetInfoList"]) {
    EXPECT_LE(item["score"].get<int>(), previous);
    previous = item["score"].get<int>();
  }
}

TEST(SearchBookTest, TypeCountAndWarrantFilter) {
  const Json all = run(QStringLiteral("贝莱德"));
  EXPECT_TRUE(all["assetInfo"]["assetInfoList"].empty());
  EXPECT_FALSE(all["fundInfo"]["assetInfoList"].empty());
  EXPECT_EQ(all["fundCompany"].size(), 1u);
  const Json& fund = all["fundInfo"]["assetInfoList"][0];
  EXPECT_EQ(fund["secType"], "3");
  EXPECT_EQ(fund["subSecType"], "307");
  EXPECT_TRUE(QString::fromStdString(fund["assetId"].get<std::string>()).endsWith(QStringLiteral(".fund")));

  const Json assets = run(QStringLiteral("贝莱德"), QStringLiteral("ASSET_INFO"));
  EXPECT_TRUE(assets["fundInfo"]["assetInfoList"].empty());
  EXPECT_TRUE(assets["fundCompany"].empty());
  const Json funds = run(QStringLiteral("腾讯"), QStringLiteral("FUND_INFO"));
  EXPECT_TRUE(funds["assetInfo"]["assetInfoList"].empty());

  const Json capped = run(QStringLiteral("0"), QStringLiteral("ASSET_INFO"), 7);
  EXPECT_EQ(capped["assetInfo"]["assetInfoList"].size(), 7u);
  EXPECT_EQ(capped["assetInfo"]["cursor"], 7);

  const Json warrants = run(QStringLiteral("腾讯"), QStringLiteral("ALL"), 20, true);
  const Json& wl = warrants["assetInfo"]["assetInfoList"];
  ASSERT_EQ(wl.size(), 20u);
  for (const Json& w : wl) {
    const std::string t = w["secType"].get<std::string>();
    EXPECT_TRUE(t == "4" || t == "5" || t == "9") << w.dump();
  }
  EXPECT_TRUE(warrants["fundCompany"].empty());
}

TEST(SearchBookTest, FundCompaniesInThreeLanguages) {
  for (const char* keyword : {"施罗德", "施羅德", "schroders"}) {
    SCOPED_TRACE(keyword);
    const Json companies = run(QString::fromUtf8(keyword), QStringLiteral("FUND_INFO"))["fundCompany"];
    ASSERT_EQ(companies.size(), 1u);
    EXPECT_EQ(companies[0]["fundCompanyHant"], "施羅德");
    EXPECT_EQ(companies[0]["fundCompanyUs"], "Schroders");
    EXPECT_EQ(companies[0]["fundCompanyHans"], "施罗德");
  }
  EXPECT_EQ(run(QStringLiteral("schro"), QStringLiteral("FUND_INFO"))["fundCompany"][0]["nameHighlight"], Json::array({"Schro"}));
  EXPECT_EQ(books().funds.companies().size(), 30);
}

TEST(SearchBookTest, ListingHoldsWhatTheSearchNeeds) {
  const Universe& u = books().universe;
  for (const QString& symbol : hotStockCandidates()) {
    const Security* s = u.lookup(symbol);
    ASSERT_NE(s, nullptr) << symbol.toStdString();
    EXPECT_FALSE(s->nameSc.isEmpty());
  }
  EXPECT_EQ(hotStockCandidates().size(), 22);
  EXPECT_EQ(u.lookup(QStringLiteral("00001.hk"))->nameSc, QStringLiteral("长和"));
  const auto typed = [&](const char* keyword) { return run(QString::fromUtf8(keyword), QStringLiteral("ASSET_INFO"))["assetInfo"]["assetInfoList"][0]; };
  EXPECT_EQ(typed("900901")["subSecType"], "102");
  EXPECT_EQ(typed("04246")["secType"], "2");
  EXPECT_EQ(typed("02590")["securityStatus"], "IPO");
  EXPECT_EQ(typed("87001")["subSecType"], "306");
  EXPECT_GE(books().search.size(), 10000);
  // The suspended hot stock stands at its last close before the suspension.
  QDate day = suspendedSince().addDays(10);
  while (!Universe::isTradingDay(day)) day = day.addDays(1);
  QDate before = suspendedSince().addDays(-1);
  while (!Universe::isTradingDay(before)) before = before.addDays(-1);
  const auto suspended = u.bar(QStringLiteral("00011.hk"), day);
  ASSERT_TRUE(suspended);
  EXPECT_EQ(suspended->close, u.bar(QStringLiteral("00011.HK"), before)->close);
  EXPECT_EQ(suspended->high, suspended->low);
  EXPECT_EQ(suspended->volume, 0);
}

TEST(SearchBookTest, WarrantsAreNamedByUnderlyingIssuerKindAndSeries) {
  // 腾讯 + 东汇 + 购 + A: the underlying's and the issuer's short names, the
  // kind (购/沽 for warrants, 牛/熊 for CBBCs, 界 for inline warrants) and a
  // series letter; no two alike.
  static const QRegularExpression form(QStringLiteral("^\\p{Han}{4}[购沽牛熊界][A-Z]{1,2}$"));
  const MarketBook& book = books().universe.book();
  QSet<QString> names;
  for (const BookWarrant& w : book.warrants()) {
    const Security* s = books().universe.lookup(w.symbol);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(form.match(s->nameSc).hasMatch()) << s->nameSc.toStdString();
    const QChar kind = s->nameSc[4];
    const QString expected = w.type == u"DC" ? QStringLiteral("购") : w.type == u"DP" ? QStringLiteral("沽")
                             : w.type == u"BU" ? QStringLiteral("牛") : w.type == u"BE" ? QStringLiteral("熊")
                                                                                          : QStringLiteral("界");
    EXPECT_EQ(QString(kind), expected) << s->nameSc.toStdString();
    names.insert(s->nameSc);
  }
  EXPECT_EQ(names.size(), book.warrants().size());
  // Found by the underlying's name and by the initials of the whole name.
  const Json calls = run(QStringLiteral("腾讯东汇购"), QStringLiteral("ASSET_INFO"), 20, true)["assetInfo"]["assetInfoList"];
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0]["secType"], "4");
  EXPECT_EQ(calls[0]["nameHighlight"], Json::array({"腾讯东汇购"}));
  const Json bulls = run(QStringLiteral("txdhn"), QStringLiteral("ASSET_INFO"), 20, true)["assetInfo"]["assetInfoList"];
  ASSERT_FALSE(bulls.empty());
  for (const Json& bull : bulls) {
    EXPECT_EQ(bull["secType"], "5");
    const QString name = QString::fromStdString(bull["name"].get<std::string>());
    EXPECT_EQ(bull["nameHighlight"], Json::array({name.left(5).toStdString()}));
    EXPECT_EQ(name[4], u'牛') << name.toStdString();
  }
}

TEST(SearchBookTest, FavoritesAreTheHitsInTheCallersWatchlist) {
  SearchBook::Query q;
  q.keyword = QStringLiteral("00700");
  q.favorites = {QStringLiteral("00700.HK"), QStringLiteral("09988.hk")};
  const Json info = books().search.search(q)["assetInfo"];
  EXPECT_EQ(info["favoriteAssetList"], Json::array({{{"assetId", "00700.hk"}, {"status", 1}}}));
  q.favorites.clear();
  EXPECT_TRUE(books().search.search(q)["assetInfo"]["favoriteAssetList"].empty());
}

class SearchRouteTest : public SimulatorFixture {};

TEST_F(SearchRouteTest, AnswersOverTlsWithPerKeywordScripting) {
  const auto post = [&](const Json& body, QByteArray language = "zh_cn") {
    QNetworkRequest r = request(Service::api, QString::fromLatin1(kSearchPath));
    r.setRawHeader("Language", language);
    return postJson(r, body);
  };
  const Json body = {{"keyword", " 00700 "}, {"type", "ASSET_INFO"}, {"count", 20}, {"filter", Json::array({{{"targetAssetFlag", nullptr}}})}};
  const Json ok = post(body);
  EXPECT_EQ(ok["code"], "0") << ok.dump();
  EXPECT_EQ(ok["result"]["assetInfo"]["assetInfoList"][0]["assetId"], "00700.hk");

  sim->search().failKeyword(QStringLiteral("00700"), QStringLiteral("500"), QStringLiteral("busy"));
  EXPECT_EQ(post(body)["code"], "500");
  sim->search().clearScripts();
  sim->search().delayKeyword(QStringLiteral("00700"), 300);
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(post(body)["code"], "0");
  EXPECT_GE(t.elapsed(), 280);
}

TEST_F(SearchRouteTest, TheTradePagesBodyFindsSecuritiesOnlyWithTheGreyCodeAndTheNeeq) {
  const auto post = [&](const char* keyword) {
    const Json body = {{"keyword", keyword},
                       {"type", Json::array({"assetInfo"})},
                       {"filter", Json::array({{{"trdStatus", "1"}}})}};
    const Json answer = postJson(request(Service::api, QString::fromLatin1(kSearchPath)), body);
    EXPECT_EQ(answer["code"], "0") << answer.dump();
    return answer["result"];
  };
  // The list form of "type" is the securities only.
  const Json tencent = post("00700");
  EXPECT_EQ(tencent["assetInfo"]["assetInfoList"][0]["assetId"], "00700.hk");
  EXPECT_TRUE(tencent["fundInfo"]["assetInfoList"].empty());
  EXPECT_TRUE(tencent["fundCompany"].empty());
  // Today's grey-market stock is found (the client drops it), by code and initials.
  EXPECT_TRUE(ids(post("2590")["assetInfo"]).contains(QStringLiteral("02590.hk")));
  EXPECT_TRUE(ids(post("jzj")["assetInfo"]).contains(QStringLiteral("02590.hk")));
  // A National Equities Exchange listing, with its code highlighted.
  const Json neeq = post("430047")["assetInfo"]["assetInfoList"];
  ASSERT_FALSE(neeq.empty());
  EXPECT_EQ(neeq[0]["assetId"], "430047.nq");
  EXPECT_EQ(neeq[0]["assetIdHighlight"], Json::array({"430047"}));
  EXPECT_EQ(neeq[0]["name"], "诺思兰德");
  EXPECT_EQ(ids(post("arrj")["assetInfo"]).value(0), QStringLiteral("830799.nq"));
  // At most twenty.
  EXPECT_LE(post("0")["assetInfo"]["assetInfoList"].size(), 20u);
}

TEST_F(SearchRouteTest, HotStockQuotesRiseFallStandStillOrAreMissing) {
  QNetworkAccessManager nam;
  const QString path = QStringLiteral("/v3/stock/quote");
  QNetworkRequest r = request(Service::quoteHk, path);
  r.setRawHeader("token", quoteToken(path, qorvi::test::nowMs(), sim->secrets().quotePassword).toUtf8());
  Json symbols = Json::array();
  for (const QString& s : hotStockCandidates()) symbols.push_back(s.toStdString());
  QNetworkReply* reply = nam.post(r, json::toBytes(Json{{"symbols", symbols}}));
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();
  const Json envelope = json::parse(reply->readAll()).value_or(Json());
  reply->deleteLater();
  const Json& rows = envelope["body"];
  ASSERT_EQ(rows.size(), 22u) << envelope.dump().substr(0, 300);
  int rise = 0, fall = 0, flat = 0, missing = 0;
  for (const Json& row : rows) {
    const QString symbol = QString::fromStdString(row["symbol"].get<std::string>());
    EXPECT_FALSE(row["name"].get<std::string>().empty());
    if (!row.contains("snapshot")) {
      EXPECT_TRUE(isUnquoted(symbol)) << symbol.toStdString();
      ++missing;
      continue;
    }
    const double rate = row["snapshot"]["changeRate"].get<double>();
    (rate > 0 ? rise : rate < 0 ? fall : flat) += 1;
    if (symbol == u"00011.hk") EXPECT_EQ(rate, 0);
  }
  EXPECT_EQ(missing, 1);
  EXPECT_GE(flat, 1);
  EXPECT_GE(rise, 1);
  EXPECT_GE(fall, 1);
}

}  // namespace
