// The finance tab's model against the simulator's company-data book, on a
// fake clock: request bodies and dates, the series and slices it builds,
// failures that keep the old lists, and answers that lost their race.
#include "../../../quote/http/quote_sim_fixture.h"
#include "app/module/utils/finance/finance_model.h"
#include "app/module/utils/finance/statements/statement_request.h"
#include "clock/fake_clock.h"
#include "simulator/company_data_book.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::module::finance {
namespace {

using sim::HttpReply;

Json report(const char* type, const char* date, double amount) {
  return Json{{"reportType", type}, {"reportDate", date}, {"netProfit", amount}, {"netProfitYoY", amount / 10.0}};
}

Json segment(const char* type, const char* date, const char* segmentType, std::optional<const char*> name,
             std::optional<double> ratio) {
  Json s{{"reportType", type}, {"reportDate", date}, {"segmentType", segmentType}, {"operatingIncome", 100.0}};
  if (name) s["name"] = *name;
  if (ratio) s["incomeRatio"] = *ratio;
  return s;
}

QStringList labels(const std::vector<DataItem>& items) {
  QStringList out;
  for (const DataItem& i : items) out << i.label();
  return out;
}

class FinanceModelSim : public quote::test::QuoteSimFixture {
protected:
  // Noon UTC: the same calendar day in every zone the tests run under.
  void setToday(QDate day) { fakeClock.setWallTime(QDateTime(day, QTime(12, 0), Qt::UTC)); }

  clock::FakeClock fakeClock{QDateTime(QDate(2025, 3, 5), QTime(12, 0), Qt::UTC)};
  clock::ScopedDefaultClock scopedClock{fakeClock};
  FinanceModel model;
  const QString symbol = QStringLiteral("00700.hk");
};

TEST_F(FinanceModelSim, BodiesUpperCaseOnlyTheIndicatorSymbolAndWriteUnpaddedDates) {
  struct Case {
    QDate today;
    const char* start7;
    const char* start5;
    const char* end;
  };
  const Case cases[] = {
      {QDate(2025, 3, 5), "2018-3-5", "2020-3-5", "2025-3-5"},
      {QDate(2026, 1, 1), "2019-1-1", "2021-1-1", "2026-1-1"},
      // 29 February: a start year without one takes the month's last day.
      {QDate(2024, 2, 29), "2017-2-28", "2019-2-28", "2024-2-29"},
  };
  for (const Case& c : cases) {
    sim->clearRequests();
    setToday(c.today);
    EXPECT_TRUE(wait(model.fetchKeyIndicator(symbol)).isSuccess());
    EXPECT_TRUE(wait(model.fetchIncome(symbol)).isSuccess());
    EXPECT_TRUE(wait(model.fetchBalance(symbol)).isSuccess());
    EXPECT_TRUE(wait(model.fetchCash(symbol)).isSuccess());
    EXPECT_TRUE(wait(model.fetchSegment(symbol)).isSuccess());
    EXPECT_EQ(onlyBody(kKeyIndicatorPath), (Json{{"symbol", "00700.HK"}, {"startDate", c.start7}, {"endDate", c.end}}));
    for (const QString& path : {kIncomeStatementPath, kBalanceStatementPath, kCashStatementPath}) {
      EXPECT_EQ(onlyBody(path), (Json{{"symbol", "00700.hk"}, {"startDate", c.start7}, {"endDate", c.end}}));
    }
    EXPECT_EQ(onlyBody(kSegmentPath), (Json{{"symbol", "00700.hk"}, {"startDate", c.start5}, {"endDate", c.end}}));
  }
  // The book answers with the symbol as it was asked.
  EXPECT_EQ(model.states().keyIndicators->front().symbol, QStringLiteral("00700.HK"));
  EXPECT_EQ(model.states().keyIndicatorStatus.value(), LoadStatus::success);
  EXPECT_EQ(model.states().segmentStatus.value(), LoadStatus::success);
}

TEST_F(FinanceModelSim, SeriesTakeTheFiveNewestOfThePeriodOldestFirst) {
  Json list = Json::array();
  for (int year = 2024; year >= 2018; --year) {
    list.push_back(report("F", qPrintable(QStringLiteral("%1-12-31").arg(year)), year * 1.0));
    list.push_back(report("I", qPrintable(QStringLiteral("%1-06-30").arg(year)), year * 0.5));
  }
  list.push_back(report("Q1", "2017-03-31", 1.0));
  list.push_back(report("Q3", "2017-09-30", 3.0));
  Json untyped = report("F", "2016-12-31", 9.0);
  untyped.erase("reportType");
  list.push_back(untyped);
  Json nulls = report("Q3", "2016-09-30", 0.0);
  nulls["netProfit"] = nullptr;
  list.push_back(nulls);
  sim->enqueue(kIncomeStatementPath, HttpReply::success(Json{{"data", list}}));
  ASSERT_TRUE(wait(model.fetchIncome(symbol)).isSuccess());
  _State& s = model.states();
  EXPECT_EQ(labels(s.getIncomeDataItem()), QStringList({"2020", "2021", "2022", "2023", "2024"}));
  EXPECT_EQ(s.getIncomeDataItem().back().values().front(), 2024.0);
  s.incomeReportType = ReportType::HalfYear;
  EXPECT_EQ(labels(s.getIncomeDataItem()), QStringList({"2020/6", "2021/6", "2022/6", "2023/6", "2024/6"}));
  // Q1 and Q3 are both seasons; a missing value plots as 0 and stays missing.
  s.incomeReportType = ReportType::Season;
  const std::vector<DataItem> seasons = s.getIncomeDataItem();
  EXPECT_EQ(labels(seasons), QStringList({"2016/9", "2017/9", "2017/3"}));
  EXPECT_EQ(seasons.front().values().front(), std::nullopt);
  EXPECT_EQ(seasons.front().plotValues().front(), 0.0);
  EXPECT_FALSE(_State::isListEmpty(seasons));
  EXPECT_TRUE(_State::isListEmpty({}));
  EXPECT_TRUE(_State::isListEmpty({DataItem(QStringLiteral("x"), {std::nullopt, std::nullopt})}));
  // The operating-profit switch maps other fields.
  s.activeIndexIncome = 1;
  EXPECT_EQ(s.getIncomeDataItem().front().values(), (std::vector<std::optional<double>>{std::nullopt, std::nullopt}));
  // First record of the period, or a blank one.
  s.incomeReportType = ReportType::HalfYear;
  EXPECT_EQ(s.getFirstIncome().netProfit, 1012.0);
  s.balanceReportType = ReportType::Season;
  EXPECT_EQ(s.getFirstBalance(), Balance{});
}

TEST_F(FinanceModelSim, SegmentLabelsSlicesAndTheAnswerWithoutAReport) {
  const Json list = Json::array({
      segment("Q", "2024-06-30", "B", "季度", 50.0),
      segment("F", "2024-03-31", "B", "网络广告", 20.0),
      segment("F", "2024-03-31", "B", std::nullopt, 45.0),
      segment("F", "2024-03-31", "B", "增值服务", std::nullopt),
      segment("F", "2024-03-31", "G", "中国内地", 90.0),
      segment("I", "2023-09-30", "B", "金融科技及企业服务", 60.0),
      segment("F", "2023-12-31", "B", "其他", 5.0),
  });
  sim->enqueue(kSegmentPath, HttpReply::success(Json{{"data", list}}));
  ASSERT_TRUE(wait(model.fetchSegment(symbol)).isSuccess());
  _State& s = model.states();
  EXPECT_EQ(s.segmentReports.value(), QStringList({"2023-F", "2023-I"}));
  EXPECT_EQ(s.segmentReport.value(), QStringLiteral("2023-F"));
  EXPECT_EQ(s.segmentStatus.value(), LoadStatus::success);
  std::vector<pie::DataItem> slices = s.getSegmentDataItem();
  ASSERT_EQ(slices.size(), 4u);
  EXPECT_EQ(slices[0].name, QStringLiteral("--"));
  EXPECT_EQ(slices[1].name, QStringLiteral("网络广告"));
  EXPECT_EQ(slices[2].name, QStringLiteral("其他"));
  EXPECT_EQ(slices[3].name, QStringLiteral("增值服务"));
  s.selectedSegmentType = SegmentType::Region;
  EXPECT_EQ(s.getSegmentDataItem().size(), 1u);
  s.segmentReport = QStringLiteral("2023-I");
  EXPECT_TRUE(s.getSegmentDataItem().empty());

  // Only a quarterly report: nothing to offer.
  sim->enqueue(kSegmentPath, HttpReply::success(Json{{"data", Json::array({segment("Q", "2024-06-30", "B", "x", 1.0)})}}));
  ASSERT_TRUE(wait(model.fetchSegment(symbol)).isSuccess());
  EXPECT_EQ(s.segmentStatus.value(), LoadStatus::noData);
  EXPECT_EQ(s.segmentReport.value(), QString());
  EXPECT_TRUE(s.segmentReports->isEmpty());

  // Labels of the book's own answer.
  EXPECT_EQ(_State::getSegmentReportType(Segment::fromJson(segment("F", "2023-12-31", "B", "x", 1.0))),
            QStringLiteral("2023-F"));
  EXPECT_EQ(_State::getSegmentReportType(Segment::fromJson(segment("I", "2024-03-31", "B", "x", 1.0))),
            QStringLiteral("2024-I"));
}

TEST_F(FinanceModelSim, RecordsReadStrictlyAndWriteTheirDate) {
  const Json book = sim::CompanyDataBook::keyIndicators(symbol).front();
  const KeyIndicator k = KeyIndicator::fromJson(book);
  EXPECT_EQ(k.reportType, QStringLiteral("F"));
  const Json written = k.toJson();
  EXPECT_EQ(written.size(), 19u);
  EXPECT_EQ(written.begin().key(), "symbol");
  EXPECT_EQ(written["reportDate"], "2024-12-31");
  EXPECT_EQ(keyIndicatorChange(k, KeyIndicatorType::XJL), book["operatingCashFlowPsYoY"].get<double>());
  EXPECT_EQ(Segment::fromJson(Json{{"reportDate", "2024-06-30"}, {"incomeRatio", 12}}).incomeRatio, 12.0);
  EXPECT_EQ(Segment::jsonKeys().size(), 10u);
  for (const char* bad : {R"({"reportDate": "2024-06-30", "pe": "8.1"})", R"({"pe": 8.1})",
                          R"({"reportDate": "2024-02-30"})"}) {
    EXPECT_THROW((void)KeyIndicator::fromJson(*json::parse(std::string(bad))), StatementDecodeError) << bad;
  }
  EXPECT_THROW((void)Segment::fromJson(Json{{"reportDate", "2024-06-30"}, {"coverMonths", 12.0}}), StatementDecodeError);

  // One bad record fails the whole answer and keeps what was there.
  ASSERT_TRUE(wait(model.fetchKeyIndicator(symbol)).isSuccess());
  const auto before = model.states().keyIndicators.value();
  Json broken = sim::CompanyDataBook::keyIndicators(symbol);
  broken[3]["pb"] = "1.2";
  sim->enqueue(kKeyIndicatorPath, HttpReply::success(Json{{"data", broken}}));
  EXPECT_TRUE(wait(model.fetchKeyIndicator(symbol)).isFailure());
  EXPECT_EQ(model.states().keyIndicatorStatus.value(), LoadStatus::failed);
  EXPECT_EQ(model.states().keyIndicators.value(), before);
}

TEST_F(FinanceModelSim, AFailedFetchKeepsTheOldListAndAnEmptyOneIsNoData) {
  ASSERT_TRUE(wait(model.fetchIncome(symbol)).isSuccess());
  const std::vector<Income> incomes = model.states().incomes.value();
  ASSERT_FALSE(incomes.empty());
  sim->enqueue(kIncomeStatementPath, HttpReply::failure(QStringLiteral("500"), QStringLiteral("财务数据服务暂不可用")));
  EXPECT_TRUE(wait(model.fetchIncome(symbol)).isFailure());
  EXPECT_EQ(model.states().incomeStatus.value(), LoadStatus::failed);
  EXPECT_EQ(model.states().incomes.value(), incomes);
  sim->enqueue(kIncomeStatementPath, HttpReply::success(Json{{"data", Json::array()}}));
  EXPECT_TRUE(wait(model.fetchIncome(symbol)).isSuccess());
  EXPECT_EQ(model.states().incomeStatus.value(), LoadStatus::noData);
}

TEST_F(FinanceModelSim, OnlyTheLatestFetchOfAKindWritesAndAGoneModelIsLeftAlone) {
  // The first answer is held; a retry starts and answers first.
  sim->enqueue(kIncomeStatementPath, HttpReply::success(Json{{"data", Json::array()}}).after(600));
  const int sent = sim->hits(kIncomeStatementPath);
  QCoro::Task<FinanceModel::Fetched<Income>> held = model.fetchIncome(symbol);
  EXPECT_EQ(model.states().incomeStatus.value(), LoadStatus::loading);
  // The retry goes out only once the held request has reached the broker: two
  // connections need not arrive in the order they were opened.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kIncomeStatementPath) > sent; }));
  ASSERT_TRUE(wait(model.fetchIncome(symbol)).isSuccess());
  const std::vector<Income> fresh = model.states().incomes.value();
  ASSERT_FALSE(fresh.empty());
  EXPECT_EQ(model.states().incomeStatus.value(), LoadStatus::success);
  // The held answer arrives and changes nothing.
  const auto late = wait(std::move(held));
  ASSERT_TRUE(late.isSuccess());
  EXPECT_TRUE(late.success().empty());
  EXPECT_EQ(model.states().incomes.value(), fresh);
  EXPECT_EQ(model.states().incomeStatus.value(), LoadStatus::success);
  // Another kind is not superseded by it.
  EXPECT_EQ(model.states().cashStatus.value(), LoadStatus::loading);

  // An answer for a model that is gone.
  sim->enqueue(kCashStatementPath, HttpReply::success(Json{{"data", Json::array()}}).after(200));
  auto gone = std::make_unique<FinanceModel>();
  QCoro::Task<FinanceModel::Fetched<Cash>> orphan = gone->fetchCash(symbol);
  gone.reset();
  EXPECT_TRUE(wait(std::move(orphan)).isSuccess());
}

TEST_F(FinanceModelSim, EveryWriteRunsTheOwnersUpdateBeforeTheListeners) {
  QStringList calls;
  FinanceModel owned([&calls](view_model::BaseState::Change change) {
    calls << QStringLiteral("update");
    change();
  });
  owned.listen(&owned, [&calls] { calls << QStringLiteral("listener"); });
  owned.states().keyIndicatorType = KeyIndicatorType::PB;
  EXPECT_EQ(calls, QStringList({"update", "listener"}));
  EXPECT_EQ(owned.states().size(), 20u);
}

}  // namespace
}  // namespace qorvi::module::finance
