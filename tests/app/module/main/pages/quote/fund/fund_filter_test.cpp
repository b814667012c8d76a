// The fund screener against the simulated broker: the rows it reads, the
// choices of its option groups, the columns, the local sort, the company
// group and the page jumps that open it.
#include "app/core/controller/page_jump_controller.h"
#include "app/module/main/pages/quote/fund/filter/fund_filter_view_model.h"
#include "app/module/utils/broker_sim_fixture.h"
#include "app/providers/l10n/l10n.h"
#include "async/blocking_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::main::FundBasicInfo;
using module::main::FundFilterParam;
using module::main::FundFilterViewModel;
using module::main::MultiChoiceState;
using Sort = module::tables::RankSortType;

Json fund(const char* isin, double day, double year, const char* currency = "HKD") {
  return Json{{"assetId", std::string(isin) + ".hkd"}, {"isin", isin},         {"ccyType", currency},
              {"fundNameHans", "基金"},               {"return1Day", day},     {"return1Yr", year},
              {"returnSinceInception", 9.5},           {"dayEndNav", 1.23456}};
}

// Three funds in server order: A, B, C.
Json threeFunds() {
  return Json{{"fundBasicInfos", Json::array({fund("HK0000000001", 0.5, 3.0), fund("HK0000000002", -1.0, 3.0),
                                               fund("HK0000000003", 2.0, -4.0)})}};
}

Json companies(int count) {
  Json names = Json::array();
  for (int i = 0; i < count; ++i) names.push_back("公司" + std::to_string(i + 1));
  return Json{{"fundCompanyMap", Json{{"zh_hk", names}, {"en", Json::array({"A"})}}}};
}

QStringList isins(const FundFilterViewModel& vm) {
  QStringList out;
  for (const FundBasicInfo& f : vm.rows()) out << f.isin;
  return out;
}

QStringList fields(const std::vector<FundFilterViewModel::Column>& columns) {
  QStringList out;
  for (const auto& c : columns) out << c.field;
  return out;
}

QStringList activeKeys(const FundFilterViewModel& vm, int group) {
  QStringList out;
  for (const auto& o : vm.filterGroups()[std::size_t(group)]) {
    if (o.isActive()) out << o.key;
  }
  return out;
}

class FundFilterTest : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    controller::PageJumpController::shared().clearPageEvent();
    sim->route(sim::Service::api, QStringLiteral("/fundInfo/basic"),
               [this](const sim::RecordedRequest&) { return sim::HttpReply::success(fundAnswer); });
    sim->route(sim::Service::api, QStringLiteral("/fundInfo/fundCompany"), [this](const sim::RecordedRequest&) {
      return companyAnswer ? sim::HttpReply::success(*companyAnswer)
                           : sim::HttpReply::failure(QStringLiteral("50000"), QStringLiteral("busy"));
    });
  }

  // The view model after its first answer and its init.
  std::unique_ptr<FundFilterViewModel> started() {
    auto vm = std::make_unique<FundFilterViewModel>();
    waitForRequests(1);
    settle();
    async::blockingWait(vm->init());
    settle();
    return vm;
  }

  QList<sim::RecordedRequest> basicRequests() const { return sim->requests(QStringLiteral("/fundInfo/basic")); }
  void waitForRequests(int n) {
    QElapsedTimer t;
    t.start();
    while (basicRequests().size() < n && t.elapsed() < 5000) QTest::qWait(10);
  }
  static void settle() { QTest::qWait(50); }
  static Json bodyOf(const sim::RecordedRequest& r) { return Json::parse(r.body.toStdString()); }

  Json fundAnswer = threeFunds();
  std::optional<Json> companyAnswer = companies(3);
};

TEST(FundBasicInfoRead, LenientTextsAndIntegersAndUnreadableFiguresAsNone) {
  const Json row = Json::parse(R"({"assetId":"LU1.usd","baseType":"2","isStatus":true,"ccyType":7,
    "dayEndNav":null,"asset":"abc","return1Day":"0.12","returnSinceInception":5.5,"return1Week":null,
    "maximumManagementFee":1.5,"minimumInitial":false})");
  const FundBasicInfo f = FundBasicInfo::fromJson(row);
  EXPECT_EQ(f.baseType, 2);
  EXPECT_EQ(f.isStatus, 1);
  EXPECT_EQ(f.ccyType, QStringLiteral("7"));
  EXPECT_EQ(f.dayEndNav, std::nullopt);  // null: none, not 0.0000
  EXPECT_EQ(f.asset, std::nullopt);      // unreadable: none
  EXPECT_EQ(f.return1Day, 0.12);
  EXPECT_EQ(f.return1Week, std::nullopt);  // present null stays none
  EXPECT_EQ(f.return5Yr, 5.5);             // absent: the since-inception return
  EXPECT_EQ(f.minimumInitial, 0.0);
  EXPECT_EQ(FundBasicInfo::fromJson(f.toJson()), f);
  EXPECT_EQ(FundBasicInfo::fromJson(Json::array()), FundBasicInfo{});
}

TEST(FundBasicInfoRead, DisplayNameByCountryWithOldCodesNarrowed) {
  FundBasicInfo f;
  f.fundNameHans = QStringLiteral("简体ＡＢＣ");
  f.fundNameHant = QStringLiteral("繁體");
  f.fundNameUs = QStringLiteral("English");
  EXPECT_EQ(f.displayNameFor(QStringLiteral("HK")), QStringLiteral("繁體"));
  EXPECT_EQ(f.displayNameFor(QStringLiteral("US")), QStringLiteral("English"));
  EXPECT_EQ(f.displayNameFor(QStringLiteral("CN")), QStringLiteral("简体ABC"));
  EXPECT_EQ(f.displayNameFor(QStringLiteral("BU")), QStringLiteral("简体ABC"));
}

TEST(FundFilterParamJson, TypesAsIntegersAndMoneyMarketAlone) {
  FundFilterParam p;
  p.baseTypes = {QStringLiteral("2"), QStringLiteral("x")};
  p.ccyTypes = {QStringLiteral("HKD")};
  const Json j = p.copyWith(3).toJson();
  EXPECT_EQ(j["boardCode"], 3);
  EXPECT_EQ(j["baseTypes"], Json::parse("[2,null]"));
  EXPECT_EQ(j["ccyTypes"], Json::parse(R"(["HKD"])"));
  EXPECT_TRUE(j["fundCompanies"].is_array());
  EXPECT_TRUE(FundFilterParam::defaultFundFilterParam().toJson()["boardCode"].is_null());
  EXPECT_FALSE(p.isCurrencyFund());
  p.baseTypes = {QStringLiteral("1")};
  EXPECT_TRUE(p.isCurrencyFund());
}

TEST_F(FundFilterTest, FirstRequestHasTheDefaultFilterAndRowsComeInServerOrder) {
  auto vm = started();
  ASSERT_EQ(basicRequests().size(), 1);
  // Byte for byte: no board goes out as null, not left out.
  EXPECT_EQ(basicRequests().front().body,
            QByteArray(R"({"boardCode":null,"baseTypes":[],"fundRatingIndexs":[],"ccyTypes":[],)"
                       R"("distributionStatuses":[],"fundDurations":[],"fundCompanies":[]})"));
  EXPECT_EQ(isins(*vm), QStringList({"HK0000000001", "HK0000000002", "HK0000000003"}));
  EXPECT_FALSE(vm->hasMore());
}

TEST_F(FundFilterTest, OptionsExcludeAllAndChangeNothingUntilConfirmed) {
  auto vm = started();
  vm->updateFilter(FundFilterViewModel::fundType, QStringLiteral("ALL"));
  EXPECT_EQ(activeKeys(*vm, 0), QStringList{"ALL"});
  vm->updateFilter(FundFilterViewModel::fundType, QStringLiteral("1"));
  vm->updateFilter(FundFilterViewModel::fundType, QStringLiteral("2"));
  EXPECT_EQ(activeKeys(*vm, 0), QStringList({"1", "2"}));
  vm->updateFilter(FundFilterViewModel::fundType, QStringLiteral("2"));
  EXPECT_EQ(vm->filterParams().baseTypes, QStringList{"1"});
  vm->updateFilter(FundFilterViewModel::fundType, QStringLiteral("1"));
  EXPECT_EQ(activeKeys(*vm, 0), QStringList{"ALL"});
  vm->updateFilter(FundFilterViewModel::currency, QStringLiteral("USD"));
  vm->updateFilter(FundFilterViewModel::currency, QStringLiteral("ALL"));
  EXPECT_EQ(activeKeys(*vm, 2), QStringList{"ALL"});
  settle();
  EXPECT_EQ(basicRequests().size(), 1);
}

TEST_F(FundFilterTest, MoneyMarketAloneAddsTheYieldColumnOnConfirm) {
  auto vm = started();
  EXPECT_FALSE(fields(vm->columns()).contains("weekToYearIncome"));
  EXPECT_EQ(vm->columns().size(), 17u);
  vm->updateFilter(FundFilterViewModel::fundType, QStringLiteral("1"));
  EXPECT_FALSE(fields(vm->columns()).contains("weekToYearIncome"));
  async::blockingWait(vm->updateColumnsAndFetchList());
  const QStringList f = fields(vm->columns());
  ASSERT_EQ(f.size(), 18);
  EXPECT_EQ(f.indexOf("weekToYearIncome") + 1, f.indexOf("return1Day"));
  EXPECT_EQ(bodyOf(basicRequests().back())["baseTypes"], Json::parse("[1]"));
  vm->updateFilter(FundFilterViewModel::fundType, QStringLiteral("2"));
  async::blockingWait(vm->updateColumnsAndFetchList());
  EXPECT_FALSE(fields(vm->columns()).contains("weekToYearIncome"));
}

TEST_F(FundFilterTest, CellsFormatAsTheTableShowsThem) {
  fundAnswer = Json{{"fundBasicInfos",
                     Json::array({Json{{"isin", "HK0000000009"}, {"weekToYearIncome", 0.0345}, {"return1Day", 0.12},
                                       {"maximumManagementFee", 1.5}, {"returnSinceInception", -2.0},
                                       {"dayEndNav", nullptr}, {"asset", 123456789.0}, {"minimumInitial", 1000}}})}};
  auto vm = started();
  vm->updateFilter(FundFilterViewModel::fundType, QStringLiteral("1"));
  async::blockingWait(vm->updateColumnsAndFetchList());
  const auto cell = [&](const char* field) {
    const int column = int(fields(vm->columns()).indexOf(field));
    return vm->getItemData(nullptr, column, 0).content;
  };
  EXPECT_EQ(cell("weekToYearIncome"), QStringLiteral("+3.45%"));
  EXPECT_EQ(cell("return1Day"), QStringLiteral("+0.12%"));
  EXPECT_EQ(cell("maximumManagementFee"), QStringLiteral("1.50%"));
  EXPECT_EQ(cell("return5Yr"), QStringLiteral("-2.00%"));
  EXPECT_EQ(cell("dayEndNav"), QStringLiteral("--"));
  EXPECT_EQ(cell("asset"), QStringLiteral("1.23亿"));
  EXPECT_EQ(cell("minimumInitial"), QStringLiteral("1000.00"));
  EXPECT_EQ(cell("sortNum"), QStringLiteral("1"));
}

TEST_F(FundFilterTest, SortCyclesLocallyWithoutARequest) {
  auto vm = started();
  const QStringList server{"HK0000000001", "HK0000000002", "HK0000000003"};
  async::blockingWait(vm->sort("return1Day"));
  EXPECT_EQ(isins(*vm), QStringList({"HK0000000003", "HK0000000001", "HK0000000002"}));
  async::blockingWait(vm->sort("return1Day"));
  EXPECT_EQ(isins(*vm), QStringList({"HK0000000002", "HK0000000001", "HK0000000003"}));
  async::blockingWait(vm->sort("return1Day"));
  EXPECT_EQ(isins(*vm), server);
  // Equal keys: stable ascending, reversed for descending.
  async::blockingWait(vm->sort("return1Yr"));
  EXPECT_EQ(vm->sortInfo().sortType, Sort::DESC);
  EXPECT_EQ(isins(*vm), QStringList({"HK0000000002", "HK0000000001", "HK0000000003"}));
  async::blockingWait(vm->sort("return1Yr"));
  EXPECT_EQ(isins(*vm), QStringList({"HK0000000003", "HK0000000001", "HK0000000002"}));
  async::blockingWait(vm->sort("return1Yr"));
  EXPECT_EQ(vm->sortInfo(), vm->defaultSortInfo());
  EXPECT_EQ(isins(*vm), server);
  settle();
  EXPECT_EQ(basicRequests().size(), 1);
}

TEST_F(FundFilterTest, ResetKeepsTheBoardOfAJump) {
  auto vm = started();
  async::blockingWait(vm->selectBoard(QStringLiteral("2")));
  EXPECT_EQ(vm->selectedBoardKey(), QStringLiteral("1"));
  vm->updateFilter(FundFilterViewModel::riskLevel, QStringLiteral("Low"));
  async::blockingWait(vm->resetFilter());
  EXPECT_EQ(activeKeys(*vm, 1), QStringList{"ALL"});
  EXPECT_EQ(bodyOf(basicRequests().back())["boardCode"], 2);
  EXPECT_EQ(bodyOf(basicRequests().back())["fundRatingIndexs"], Json::array());
  async::blockingWait(vm->selectBoard(QStringLiteral("0")));
  EXPECT_TRUE(bodyOf(basicRequests().back())["boardCode"].is_null());
}

TEST_F(FundFilterTest, CompanyGroupAndItsExpandFlag) {
  struct Case {
    std::optional<int> names;
    std::size_t options;
    bool flag;
  };
  for (const Case c : {Case{20, 21, true}, Case{15, 16, true}, Case{14, 15, false}, Case{std::nullopt, 0, false}}) {
    SCOPED_TRACE(c.names.value_or(-1));
    companyAnswer = c.names ? std::optional<Json>(companies(*c.names)) : std::nullopt;
    auto vm = started();
    EXPECT_EQ(vm->filterGroups()[FundFilterViewModel::company].size(), c.options);
    EXPECT_EQ(vm->expandFlags().contains("company"), c.flag);
    // A failed company answer still installs the page-jump listener.
    EXPECT_TRUE(vm->hasPageJumpListener());
    if (c.flag) {
      vm->toggleFilterExpand("company", false);
      EXPECT_FALSE(vm->expandFlags().value("company"));
    }
    vm->toggleFilterExpand("other", true);
    EXPECT_FALSE(vm->expandFlags().contains("other"));
  }
}

TEST_F(FundFilterTest, APendingJumpAppliesOnceCompaniesAreKnown) {
  Json params{{"baseTypes", Json::array({"2", "3"})}, {"fundCompanies", Json::array({"公司2", "无此公司"})},
              {"sortKey", "return1Yr"}, {"sortType", "desc"}, {"boardCode", 4}};
  controller::PageJumpController::shared().publishEvent(std::make_shared<controller::FundQuotePageEvent>(params));
  settle();
  auto vm = started();
  settle();
  EXPECT_EQ(activeKeys(*vm, 0), QStringList({"2", "3"}));
  EXPECT_EQ(activeKeys(*vm, 5), QStringList{"公司2"});
  EXPECT_EQ(vm->sortInfo().sortType, Sort::DESC);
  const Json body = bodyOf(basicRequests().back());
  EXPECT_EQ(body["baseTypes"], Json::parse("[2,3]"));
  EXPECT_EQ(body["boardCode"], 4);
  EXPECT_EQ(body["fundCompanies"], Json::parse(R"(["公司2"])"));
  EXPECT_NE(controller::PageJumpController::shared().current()->as<controller::EmptyPageEvent>(), nullptr);
}

TEST_F(FundFilterTest, JumpParametersOfTheWrongKindAreIgnored) {
  auto vm = started();
  const int before = int(basicRequests().size());
  // An empty map changes nothing and stays current.
  controller::PageJumpController::shared().publishEvent(std::make_shared<controller::FundQuotePageEvent>(Json::object()));
  settle();
  EXPECT_EQ(int(basicRequests().size()), before);
  EXPECT_NE(controller::PageJumpController::shared().current()->as<controller::FundQuotePageEvent>(), nullptr);

  async::blockingWait(vm->sort("return3Yr"));
  Json params{{"baseTypes", Json::array({"0", "2"})}, {"boardCode", "7"}, {"sortType", "sideways"},
              {"fundCompanies", "公司1"}, {"sortKey", 5}};
  controller::PageJumpController::shared().publishEvent(std::make_shared<controller::FundQuotePageEvent>(params));
  waitForRequests(before + 1);
  settle();
  EXPECT_EQ(activeKeys(*vm, 0), QStringList{"ALL"});
  EXPECT_EQ(activeKeys(*vm, 5), QStringList{"ALL"});
  EXPECT_EQ(vm->sortInfo().sortField, QStringLiteral("return3Yr"));
  EXPECT_EQ(vm->sortInfo().sortType, Sort::DESC);
  EXPECT_TRUE(bodyOf(basicRequests().back())["boardCode"].is_null());

  controller::PageJumpController::shared().publishEvent(
      std::make_shared<controller::FundQuotePageEvent>(Json{{"sortType", ""}}));
  waitForRequests(before + 2);
  settle();
  EXPECT_EQ(vm->sortInfo().sortType, Sort::NONE);
  EXPECT_EQ(isins(*vm), QStringList({"HK0000000001", "HK0000000002", "HK0000000003"}));
}

TEST_F(FundFilterTest, AFailedAnswerKeepsTheRows) {
  auto vm = started();
  sim->route(sim::Service::api, QStringLiteral("/fundInfo/basic"), [](const sim::RecordedRequest&) {
    return sim::HttpReply::failure(QStringLiteral("50000"), QStringLiteral("busy"));
  });
  vm->updateSelectIndex(2);
  async::blockingWait(vm->updateColumnsAndFetchList());
  EXPECT_EQ(vm->rowCount(), 3);
  EXPECT_EQ(vm->selectIndex(), 2);
}

TEST_F(FundFilterTest, MenuOffersDetailBuySellAndWatchlist) {
  auto vm = started();
  QWidget context;
  const auto items = vm->getMenuData(&context, 0);
  ASSERT_GE(items.size(), 3u);
  EXPECT_EQ(vm->getItemSymbol(0), QStringLiteral("HK0000000001.hkd"));
  EXPECT_EQ(vm->getItemISIN(0), QStringLiteral("HK0000000001"));
  EXPECT_TRUE(vm->getMenuData(&context, 9).empty());
}

class FundFilterBookTest : public module::test::BrokerSimFixture {};

TEST_F(FundFilterBookTest, TheSimulatedBookAnswersTheScreenerByItsFilters) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  controller::PageJumpController::shared().clearPageEvent();
  FundFilterViewModel vm;
  ASSERT_TRUE(QTest::qWaitFor([&] { return vm.rowCount() > 0; }, 5000));
  const int all = vm.rowCount();
  async::blockingWait(vm.init());
  ASSERT_GT(vm.filterGroups()[FundFilterViewModel::company].size(), 1u);
  const QString company = vm.filterGroups()[FundFilterViewModel::company][1].key;
  vm.updateFilter(FundFilterViewModel::company, company);
  vm.updateFilter(FundFilterViewModel::currency, QStringLiteral("USD"));
  async::blockingWait(vm.updateColumnsAndFetchList());
  EXPECT_LT(vm.rowCount(), all);
  for (const FundBasicInfo& f : vm.rows()) EXPECT_EQ(f.ccyType, QStringLiteral("USD"));
}

}  // namespace
