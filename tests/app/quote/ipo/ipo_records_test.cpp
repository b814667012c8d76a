// The IPO records read what the services send, loosely typed, and write it
// back in the services' key order; the derived values of an open IPO.
#include "app/quote/ipo/available_item.h"
#include "app/quote/ipo/be_listed_item.h"
#include "app/quote/ipo/company_profile.h"
#include "app/quote/ipo/ipo_rank.h"
#include "app/quote/ipo/ipo_stock_base_info.h"
#include "app/quote/ipo/offering_details.h"

#include <gtest/gtest.h>

namespace qorvi::quote::ipo {
namespace {

std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

Json parse(const char* text) { return Json::parse(text); }

// An item as the broker writes it, numbers partly as text.
Json sampleItem() {
  return parse(R"({"allotDate":"20261229","appDate":"20261218","appDealine":"202612221200",
    "appDealineSF":"202612211200","appDealine2":"202612221200","appFeeCash":"50.0","appFeeFinance":100,
    "currency":"HKD","defaultFinPercentage":90,"finInterestRate":"3.8","initialPrice":3.1,"issuePrice":3.5,
    "offerPrice":0,"paymentDate":"20261222","pricingDate":"20261223","refundDate":"20261229",
    "stockCode":"02476","stockName":"祥云科技","tradeDate":"20261230","isEffect":1,"ipoStatus":"1",
    "orderNumber":"","time":"2","timeUnit":"Day","isShowTime":true,
    "ipoDetail":{"symbol":"02476.hk","issuePriceF":3.1,"issuePriceC":"3.5"}})");
}

TEST(AvailableItemTest, ReadsLooselyAndRoundTripsInTheServicesOrder) {
  const AvailableItem item = AvailableItem::fromJson(sampleItem());
  EXPECT_EQ(item.appFeeCash, 50.0);
  EXPECT_EQ(item.finInterestRate, 3.8);
  EXPECT_EQ(item.isEffect, QStringLiteral("1"));  // a number keeps its text form
  EXPECT_EQ(item.time, 2);
  EXPECT_EQ(item.timeUnit, TimeUnit::day);
  EXPECT_EQ(item.ipoDetail.issuePriceC, 3.5);
  EXPECT_EQ(item.ipoDetail.admissionFee, std::nullopt);

  const Json written = item.toJson();
  EXPECT_EQ(keysOf(written), keysOf(sampleItem()));
  EXPECT_EQ(written["timeUnit"], "DAY");
  EXPECT_EQ(written["ipoDetail"], parse(R"({"symbol":"02476.hk","issuePriceF":3.1,"issuePriceC":3.5,"admissionFee":null})"));
  EXPECT_EQ(AvailableItem::fromJson(written), item);

  // The price summary is always there, and a list skips what is no item.
  const AvailableItem bare = AvailableItem::fromJson(Json::object());
  EXPECT_EQ(bare.ipoDetail, IPODetail{});
  EXPECT_EQ(bare.toJson()["ipoDetail"]["symbol"], "");
  const IPOList list = IPOList::fromJson(Json{{"output", Json::array({sampleItem(), 5, nullptr})}});
  ASSERT_EQ(list.output.size(), 1u);
  EXPECT_EQ(IPOList::fromJson(list.toJson()), list);
  EXPECT_TRUE(IPOList::fromJson(Json{{"output", "x"}}).output.empty());
}

TEST(AvailableItemTest, TimeUnitByNameInAnyCase) {
  const struct {
    Json value;
    std::optional<TimeUnit> unit;
    Json written;
  } cases[] = {
      {"day", TimeUnit::day, "DAY"},         {"Day", TimeUnit::day, "DAY"},     {"DAY", TimeUnit::day, "DAY"},
      {"hour", TimeUnit::hour, "HOUR"},      {"mInute", TimeUnit::minute, "MINUTE"},
      {"WEEK", std::nullopt, nullptr},       {nullptr, std::nullopt, nullptr}, {3, std::nullopt, nullptr},
  };
  for (const auto& c : cases) {
    Json json = Json::object();
    if (!c.value.is_null()) json["timeUnit"] = c.value;
    const AvailableItem item = AvailableItem::fromJson(json);
    EXPECT_EQ(item.timeUnit, c.unit) << c.value.dump();
    EXPECT_EQ(item.toJson()["timeUnit"], c.written) << c.value.dump();
  }
  EXPECT_EQ(TimeUnitExtent::getName(TimeUnit::day), QStringLiteral("天"));
  EXPECT_EQ(TimeUnitExtent::getName(TimeUnit::hour), QStringLiteral("小时"));
  EXPECT_EQ(TimeUnitExtent::getName(TimeUnit::minute), QStringLiteral("分钟"));
}

TEST(AvailableItemTest, ClosingTimesAndDates) {
  const struct {
    const char* text;
    const char* shown;
    std::optional<QDateTime> at;
  } cases[] = {
      {"20261222", "2026-12-22", std::nullopt},  // a date alone has no closing instant
      {"202612221200", "2026-12-22 12:00", QDateTime(QDate(2026, 12, 22), QTime(12, 0))},
      {"20261222093005", "2026-12-22 09:30", QDateTime(QDate(2026, 12, 22), QTime(9, 30, 5))},
      {"", "--", std::nullopt},
      {"closing", "--", std::nullopt},
      {"2026122212xx", "--", std::nullopt},
  };
  for (const auto& c : cases) {
    AvailableItem item;
    item.appDealine2 = item.appDealine = item.appDealineSF = QString::fromLatin1(c.text);
    EXPECT_EQ(item.appDealine2DateTimeString(), QString::fromLatin1(c.shown)) << c.text;
    EXPECT_EQ(item.appDealine2DateTime(), c.at) << c.text;
    EXPECT_EQ(item.appDealineDateTime(), c.at) << c.text;
    EXPECT_EQ(item.appDealineSFDateTime(), c.at) << c.text;
  }

  const struct {
    const char* text;
    std::optional<QDate> date;
  } dates[] = {
      {"20261222", QDate(2026, 12, 22)},   {"2026-12-29", QDate(2026, 12, 29)},
      {"2026-12-29 10:00:00", QDate(2026, 12, 29)}, {"", std::nullopt},
      {"tomorrow", std::nullopt},          {"2026-12", std::nullopt},
  };
  for (const auto& d : dates) {
    AvailableItem item;
    item.paymentDate = item.allotDate = QString::fromLatin1(d.text);
    const auto payment = item.paymentDateTime();
    const auto allot = item.allotDateTime();
    EXPECT_EQ(payment ? std::optional<QDate>(payment->date()) : std::nullopt, d.date) << d.text;
    EXPECT_EQ(allot ? std::optional<QDate>(allot->date()) : std::nullopt, d.date) << d.text;
  }
}

TEST(AvailableItemTest, LeverageIsExactAndFlooredAndNoneFromAHundredPercent) {
  const struct {
    double percent;
    std::optional<std::int64_t> multiple;
  } cases[] = {
      {90, 10}, {80, 5}, {0, 1}, {66.67, 3}, {50, 2}, {99.99, 10000}, {100, std::nullopt}, {120, std::nullopt},
  };
  for (const auto& c : cases) {
    AvailableItem item;
    item.defaultFinPercentage = c.percent;
    EXPECT_EQ(item.leverageMultiple(), c.multiple) << c.percent;
  }
  AvailableItem nan;
  nan.defaultFinPercentage = std::nan("");
  EXPECT_EQ(nan.leverageMultiple(), std::nullopt);
}

TEST(IPODetailTest, PricesAbsentOnlyWhenMissingOrNull) {
  const IPODetail d = IPODetail::fromJson(parse(R"({"symbol":2476,"issuePriceC":"6.8","admissionFee":"none"})"));
  EXPECT_EQ(d.symbol, QStringLiteral("2476"));
  EXPECT_EQ(d.issuePriceF, std::nullopt);
  EXPECT_EQ(d.issuePriceC, 6.8);
  EXPECT_EQ(d.admissionFee, 0.0);  // present but no number
  const Json written = d.toJson();
  EXPECT_EQ(keysOf(written), (std::vector<std::string>{"symbol", "issuePriceF", "issuePriceC", "admissionFee"}));
  EXPECT_TRUE(written["issuePriceF"].is_null());
  EXPECT_EQ(IPODetail::fromJson(parse(R"({"issuePriceF":true})")).issuePriceF, 1.0);
}

TEST(IpoRankTest, RowsReadUpdateAndSortValues) {
  const IpoRankItem row = IpoRankItem::fromJson(parse(R"({"amount":"1200.5","continuousRiseDays":3.9,
    "firstDayChangeRate":25.5,"listingDate":"2026-12-01","name":"途安物流","price":4.2,"symbol":"01519.hk",
    "totalChangeRate":5000,"oneLotSuccRate":"1234"})"));
  EXPECT_EQ(row.amount, 1200.5);
  EXPECT_EQ(row.continuousRiseDays, 3);
  EXPECT_EQ(row.oneLotSuccRate, 1234.0);
  EXPECT_EQ(row.htOneLotProfitFD, std::nullopt);
  EXPECT_EQ(row.change, 0.0);
  const Json written = row.toJson();
  EXPECT_EQ(keysOf(written),
            (std::vector<std::string>{"amount", "changeRate", "continuousRiseDays", "firstDayChangeRate", "issuePrice",
                                      "listingDate", "name", "price", "symbol", "time", "totalChangeRate", "volume",
                                      "yearChangeRate", "htOneLotProfitFD", "oneLotSuccRate"}));
  EXPECT_FALSE(written.contains("change"));

  SnapshotModel noLast;
  noLast.symbol = QStringLiteral("01519.hk");
  noLast.change = -0.12;
  const IpoRankItem kept = row.update(noLast);
  EXPECT_EQ(kept.price, 4.2);
  EXPECT_EQ(kept.change, -0.12);
  EXPECT_EQ(kept.name, row.name);
  SnapshotModel withLast = noLast;
  withLast.last = 4.5;
  withLast.change = std::nullopt;
  withLast.amount = 99;  // nothing else is taken
  const IpoRankItem moved = row.update(withLast);
  EXPECT_EQ(moved.price, 4.5);
  EXPECT_EQ(moved.change, std::nullopt);
  EXPECT_EQ(moved.amount, 1200.5);

  using Ext = IpoRankItemExtension;
  EXPECT_EQ(Ext::attribute(row, QStringLiteral("name")), std::nullopt);
  EXPECT_EQ(Ext::attribute(row, QStringLiteral("htOneLotProfitFD")), std::nullopt);
  EXPECT_EQ(Ext::attribute(row, QStringLiteral("listingDate")), IpoRankAttribute(QStringLiteral("2026-12-01")));
  EXPECT_EQ(Ext::attribute(row, QStringLiteral("continuousRiseDays")), IpoRankAttribute(3.0));
  EXPECT_EQ(Ext::attribute(row, QStringLiteral("totalChangeRate")), IpoRankAttribute(5000.0));
  EXPECT_EQ(Ext::attribute(row, QStringLiteral("oneLotSuccRate")), IpoRankAttribute(1234.0));
  EXPECT_EQ(Ext::attribute(row, QStringLiteral("Price")), std::nullopt);  // keys are exact
}

TEST(IpoRankTest, PagesWriteTheirKeysInTheirOwnOrder) {
  const Json page = parse(R"({"total":"41","list":[{"name":"a"},7],"pageNum":2,"pageSize":20,"size":20,
    "startRow":21,"endRow":40,"pages":3,"prePage":1,"nextPage":3,"isFirstPage":false,"isLastPage":"false",
    "hasPreviousPage":true,"hasNextPage":1,"navigatePages":8,"navigateFirstPage":1,"navigateLastPage":3})");
  const IpoRankList rank = IpoRankList::fromJson(page);
  EXPECT_EQ(rank.total, 41);
  ASSERT_EQ(rank.list.size(), 1u);
  EXPECT_TRUE(rank.hasNextPage);
  EXPECT_FALSE(rank.isLastPage);
  EXPECT_EQ(keysOf(rank.toJson()),
            (std::vector<std::string>{"endRow", "hasNextPage", "hasPreviousPage", "isFirstPage", "isLastPage", "list",
                                      "navigateFirstPage", "navigateLastPage", "navigatePages", "nextPage", "pageNum",
                                      "pageSize", "pages", "prePage", "size", "startRow", "total"}));
  EXPECT_EQ(IpoRankList::fromJson(rank.toJson()), rank);

  const TableList table = TableList::fromJson(page);
  EXPECT_EQ(keysOf(table.toJson()),
            (std::vector<std::string>{"total", "list", "pageNum", "pageSize", "size", "startRow", "endRow", "pages",
                                      "prePage", "nextPage", "isFirstPage", "isLastPage", "hasPreviousPage",
                                      "hasNextPage", "navigatePages", "navigateFirstPage", "navigateLastPage"}));
  const TableItem item = TableItem::fromJson(parse(R"({"boardName":1,"status":1,"companyName":"明川医疗"})"));
  EXPECT_EQ(item.status, QStringLiteral("1"));
  EXPECT_EQ(keysOf(item.toJson()), (std::vector<std::string>{"companyName", "status", "applyDate", "boardName"}));
  EXPECT_TRUE(TableList::fromJson(Json::object()).list.empty());
}

TEST(BeListedItemTest, TextsFromAnythingAndTheRateOnlyOncePublished) {
  const BeListedItem b = BeListedItem::fromJson(parse(R"({"stockName":"明川医疗-B","subMultiple":"12.5",
    "oneLotAmount":9300,"expectMarketVal":true,"pubResultStatus":"1","sponsor":null})"));
  EXPECT_EQ(b.subMultiple, 12.5);
  EXPECT_EQ(b.oneLotAmount, QStringLiteral("9300"));
  EXPECT_EQ(b.expectMarketVal, QStringLiteral("true"));
  EXPECT_EQ(b.pubResultStatus, 1);
  EXPECT_EQ(b.sponsor, QString());
  EXPECT_EQ(b.oneLotSuccRate, std::nullopt);
  const Json written = b.toJson();
  EXPECT_TRUE(written["oneLotSuccRate"].is_null());
  EXPECT_EQ(written.size(), 16u);
  EXPECT_EQ(BeListedItem::fromJson(written), b);
}

TEST(OfferingDetailsTest, EveryPartIsPresentAndReadLoosely) {
  const OfferingDetails empty = OfferingDetails::fromJson(Json::object());
  EXPECT_EQ(empty.financingOverviewA.subMultiple, std::nullopt);
  EXPECT_EQ(empty.financingOverviewB.subMultiple, 0.0);
  EXPECT_EQ(empty.publishedData, PublishedData{});
  EXPECT_EQ(empty.newCalendar, NewCalendar{});
  const Json written = empty.toJson();
  EXPECT_EQ(keysOf(written), (std::vector<std::string>{"financingOverviewA", "financingOverviewB", "newCalendar",
                                                       "publishedData", "stockBaseInfo"}));
  EXPECT_TRUE(written["financingOverviewA"]["subMultiple"].is_null());
  EXPECT_EQ(written["financingOverviewB"]["subMultiple"], 0.0);
  EXPECT_EQ(written["financingOverviewA"].size(), 15u);
  EXPECT_EQ(written["publishedData"].size(), 15u);

  const OfferingDetails d = OfferingDetails::fromJson(parse(R"({
    "publishedData":{"oneLotShare":"500","issuePriceF":"3.2","issuePriceC":"cheap","placingShares":1.5e8},
    "financingOverviewA":"not a part","financingOverviewB":{"subMultiple":"35.2","callBackShare":"12.7"},
    "newCalendar":{"subEndDate":20261222}})"));
  EXPECT_EQ(d.publishedData.oneLotShare, 500);
  EXPECT_EQ(d.publishedData.issuePriceF, 3.2);
  EXPECT_EQ(d.publishedData.issuePriceC, 0.0);
  EXPECT_EQ(d.financingOverviewA, FinancingOverviewA{});
  EXPECT_EQ(d.financingOverviewB.callBackShare, 12);
  EXPECT_EQ(d.subMultiple(), 35.2);  // A has none, so B's
  EXPECT_EQ(d.newCalendar.subEndDate, QStringLiteral("20261222"));
  EXPECT_EQ(OfferingDetails::fromJson(d.toJson()), d);
}

TEST(OfferingDetailsTest, ExpectedMarketValueWithoutRemarksOrUnits) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"", std::nullopt},           {"--", std::nullopt},       {"(约)12.5", 12.5},
      {"10.5(含超额)", 10.5},       {"1,234.5 (HKD)", 1234.5}, {"12.3亿", 12.3},
      {"(a) 7 (b)", std::nullopt},  {"1.2.3", std::nullopt},    {"()8", 8.0},
      {"约12亿\n(含超额)", 12.0},
  };
  for (const auto& c : cases) {
    PublishedData p;
    p.expectMarketVal = QString::fromUtf8(c.text);
    EXPECT_EQ(p.expectMarketValue(), c.value) << c.text;
  }
}

TEST(CompanyProfileTest, ListsOnlyFromListsAndTextsFromAnything) {
  const CompanyProfileBean c = CompanyProfileBean::fromJson(parse(R"({"symbol":"02476.hk","boardName":123,
    "companyProfile":false,"sponsor":{"sponsor":"x"},
    "underwriter":[{"code":"U1","underwriter":"华信证券","nearlyYearNum":"4"},"stray"],
    "cornerstoneInvestor":[{"investor":"长青基金","subscribedNum":"1.5e7","proportion":12.5,"firstDayGoUp":null}]})"));
  EXPECT_EQ(c.boardName, QStringLiteral("123"));
  EXPECT_EQ(c.companyProfile, QStringLiteral("false"));
  EXPECT_TRUE(c.sponsor.empty());
  ASSERT_EQ(c.underwriter.size(), 1u);
  EXPECT_EQ(c.underwriter[0].nearlyYearNum, 4);
  EXPECT_EQ(c.underwriter[0].listedDate, std::nullopt);
  ASSERT_EQ(c.cornerstoneInvestor.size(), 1u);
  EXPECT_EQ(c.cornerstoneInvestor[0].subscribedNum, 1.5e7);
  EXPECT_EQ(c.cornerstoneInvestor[0].firstDayGoUp, std::nullopt);
  const Json written = c.toJson();
  EXPECT_EQ(keysOf(written), (std::vector<std::string>{"symbol", "boardName", "industryName", "majorShareholders",
                                                       "companyDirector", "companyProfile", "cornerstoneInvestor",
                                                       "sponsor", "underwriter"}));
  EXPECT_EQ(keysOf(written["cornerstoneInvestor"][0]),
            (std::vector<std::string>{"code", "investor", "subscribedNum", "proportion", "nearlyYearNum",
                                      "firstDayGoUp", "restrictedEndDate"}));
  EXPECT_EQ(written["sponsor"], Json::array());
  EXPECT_EQ(CompanyProfileBean::fromJson(written), c);
}

TEST(IpoStockBaseInfoTest, IntegersTruncatedAndKeysInOrder) {
  const IpoStockBaseInfo b =
      IpoStockBaseInfo::fromJson(parse(R"({"name":"祥云科技","preClose":12.9,"lotSize":"1000","ipoStatus":"2.7"})"));
  EXPECT_EQ(b.preClose, 12);
  EXPECT_EQ(b.lotSize, 1000);
  EXPECT_EQ(b.ipoStatus, 2);
  EXPECT_EQ(b.currency, QString());
  const Json written = b.toJson();
  EXPECT_EQ(keysOf(written),
            (std::vector<std::string>{"currency", "delistingDate", "hkConnectSh", "hkConnectSz", "hsSymbol",
                                      "ipoStatus", "listingDate", "lotSize", "market", "marketStatus", "name",
                                      "preClose", "securityStatus", "shortName", "spread", "stockOwner", "stockType",
                                      "symbol", "usSymbol", "warrantType"}));
  EXPECT_EQ(IpoStockBaseInfo::fromJson(written), b);
}

}  // namespace
}  // namespace qorvi::quote::ipo
