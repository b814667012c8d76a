// The profile data model against the simulator's company-data book: payload
// rules, record reads that fail, the industry chain, and answers that arrive
// after a newer fetch.
#include "../../../quote/http/quote_sim_fixture.h"
#include "app/module/utils/profiles/profiles_models.h"
#include "simulator/company_data_book.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace qorvi::module::profiles {
namespace {

using sim::CompanyDataBook;
using sim::HttpReply;
using sim::SummaryScript;

class ProfilesModelSim : public quote::test::QuoteSimFixture {
protected:
  static bool spinUntil(const std::function<bool()>& done, int ms = 10000) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }

  ProfilesPageModel model;
};

TEST(ProfilesPayloadRules, HasDataFirstMapAndList) {
  struct Case {
    const char* payload;
    bool hasData;
    const char* firstMap;
    const char* list;
  };
  const Case cases[] = {
      {"null", false, "{}", "[]"},
      {"[]", false, "{}", "[]"},
      {"{}", false, "{}", "[]"},
      {R"("")", false, "{}", "[]"},
      {"0", true, "{}", "[]"},
      {"false", true, "{}", "[]"},
      {R"([{"a":1},{"b":2}])", true, R"({"a":1})", R"([{"a":1},{"b":2}])"},
      {R"(["x","y"])", true, "{}", R"(["x","y"])"},
      {R"({"a":1})", true, R"({"a":1})", "[]"},
      {R"({"data":[{"a":1}]})", true, R"({"data":[{"a":1}]})", R"([{"a":1}])"},
      {R"({"data":{"a":1}})", true, R"({"data":{"a":1}})", "[]"},
  };
  for (const Case& c : cases) {
    const Json payload = *json::parse(std::string(c.payload));
    EXPECT_EQ(ProfilesPageModel::_hasData(payload), c.hasData) << c.payload;
    EXPECT_EQ(ProfilesPageModel::_firstMap(payload), *json::parse(std::string(c.firstMap))) << c.payload;
    EXPECT_EQ(ProfilesPageModel::_asList(payload), *json::parse(std::string(c.list))) << c.payload;
  }
  EXPECT_EQ(ProfilesPageModel::_summaryData(Json()), Json::object());
  EXPECT_EQ(ProfilesPageModel::_summaryData(Json{{"data", 3}}), Json(3));
  EXPECT_EQ(ProfilesPageModel::_summaryData(Json{{"x", 3}}), (Json{{"x", 3}}));
  EXPECT_THROW((void)ProfilesPageModel::_summaryData(Json::array()), std::invalid_argument);
}

TEST(ProfilesRecords, BasicAndBondReads) {
  ProfilesPageModel model;
  EXPECT_EQ(model.states().basicInfo.value(), BasicInfo{});
  EXPECT_EQ(model.states().bondBasicInfo.value(), BondBasicInfo{});
  EXPECT_EQ(model.states().industryInfo.value(), Json::object());
  EXPECT_EQ(model.states().holders.value(), Json::array());

  const BasicInfo etf = BasicInfo::fromJson(CompanyDataBook::basicInfo(QStringLiteral("02800.hk")).front());
  EXPECT_EQ(etf.outstandingShares, QStringLiteral("2500000"));
  EXPECT_EQ(etf.lotSize, 500);
  EXPECT_EQ(etf.etfListingDate->date(), QDate(1999, 11, 12));
  const Json written = etf.toJson();
  EXPECT_EQ(written.size(), 43u);
  EXPECT_EQ(written["etfListingDate"], "1999-11-12");
  EXPECT_EQ(written["derivativesMaturityDate"], "--");
  EXPECT_EQ(written.begin().key(), "symbol");
  EXPECT_EQ((--written.end()).key(), "managementFee");
  EXPECT_EQ(written["symbol"], "02800.hk");
  for (const char* bad : {R"({"derivativesMaturityDate": "--"})", R"({"symbol": 7})", R"({"strikePrice": "1.5"})",
                          R"({"lotSize": 1.5})", R"([1])"}) {
    EXPECT_THROW((void)BasicInfo::fromJson(*json::parse(std::string(bad))), std::invalid_argument) << bad;
  }
  EXPECT_EQ(BasicInfo::fromJson(*json::parse(std::string(R"({"derivativesMaturityDate": "2025-06-30T00:00:00"})")))
                .derivativesMaturityDate->date(),
            QDate(2025, 6, 30));

  const BondBasicInfo bond = BondBasicInfo::fromJson(CompanyDataBook::bond(QLatin1String(sim::kBookBondAssetId)));
  EXPECT_EQ(bond.boardCode, BoardType::mainBoard);
  EXPECT_EQ(bond.exNameHant, QStringLiteral("港交所"));
  EXPECT_EQ(bond.dividendDate, Json::array({"06-15", "12-15"}));
  EXPECT_EQ(bond.lotSize, 10000);
  EXPECT_EQ(bond.listingDate, 1592179200000LL);
  // Tolerant conversions and defaults.
  const BondBasicInfo loose = BondBasicInfo::fromJson(
      Json{{"secType", "2"}, {"annualRate", "3.5"}, {"lotSize", 100.9}, {"nameUs", 5}, {"dividendDate", "06-15"}});
  EXPECT_EQ(loose.secType, 2);
  EXPECT_EQ(loose.annualRate, 3.5);
  EXPECT_EQ(loose.lotSize, 100);
  EXPECT_EQ(loose.nameUs, QStringLiteral("5"));
  EXPECT_EQ(loose.nameHans, QStringLiteral("--"));
  EXPECT_EQ(loose.assetId, QString());
  EXPECT_EQ(loose.boardCode, BoardType::None);
  EXPECT_EQ(loose.dividendDate, Json::array());
  EXPECT_EQ(loose.toJson()["boardCode"], 0);
  EXPECT_THROW((void)BondBasicInfo::fromJson(Json{{"boardCode", 5}}), std::invalid_argument);
  EXPECT_THROW((void)BondBasicInfo::fromJson(Json{{"boardCode", -1}}), std::invalid_argument);
}

TEST_F(ProfilesModelSim, FetchesFillTheirStatesAndKeepThemOnEmptyOrBadAnswers) {
  const QString symbol = QStringLiteral("00700.hk");
  EXPECT_EQ(wait(model.fetchCompanyInfo(symbol)), LoadStatus::success);
  EXPECT_EQ(model.states().companyInfo.value().size(), 18u);
  EXPECT_EQ(model.states().companyInfo.value()["companySecretary"], "王小明<br>李大华");
  EXPECT_EQ(onlyBody(QLatin1String(sim::kComInfoPath)), (Json{{"symbol", "00700.hk"}}));
  EXPECT_EQ(wait(model.fetchStockholders(symbol)), LoadStatus::success);
  const Json holders = model.states().holders.value();
  EXPECT_EQ(holders.size(), 4u);
  EXPECT_EQ(wait(model.fetchDividends(symbol)), LoadStatus::success);
  EXPECT_EQ(wait(model.fetchRepurchase(symbol)), LoadStatus::success);
  EXPECT_TRUE(model.states().repurchases.value()[0].contains("purchasedRateSinceResolution"));
  EXPECT_EQ(wait(model.fetchSplits(symbol)), LoadStatus::success);
  EXPECT_EQ(model.states().splits.value()[1]["splitRatio"], "1:10");

  // {"data": []}: no data, the earlier holders stay.
  sim->enqueue(QLatin1String(sim::kHoldersPath), CompanyDataBook::scripted(SummaryScript::emptyData));
  EXPECT_EQ(wait(model.fetchStockholders(symbol)), LoadStatus::noData);
  EXPECT_EQ(model.states().holders.value(), holders);
  // A result that is an array is a failure, with no toast.
  sim->enqueue(QLatin1String(sim::kHoldersPath), CompanyDataBook::scripted(SummaryScript::arrayResult));
  EXPECT_EQ(wait(model.fetchStockholders(symbol)), LoadStatus::failed);
  EXPECT_EQ(model.states().holders.value(), holders);
  // A list of texts has data but no object: success, the company stays.
  const Json company = model.states().companyInfo.value();
  sim->enqueue(QLatin1String(sim::kComInfoPath), HttpReply::success(Json{{"data", Json::array({"a", "b"})}}));
  EXPECT_EQ(wait(model.fetchCompanyInfo(symbol)), LoadStatus::success);
  EXPECT_EQ(model.states().companyInfo.value(), company);
  sim->enqueue(QLatin1String(sim::kComInfoPath), HttpReply::failure(QStringLiteral("500"), QStringLiteral("busy")));
  EXPECT_EQ(wait(model.fetchCompanyInfo(symbol)), LoadStatus::failed);
  EXPECT_EQ(model.states().companyInfo.value(), company);
}

TEST_F(ProfilesModelSim, BasicAndBondReadsThatThrowAreFailures) {
  EXPECT_EQ(wait(model.fetchBasicInfo(QStringLiteral("SPY.us"))), LoadStatus::success);
  EXPECT_EQ(model.states().basicInfo.value().etfName, QStringLiteral("SPDR S&P 500 ETF Trust"));
  const BasicInfo spy = model.states().basicInfo.value();
  sim->enqueue(QLatin1String(sim::kSummaryBasicPath), CompanyDataBook::scripted(SummaryScript::badMaturity));
  EXPECT_EQ(wait(model.fetchBasicInfo(QStringLiteral("12345.hk"))), LoadStatus::failed);
  EXPECT_EQ(model.states().basicInfo.value(), spy);
  // An object (not a list) is data, and changes nothing.
  sim->enqueue(QLatin1String(sim::kSummaryBasicPath), HttpReply::success(Json{{"etfName", "x"}}));
  EXPECT_EQ(wait(model.fetchBasicInfo(QStringLiteral("SPY.us"))), LoadStatus::success);
  EXPECT_EQ(model.states().basicInfo.value(), spy);

  const QString bondId = QLatin1String(sim::kBookBondAssetId);
  EXPECT_EQ(wait(model.fetchBondBasicInfo(bondId)), LoadStatus::success);
  EXPECT_EQ(onlyBody(QLatin1String(sim::kBondBasicPath)), (Json{{"assetId", sim::kBookBondAssetId}}));
  EXPECT_EQ(model.states().bondBasicInfo.value().ccyType, QStringLiteral("HKD"));
  sim->enqueue(QLatin1String(sim::kBondBasicPath), CompanyDataBook::scripted(SummaryScript::boardCode7));
  EXPECT_EQ(wait(model.fetchBondBasicInfo(bondId)), LoadStatus::failed);
  EXPECT_EQ(model.states().bondBasicInfo.value().boardCode, BoardType::mainBoard);
}

TEST_F(ProfilesModelSim, IndustryCompletesOnlyOnceItsIndexIsApplied) {
  EXPECT_TRUE(wait(model.fetchIndustryInfo(QStringLiteral("00700.hk"))));
  EXPECT_EQ(model.states().industryInfo.value()["name"], "互动媒体及服务");
  EXPECT_EQ(onlyBody(QStringLiteral("/v3/index/quote"))["symbols"], Json::array({"HY5020.HK"}));
  const Json industry = model.states().industryInfo.value();

  // A late index answer holds the completion back until it was applied.
  sim->clearRequests();
  sim->enqueue(QStringLiteral("/v3/index/quote"),
               HttpReply::quote(Json::array({Json{{"symbol", "HY4510.HK"}, {"name", "软件服务"}, {"changeRate", 0.66}}}))
                   .after(700));
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(wait(model.fetchIndustryInfo(QStringLiteral("MSFT.us"))));
  EXPECT_GE(clock.elapsed(), 650);
  EXPECT_EQ(model.states().industryInfo.value()["name"], "软件服务");

  // Failed or empty answers complete with false and keep the record.
  const Json kept = model.states().industryInfo.value();
  sim->enqueue(QStringLiteral("/v3/index/quote"), HttpReply::quote(nullptr, QStringLiteral("500"), QStringLiteral("down")));
  EXPECT_FALSE(wait(model.fetchIndustryInfo(QStringLiteral("00700.hk"))));
  sim->enqueue(QStringLiteral("/v3/index/quote"), HttpReply::quote(Json::array()));
  EXPECT_FALSE(wait(model.fetchIndustryInfo(QStringLiteral("00700.hk"))));
  sim->enqueue(QLatin1String(sim::kBasicSymbolPath), HttpReply::failure(QStringLiteral("500"), QStringLiteral("down")));
  EXPECT_FALSE(wait(model.fetchIndustryInfo(QStringLiteral("00700.hk"))));
  EXPECT_EQ(model.states().industryInfo.value(), kept);
  (void)industry;

  // An empty code ends the chain before the index request.
  sim->clearRequests();
  sim->enqueue(QLatin1String(sim::kBasicSymbolPath),
               HttpReply::success(Json{{"data", Json::array({Json{{"subIndustryClassificationcode", ""}}})}}));
  EXPECT_FALSE(wait(model.fetchIndustryInfo(QStringLiteral("00700.hk"))));
  EXPECT_EQ(sim->hits(QStringLiteral("/v3/index/quote")), 0);
  // A symbol outside the book has no industry.
  EXPECT_FALSE(wait(model.fetchIndustryInfo(QStringLiteral("09988.hk"))));
  EXPECT_EQ(sim->hits(QStringLiteral("/v3/index/quote")), 0);
}

TEST_F(ProfilesModelSim, LateAnswerOfThePreviousSecurityIsDropped) {
  // A's holders are held back; B is asked for meanwhile and answers first.
  sim->route(QLatin1String(sim::kHoldersPath), [](const sim::RecordedRequest& r) {
    const QString symbol = json::qstr(r.json().value_or(Json::object()).value("symbol", Json()));
    if (symbol == u"AAPL.us") {
      return HttpReply::success(Json{{"data", Json::array({Json{{"holderName", "Vanguard"}}})}}).after(800);
    }
    return HttpReply::success(Json{{"data", CompanyDataBook::holders(symbol)}});
  });
  QCoro::Task<ProfilesPageModel::Status> first = model.fetchStockholders(QStringLiteral("AAPL.us"));
  ASSERT_TRUE(spinUntil([&] { return sim->hits(QLatin1String(sim::kHoldersPath)) == 1; }));
  QCoro::Task<ProfilesPageModel::Status> second = model.fetchStockholders(QStringLiteral("00700.hk"));
  EXPECT_EQ(wait(std::move(second)), LoadStatus::success);
  const Json holdersOfB = model.states().holders.value();
  EXPECT_EQ(holdersOfB, CompanyDataBook::holders(QStringLiteral("00700.hk")));
  EXPECT_EQ(wait(std::move(first)), std::nullopt);
  EXPECT_EQ(model.states().holders.value(), holdersOfB);
}

TEST_F(ProfilesModelSim, RefreshStartsWhatEachKindShows) {
  struct Case {
    core::AssetTargetType type;
    const char* id;
    QStringList paths;
  };
  const Case cases[] = {
      {core::AssetTargetType::warrant, "12345.hk", {QLatin1String(sim::kSummaryBasicPath)}},
      {core::AssetTargetType::bond, sim::kBookBondAssetId, {QLatin1String(sim::kBondBasicPath)}},
      {core::AssetTargetType::etf, "02800.hk", {QLatin1String(sim::kSummaryBasicPath), QLatin1String(sim::kDividendsPath)}},
      {core::AssetTargetType::stock,
       "00700.hk",
       {QLatin1String(sim::kComInfoPath), QLatin1String(sim::kHoldersPath), QLatin1String(sim::kDividendsPath),
        QLatin1String(sim::kRepurchasePath), QLatin1String(sim::kSplitsPath)}},
  };
  for (const Case& c : cases) {
    sim->clearRequests();
    ProfilesPageModel fresh;
    int notified = 0;
    QObject::connect(&fresh, &state::ChangeNotifier::changed, [&notified] { ++notified; });
    fresh.refreshModel(QString::fromLatin1(c.id), c.type);
    ASSERT_TRUE(spinUntil([&] { return sim->requests().size() >= c.paths.size(); }));
    QStringList seen;
    for (const auto& r : sim->requests()) seen.append(r.path);
    seen.sort();
    QStringList expected = c.paths;
    expected.sort();
    EXPECT_EQ(seen, expected) << c.id;
    // Stocks and ETFs have data in the book: their answers notify.
    if (c.type == core::AssetTargetType::stock || c.type == core::AssetTargetType::etf) {
      EXPECT_TRUE(spinUntil([&] { return notified >= c.paths.size(); }));
    }
  }
}

}  // namespace
}  // namespace qorvi::module::profiles
