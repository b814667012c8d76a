// The fund screener with a 5,000-fund answer: the answer's bytes read into
// rows (parse included; baseline in the same run: the parse alone), and the
// local sort of the rows by a period return, descending and ascending.
#include "app/module/main/pages/quote/fund/filter/fund_filter_view_model.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace qorvi;
using module::main::FundBasicInfo;
using module::main::FundFilterViewModel;
using module::tables::RankSortInfo;
using module::tables::RankSortType;

std::string answerBytes() {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> rate(-30, 30);
  Json list = Json::array();
  for (int i = 0; i < 5000; ++i) {
    const std::string isin = "LU" + std::to_string(100000000 + i) + "7";
    Json f{{"assetId", isin + ".usd"}, {"baseType", 1 + i % 4}, {"ccyType", "USD"}, {"dayEndNav", 10.0 + i % 90},
           {"distributionStatus", i % 2 ? "Income" : "Accumulated"}, {"fundNameHans", "环球股票基金" + std::to_string(i)},
           {"fundNameHant", "環球股票基金" + std::to_string(i)}, {"fundNameUs", "Global Equity " + std::to_string(i)},
           {"isin", isin}, {"isStatus", 1}, {"returnSinceInception", rate(random)}, {"asset", 1.5e9},
           {"maximumManagementFee", 1.5}, {"minimumInitial", 1000}, {"weekToYearIncome", 0.031}};
    for (const char* key : {"return1Day", "return1Week", "return1Mth", "return3Mth", "return6Mth", "return1Yr", "return3Yr"}) {
      f[key] = rate(random);
    }
    list.push_back(std::move(f));
  }
  return json::dump(Json{{"fundBasicInfos", list}});
}

const std::string& bytes() {
  static const std::string b = answerBytes();
  return b;
}

void BM_ParseOnly(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(bytes()));
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

// Target: 25 ms.
void BM_AnswerIntoRows(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FundFilterViewModel::readFunds(Json::parse(bytes())));
}
BENCHMARK(BM_AnswerIntoRows)->Unit(benchmark::kMillisecond);

// The rows read from an answer the broker client has already parsed.
void BM_ParsedAnswerIntoRows(benchmark::State& state) {
  const Json parsed = Json::parse(bytes());
  for (auto _ : state) benchmark::DoNotOptimize(FundFilterViewModel::readFunds(parsed));
}
BENCHMARK(BM_ParsedAnswerIntoRows)->Unit(benchmark::kMillisecond);

// Target: 5 ms; the copy of the rows in is part of what the table does.
void BM_LocalSort(benchmark::State& state) {
  const std::vector<FundBasicInfo> rows = FundFilterViewModel::readFunds(Json::parse(bytes()));
  const RankSortInfo sort{QStringLiteral("return1Yr"), state.range(0) ? RankSortType::DESC : RankSortType::ASC};
  for (auto _ : state) benchmark::DoNotOptimize(FundFilterViewModel::localSort(rows, sort));
}
BENCHMARK(BM_LocalSort)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
