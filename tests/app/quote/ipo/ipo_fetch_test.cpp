// The IPO requests against the simulated broker and market-data services:
// each one's client, path, body and trading header, what its answer reads as,
// and that an answer it cannot read fails the call once, without a retry.
#include "../http/quote_sim_fixture.h"
#include "app/core/utils/request/header_interceptor.h"
#include "app/quote/ipo/ipo_fetch.h"

#include <gtest/gtest.h>

namespace qorvi::quote::ipo {
namespace {

using sim::HttpReply;
using sim::Service;

// The IPO data service sits under its base's "/api".
const char* const kIpoPaths[] = {kBeListedPath, kTableListPath, kOfferingDetailPath, kCompanyProfilePath, kNoticePath};
QString path(const char* p) {
  for (const char* ipo : kIpoPaths) {
    if (p == ipo) return QStringLiteral("/api") + QString::fromLatin1(p);
  }
  return QString::fromLatin1(p);
}

class IpoFetchTest : public test::QuoteSimFixture {
protected:
  void SetUp() override {
    test::QuoteSimFixture::SetUp();
    // The header step sends a caller's session only for a bound account holding it.
    core::HeaderStepHost host;
    host.accountHoldingSession = [](const QString& session) -> std::optional<core::HeaderStepHost::AccountState> {
      if (session != u"trade-a") return std::nullopt;
      return core::HeaderStepHost::AccountState{QStringLiteral("A1"), session, std::nullopt, true};
    };
    core::HeaderStepHost::install(host);
  }
  void TearDown() override {
    core::HeaderStepHost::install({});
    test::QuoteSimFixture::TearDown();
  }

  // Answers `p` on `service` with `reply`, so the request's own bytes are what is checked.
  void answer(Service service, const char* p, HttpReply reply) {
    sim->route(service, path(p), [reply](const sim::RecordedRequest&) { return reply; });
  }
  [[nodiscard]] sim::RecordedRequest only(const char* p) const {
    const auto requests = sim->requests(path(p));
    EXPECT_EQ(requests.size(), 1) << p;
    return requests.isEmpty() ? sim::RecordedRequest{} : requests.first();
  }
  [[nodiscard]] static std::string body(const sim::RecordedRequest& r) { return r.body.toStdString(); }
};

const Json kItem = Json{{"stockCode", "02476"}, {"stockName", "祥云科技"}, {"isEffect", "1"}, {"timeUnit", "hour"}};

TEST_F(IpoFetchTest, IpoListNamesTheAccountAndSendsTheTradingHeaderOnlyWhenGiven) {
  answer(Service::trade, kIpoListPath, HttpReply::success(Json{{"output", Json::array({kItem, kItem})}}));
  const auto signedIn = wait(fetchIPOList(QStringLiteral("A1"), QStringLiteral("trade-a")));
  ASSERT_TRUE(signedIn.isSuccess());
  ASSERT_EQ(signedIn.success().output.size(), 2u);
  EXPECT_EQ(signedIn.success().output[0].stockName, QStringLiteral("祥云科技"));
  EXPECT_EQ(signedIn.success().output[0].timeUnit, TimeUnit::hour);
  const auto sent = only(kIpoListPath);
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(body(sent), R"({"accountNo":"A1","stockCode":null})");
  EXPECT_EQ(sent.header("Trade-Session"), "trade-a");

  sim->clearRequests();
  const auto anonymous = wait(fetchIPOList(std::nullopt, std::nullopt));
  ASSERT_TRUE(anonymous.isSuccess());
  const auto bare = only(kIpoListPath);
  EXPECT_EQ(body(bare), R"({"stockCode":null})");
  EXPECT_FALSE(bare.hasHeader("Trade-Session"));

  // No "output": an empty list, not a failure.
  answer(Service::trade, kIpoListPath, HttpReply::success(Json::object()));
  const auto empty = wait(fetchIPOList(QStringLiteral("A1"), std::nullopt));
  ASSERT_TRUE(empty.isSuccess());
  EXPECT_TRUE(empty.success().output.empty());
}

TEST_F(IpoFetchTest, BaseInfoUsesTheSignedInPathOnlyWithAccountAndSession) {
  answer(Service::trade, kIpoBaseInfoPath, HttpReply::success(Json{{"output", Json::array({kItem})}}));
  answer(Service::trade, kIpoBaseInfoLoginPath, HttpReply::success(Json{{"output", Json::array({kItem})}}));
  const struct {
    std::optional<QString> account;
    std::optional<QString> session;
    const char* path;
    const char* body;
  } cases[] = {
      {QStringLiteral("A1"), std::nullopt, kIpoBaseInfoPath, R"({"stockCode":"02476","accountNo":"A1"})"},
      {std::nullopt, std::nullopt, kIpoBaseInfoPath, R"({"stockCode":"02476"})"},
      {std::nullopt, QStringLiteral("trade-a"), kIpoBaseInfoPath, R"({"stockCode":"02476"})"},
      {QStringLiteral("A1"), QStringLiteral("trade-a"), kIpoBaseInfoLoginPath, R"({"stockCode":"02476","accountNo":"A1"})"},
      {QStringLiteral(""), QStringLiteral(""), kIpoBaseInfoPath, R"({"stockCode":"02476"})"},
  };
  for (const auto& c : cases) {
    sim->clearRequests();
    const auto result = wait(getIPOBaseInfo(c.account, QStringLiteral("02476"), c.session));
    ASSERT_TRUE(result.isSuccess()) << c.body;
    EXPECT_EQ(result.success().output.size(), 1u);
    ASSERT_EQ(sim->requests().size(), 1) << c.path;
    const auto sent = only(c.path);
    EXPECT_EQ(body(sent), c.body);
    const bool session = c.session && !c.session->isEmpty();
    EXPECT_EQ(sent.hasHeader("Trade-Session"), session) << c.body;
    if (session) EXPECT_EQ(sent.header("Trade-Session"), "trade-a");
  }
}

TEST_F(IpoFetchTest, DetailListGoesToTheBrokerApi) {
  answer(Service::api, kIpoDetailsPath,
         HttpReply::success(Json{{"output", Json::array({Json{{"symbol", "02476.hk"}, {"issuePriceF", 3.1},
                                                              {"issuePriceC", "3.5"}}})}}));
  const auto result = wait(fetchIPODetailList({QStringLiteral("02476.hk"), QStringLiteral("09860.hk")}));
  ASSERT_TRUE(result.isSuccess());
  ASSERT_EQ(result.success().size(), 1u);
  EXPECT_EQ(result.success()[0].issuePriceC, 3.5);
  EXPECT_EQ(result.success()[0].admissionFee, std::nullopt);
  EXPECT_EQ(body(only(kIpoDetailsPath)), R"({"codes":["02476.hk","09860.hk"]})");

  answer(Service::api, kIpoDetailsPath, HttpReply::success(nullptr));
  const auto none = wait(fetchIPODetailList({QStringLiteral("02476.hk")}));
  ASSERT_TRUE(none.isSuccess());
  EXPECT_TRUE(none.success().empty());
}

TEST_F(IpoFetchTest, UnreadableAnswersFailOnceWithTheClientsParseFailure) {
  // Broker: an element that is no record, a payload that is no map.
  answer(Service::api, kIpoDetailsPath, HttpReply::success(Json{{"output", Json::array({1})}}));
  const auto detail = wait(fetchIPODetailList({QStringLiteral("02476.hk")}));
  ASSERT_TRUE(detail.isFailure());
  EXPECT_EQ(detail.failure().type, core::ErrorType::parser);
  answer(Service::trade, kIpoListPath, HttpReply::success(Json::array()));
  const auto list = wait(fetchIPOList(QStringLiteral("A1"), std::nullopt));
  ASSERT_TRUE(list.isFailure());
  EXPECT_EQ(list.failure().type, core::ErrorType::parser);

  // Market data: a list where an object belongs and the other way round.
  answer(Service::quoteHk, kIpoRankPath, HttpReply::quote(Json::array()));
  answer(Service::quoteIpo, kTableListPath, HttpReply::quote("x"));
  answer(Service::quoteIpo, kBeListedPath, HttpReply::quote(Json{{"stockName", "x"}}));
  answer(Service::quoteIpo, kOfferingDetailPath, HttpReply::quote(Json::array()));
  answer(Service::quoteIpo, kCompanyProfilePath, HttpReply::quote(7));
  answer(Service::quoteIpo, kNoticePath, HttpReply::quote(Json::array()));
  EXPECT_TRUE(wait(fetchIPORank(1)).isFailure());
  EXPECT_TRUE(wait(fetchTableList(1, QStringLiteral("1"))).isFailure());
  EXPECT_TRUE(wait(fetchBeListed()).isFailure());
  EXPECT_TRUE(wait(fetchOfferingDetail(QStringLiteral("02476.hk"), QString())).isFailure());
  EXPECT_TRUE(wait(fetchCompanyProfile(QStringLiteral("02476.hk"))).isFailure());
  EXPECT_TRUE(wait(fetchNoticeUrl(QStringLiteral("02476.hk"))).isFailure());
  answer(Service::quoteIpo, kBeListedPath, HttpReply::quote(Json::array({Json{{"stockName", "x"}}, 3})));
  EXPECT_TRUE(wait(fetchBeListed()).isFailure());

  // A server error is given back as it is; nothing is sent again.
  sim->clearRequests();
  answer(Service::trade, kIpoListPath, HttpReply::raw(500));
  EXPECT_TRUE(wait(fetchIPOList(QStringLiteral("A1"), QStringLiteral("trade-a"))).isFailure());
  answer(Service::quoteIpo, kOfferingDetailPath, HttpReply::raw(502));
  EXPECT_TRUE(wait(fetchOfferingDetail(QStringLiteral("02476.hk"), QString())).isFailure());
  EXPECT_EQ(sim->hits(path(kIpoListPath)), 1);
  EXPECT_EQ(sim->hits(path(kOfferingDetailPath)), 1);
}

TEST_F(IpoFetchTest, RankingAndBasicInfoGoToTheHongKongAdapter) {
  answer(Service::quoteHk, kIpoRankPath,
         HttpReply::quote(Json{{"total", 1}, {"list", Json::array({Json{{"symbol", "01519.hk"}, {"price", "4.2"}}})}}));
  const auto unsorted = wait(fetchIPORank(2));
  ASSERT_TRUE(unsorted.isSuccess());
  ASSERT_EQ(unsorted.success().list.size(), 1u);
  EXPECT_EQ(unsorted.success().list[0].price, 4.2);
  const Json first = only(kIpoRankPath).json().value();
  EXPECT_EQ(first["pageNum"], 2);
  EXPECT_EQ(first["pageSize"], 20);
  EXPECT_EQ(first["sortField"], "");
  EXPECT_EQ(first["sortType"], 0);

  sim->clearRequests();
  (void)wait(fetchIPORank(1, QStringLiteral("firstDayChangeRate"), true));
  const Json sorted = only(kIpoRankPath).json().value();
  EXPECT_EQ(sorted["sortField"], "firstDayChangeRate");
  EXPECT_EQ(sorted["sortType"], 1);
  EXPECT_EQ(sim->hits(Service::quoteIpo), 0);

  answer(Service::quoteHk, kStockBasicInfoPath,
         HttpReply::quote(Json::array({Json{{"symbol", "02476.hk"}, {"name", "祥云科技"}, {"lotSize", 1000},
                                            {"preClose", 3.9}}})));
  const auto info = wait(fetchIpoBaseInfo({QStringLiteral("02476.hk")}));
  ASSERT_TRUE(info.isSuccess());
  ASSERT_EQ(info.success().size(), 1u);
  EXPECT_EQ(info.success()[0].name, QStringLiteral("祥云科技"));
  EXPECT_EQ(info.success()[0].preClose, 3);
  EXPECT_EQ(only(kStockBasicInfoPath).json().value()["symbols"], Json::array({"02476.hk"}));
}

TEST_F(IpoFetchTest, ListingsAndDetailGoToTheIpoAdapterWithTheAssetIdUnchanged) {
  answer(Service::quoteIpo, kBeListedPath,
         HttpReply::quote(Json::array({Json{{"stockName", "明川医疗-B"}, {"oneLotSuccRate", 1234}}})));
  const auto listed = wait(fetchBeListed());
  ASSERT_TRUE(listed.isSuccess());
  ASSERT_EQ(listed.success().size(), 1u);
  EXPECT_EQ(listed.success()[0].oneLotSuccRate, 1234.0);
  EXPECT_TRUE(only(kBeListedPath).body.isEmpty());

  answer(Service::quoteIpo, kTableListPath,
         HttpReply::quote(Json{{"list", Json::array({Json{{"companyName", "途安物流"}, {"status", 1}}})}}));
  const auto table = wait(fetchTableList(3, QStringLiteral("1")));
  ASSERT_TRUE(table.isSuccess());
  EXPECT_EQ(table.success().list.at(0).status, QStringLiteral("1"));
  EXPECT_EQ(body(only(kTableListPath)), R"({"pageNum":3,"pageSize":20,"status":"1"})");

  answer(Service::quoteIpo, kOfferingDetailPath,
         HttpReply::quote(Json{{"publishedData", Json{{"oneLotShare", "1000"}, {"expectMarketVal", "(约)12.5"}}}}));
  const auto offering = wait(fetchOfferingDetail(QStringLiteral("02476.hk"), QStringLiteral("祥云科技")));
  ASSERT_TRUE(offering.isSuccess());
  EXPECT_EQ(offering.success().publishedData.oneLotShare, 1000);
  EXPECT_EQ(offering.success().publishedData.expectMarketValue(), 12.5);
  EXPECT_EQ(body(only(kOfferingDetailPath)), R"({"code":"02476.hk","name":"祥云科技"})");

  answer(Service::quoteIpo, kCompanyProfilePath,
         HttpReply::quote(Json{{"boardName", "主板"}, {"sponsor", Json::array({Json{{"sponsor", "华信"}}})}}));
  const auto profile = wait(fetchCompanyProfile(QStringLiteral("02476.hk")));
  ASSERT_TRUE(profile.isSuccess());
  EXPECT_EQ(profile.success().sponsor.size(), 1u);
  EXPECT_EQ(body(only(kCompanyProfilePath)), R"({"code":"02476.hk","name":""})");

  answer(Service::quoteIpo, kNoticePath, HttpReply::quote(Json{{"downloadPath", "https://ipo.example/n.pdf"}}));
  const auto notice = wait(fetchNoticeUrl(QStringLiteral("02476")));
  ASSERT_TRUE(notice.isSuccess());
  EXPECT_EQ(notice.success(), QStringLiteral("https://ipo.example/n.pdf"));
  EXPECT_EQ(body(only(kNoticePath)), R"({"code":"02476","name":""})");
  answer(Service::quoteIpo, kNoticePath, HttpReply::quote(Json{{"downloadPath", nullptr}}));
  const auto noPath = wait(fetchNoticeUrl(QStringLiteral("02476")));
  ASSERT_TRUE(noPath.isSuccess());
  EXPECT_EQ(noPath.success(), std::nullopt);
  // The service's answer for a code it does not know: an empty object.
  answer(Service::quoteIpo, kNoticePath, HttpReply::quote(Json::object()));
  const auto unknown = wait(fetchNoticeUrl(QStringLiteral("09999")));
  ASSERT_TRUE(unknown.isSuccess());
  EXPECT_EQ(unknown.success(), std::nullopt);
}

}  // namespace
}  // namespace qorvi::quote::ipo
