// The simulator's fund book: the shape of its 5,000 funds (ISIN ids, types,
// risks, currencies, ages and the periods they have lived), the screener's
// filters and boards, the performance answers from the book, and the
// scripted held screener and failing company list.
#include "simulator/fund_listing.h"
#include "simulator/quote_routes.h"
#include "simulator/search_book.h"
#include "simulator/simulator_fixture.h"
#include "simulator/universe.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::sim;

namespace {

const FundListing& book() {
  static const FundListing listing{20240607};
  return listing;
}

// The fund routes, called in-process.
struct Routes {
  Universe universe{20240607};
  QHash<QString, HttpHandler> handlers;
  Routes() {
    installQuoteRoutes([this](Service, const QString& path, HttpHandler h) { handlers.insert(path, std::move(h)); },
                       universe, [] { return QString(); }, [] { return &book(); });
  }
  HttpReply call(const QString& path, const Json& body) const {
    RecordedRequest r;
    r.method = "POST";
    r.path = path;
    r.body = QByteArray::fromStdString(body.dump());
    return handlers.value(path)(r);
  }
  Json result(const QString& path, const Json& body) const {
    return Json::parse(call(path, body).body.toStdString())["result"];
  }
  Json screen(const Json& body) const { return result(QStringLiteral("/fundInfo/basic"), body)["fundBasicInfos"]; }
};

Routes& routes() {
  static Routes r;
  return r;
}

TEST(FundBookTest, IsinCheckDigits) {
  struct Case {
    const char* text;
    bool valid;
  };
  for (const Case& c : {Case{"US0378331005", true}, Case{"US0378331004", false}, Case{"GB0002634946", true},
                        Case{"AU0000XVGZA3", true}, Case{"AU0000XVGZA4", false}, Case{"us0378331005", false},
                        Case{"US037833100", false}, Case{"US03783310-5", false}}) {
    EXPECT_EQ(isIsin(QString::fromLatin1(c.text)), c.valid) << c.text;
  }
}

TEST(FundBookTest, FiveThousandFundsOfEveryKind) {
  const QList<ListedFund>& funds = book().funds();
  ASSERT_EQ(funds.size(), 5000);
  ASSERT_EQ(book().companies().size(), 30);
  for (const FundCompany& c : book().companies()) EXPECT_FALSE(c.hans.isEmpty() || c.hant.isEmpty() || c.us.isEmpty());

  QSet<QString> isins, currencies, names;
  QSet<int> types, risks, durations;
  int moneyMarket = 0, income = 0;
  std::array<int, 4> boards{};
  for (const ListedFund& f : funds) {
    EXPECT_TRUE(isIsin(f.isin)) << f.isin.toStdString();
    EXPECT_EQ(f.assetId(), f.isin + QStringLiteral(".fund"));
    EXPECT_EQ(f.quoteAssetId(), f.isin + u'.' + f.currency.toLower());
    EXPECT_EQ(book().fund(f.isin), &f);
    isins << f.isin;
    names << f.nameSc;
    currencies << f.currency;
    types << f.baseType;
    risks << f.risk;
    durations << f.durationIndex();
    income += f.income;
    EXPECT_EQ(f.weekToYearIncome.has_value(), f.baseType == 1);
    moneyMarket += f.baseType == 1;
    EXPECT_GT(f.nav, 0);
    EXPECT_GT(f.asset, 0);
    EXPECT_GT(f.managementFee, 0);
    EXPECT_GT(f.minimumInitial, 0);
    EXPECT_LE(f.ageDays, 15 * 365 + 20);
    // A period longer than the fund's life has no return.
    for (std::size_t p = 0; p < kFundReturnDays.size(); ++p) {
      EXPECT_EQ(f.returns[p].has_value(), f.ageDays >= kFundReturnDays[p]) << f.isin.toStdString() << ' ' << p;
    }
    for (int b = 1; b <= 4; ++b) boards[b - 1] += f.onBoard(b);
    EXPECT_FALSE(f.onBoard(0) || f.onBoard(5));
  }
  EXPECT_EQ(isins.size(), 5000);
  EXPECT_EQ(names.size(), 5000);
  EXPECT_EQ(currencies, (QSet<QString>{"HKD", "USD", "CNY"}));
  EXPECT_EQ(types, (QSet<int>{1, 2, 3, 4}));
  EXPECT_EQ(risks, (QSet<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(durations, (QSet<int>{0, 1, 2, 3, 4}));
  EXPECT_GT(moneyMarket, 350);
  EXPECT_LT(moneyMarket, 450);
  EXPECT_GT(income, 500);
  EXPECT_LT(income, 4500);
  for (int count : boards) {
    EXPECT_GT(count, 50);
    EXPECT_LT(count, 5000);
  }

  // The same seed draws the same book; another seed another one.
  const FundListing again{20240607}, other{7};
  EXPECT_EQ(again.funds().at(1234).isin, funds.at(1234).isin);
  EXPECT_EQ(again.funds().at(1234).nav, funds.at(1234).nav);
  EXPECT_NE(other.funds().at(1234).isin, funds.at(1234).isin);
  EXPECT_EQ(book().fund(QStringLiteral("XX0000000000")), nullptr);
}

TEST(FundBookTest, ScreenerFiltersAndBoards) {
  const Json all = routes().screen(Json::object());
  ASSERT_EQ(all.size(), 5000u);
  const ListedFund& first = book().funds().front();
  EXPECT_EQ(all[0]["assetId"], first.quoteAssetId().toStdString());
  EXPECT_EQ(all[0]["isin"], first.isin.toStdString());
  EXPECT_EQ(all[0]["dayEndNav"], first.nav);
  for (const Json& row : all) {
    // Periods are present exactly as the book has them; since-inception always.
    const ListedFund* f = book().fund(QString::fromStdString(row["isin"].get<std::string>()));
    ASSERT_NE(f, nullptr);
    for (std::size_t p = 0; p < kFundReturnKeys.size(); ++p) EXPECT_EQ(row.contains(kFundReturnKeys[p]), f->returns[p].has_value());
    EXPECT_TRUE(row.contains("returnSinceInception"));
    EXPECT_EQ(row.contains("weekToYearIncome"), f->baseType == 1);
  }

  const auto count = [](const auto& keep) {
    return std::count_if(book().funds().begin(), book().funds().end(), keep);
  };
  const QString company = book().companies().at(4).hant;
  struct Case {
    const char* what;
    Json body;
    std::function<bool(const ListedFund&)> keep;
  };
  const std::vector<Case> cases = {
      {"money market", {{"baseTypes", {1}}}, [](const ListedFund& f) { return f.baseType == 1; }},
      {"equity or bond in USD",
       {{"baseTypes", {2, 3}}, {"ccyTypes", {"USD"}}},
       [](const ListedFund& f) { return (f.baseType == 2 || f.baseType == 3) && f.currency == u"USD"; }},
      {"low risk income",
       {{"fundRatingIndexs", {"Low", "Relatively Low"}}, {"distributionStatuses", {"Income"}}},
       [](const ListedFund& f) { return f.risk <= 1 && f.income; }},
      {"young funds of one company",
       {{"fundDurations", {"LE_ONE", "ONE_TO_THREE"}}, {"fundCompanies", {company.toStdString()}}},
       [](const ListedFund& f) { return f.durationIndex() <= 1 && f.company == 4; }},
      {"board 2 over a type", {{"boardCode", 2}, {"baseTypes", {4}}, {"ccyTypes", Json::array()}},
       [](const ListedFund& f) { return f.onBoard(2) && f.baseType == 4; }},
      {"board 0 is none", {{"boardCode", 0}}, [](const ListedFund&) { return true; }},
      {"null board is none", {{"boardCode", nullptr}, {"baseTypes", Json::array()}}, [](const ListedFund&) { return true; }},
      {"unknown board", {{"boardCode", 9}}, [](const ListedFund&) { return false; }},
      {"unknown option", {{"ccyTypes", {"EUR"}}}, [](const ListedFund&) { return false; }},
  };
  for (const Case& c : cases) {
    const Json rows = routes().screen(c.body);
    EXPECT_EQ(qsizetype(rows.size()), count(c.keep)) << c.what;
    for (const Json& row : rows) {
      EXPECT_TRUE(c.keep(*book().fund(QString::fromStdString(row["isin"].get<std::string>())))) << c.what;
    }
  }
  EXPECT_GT(routes().screen({{"boardCode", 1}}).size(), 0u);
  // A body that is no object at all answers the whole book.
  EXPECT_EQ(routes().screen(Json::array({1, 2})).size(), 5000u);
}

TEST(FundBookTest, PerformanceFromTheBook) {
  const ListedFund& young = *std::find_if(book().funds().begin(), book().funds().end(),
                                          [](const ListedFund& f) { return !f.returns[5]; });
  const ListedFund& old = book().funds().at(17);
  const Json map = routes().result(QStringLiteral("/fundInfo/daily/performance"),
                                   {{"isins", {young.isin.toStdString(), old.isin.toStdString(), 5, "HK0000447943"}}})["resultMap"];
  ASSERT_EQ(map.size(), 3u);
  for (const ListedFund* f : {&young, &old}) {
    const Json& record = map[f->isin.toStdString()];
    EXPECT_EQ(record["fundNameHans"], f->nameSc.toStdString());
    EXPECT_EQ(record["fundNameUS"], f->nameEn.toStdString());
    EXPECT_EQ(record["currency"], f->currency.toStdString());
    EXPECT_EQ(record["dayEndNAV"], f->nav);
    EXPECT_EQ(record["navChange"], f->navChange);
  }
  EXPECT_FALSE(map[young.isin.toStdString()].contains("return1Yr"));
  // An id outside the book keeps its stand-in record.
  EXPECT_EQ(map["HK0000447943"]["dayEndNAV"], 10.2345);
  EXPECT_NE(map[young.isin.toStdString()]["fundNameHans"], map[old.isin.toStdString()]["fundNameHans"]);
}

TEST(FundBookTest, HeldScreenerAndFailingCompanies) {
  const QString basic = QStringLiteral("/fundInfo/basic");
  const QString companies = QStringLiteral("/fundInfo/fundCompany");
  book().holdScreener(1500, 2);
  for (int i = 0; i < 2; ++i) {
    const HttpReply held = routes().call(basic, {{"baseTypes", {1}}});
    EXPECT_EQ(held.delayMs, 1500);
    EXPECT_FALSE(Json::parse(held.body.toStdString())["result"]["fundBasicInfos"].empty());
  }
  EXPECT_EQ(routes().call(basic, Json::object()).delayMs, 0);

  book().failCompanies();
  const Json failed = Json::parse(routes().call(companies, Json::object()).body.toStdString());
  EXPECT_EQ(failed["code"], "500");
  const Json map = routes().result(companies, Json::object())["fundCompanyMap"];
  ASSERT_EQ(map["zh_hk"].size(), 30u);
  EXPECT_EQ(map["zh_hk"][4], book().companies().at(4).hant.toStdString());
  EXPECT_EQ(map["zh_cn"][4], book().companies().at(4).hans.toStdString());
  EXPECT_EQ(map["en"][4], book().companies().at(4).us.toStdString());
}

// Over the simulator's own server: the whole book in one answer, the held
// screener and the failing company list, and the search naming a fund of the
// book by its "<ISIN>.fund" id.
class FundBookRouteTest : public SimulatorFixture {
protected:
  Json post(const char* path, const Json& body) { return postJson(request(Service::api, QString::fromLatin1(path)), body); }
};

TEST_F(FundBookRouteTest, ScreenerCompaniesAndSearchOverTheWire) {
  const FundListing& listing = sim->fundListing();
  const Json all = post("/fundInfo/basic", Json{{"boardCode", nullptr}});
  ASSERT_EQ(all["result"]["fundBasicInfos"].size(), 5000u);
  EXPECT_EQ(all["result"]["fundBasicInfos"][0]["isin"], listing.funds().front().isin.toStdString());

  listing.holdScreener(300);
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(post("/fundInfo/basic", Json{{"baseTypes", {1}}})["code"], "0");
  EXPECT_GE(t.elapsed(), 280);

  listing.failCompanies();
  EXPECT_EQ(post("/fundInfo/fundCompany", Json::object())["code"], "500");
  EXPECT_EQ(post("/fundInfo/fundCompany", Json::object())["result"]["fundCompanyMap"]["en"].size(), 30u);

  const ListedFund& fund = listing.funds().at(2024);
  SearchBook::Query q;
  q.keyword = fund.isin;
  q.type = QStringLiteral("FUND_INFO");
  q.count = 20;
  const Json found = sim->search().search(q)["fundInfo"]["assetInfoList"];
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found[0]["assetId"], fund.assetId().toStdString());
}

}  // namespace
