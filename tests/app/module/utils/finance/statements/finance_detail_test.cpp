// The full statement tables: heads, columns by report label, Hong Kong kinds,
// and the tables of the simulator's companies as the broker answers them.
#include "../../../../quote/http/quote_sim_fixture.h"
#include "app/module/utils/finance/statements/finance_detail_view_model.h"
#include "app/module/utils/finance/statements/hk_share_finance.h"
#include "app/module/utils/finance/statements/statement_request.h"
#include "simulator/company_data_book.h"

#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace qorvi::module::finance {
namespace {

using l10n::L10n;
using l10n::Msg;

template <class R>
R report(int year, const char* type, std::optional<QString> currency = QStringLiteral("HKD"),
         std::optional<QString> kind = std::nullopt) {
  R r;
  r.reportDate = QDate(year, 12, 31);
  r.reportType = QString::fromLatin1(type);
  r.currency = std::move(currency);
  if constexpr (!std::is_same_v<R, Cash>) r.reportKind = std::move(kind);
  return r;
}

class StatementDetail : public ::testing::Test {
protected:
  void SetUp() override { L10n::load(QStringLiteral("zh_CN")); }
  QWidget context;
};

TEST_F(StatementDetail, HeadsPerMarket) {
  FinanceDetailViewModel a(&context, QStringLiteral("600519.sh"));
  Income f = report<Income>(2023, "F", QStringLiteral("CNY"));
  Income q3 = report<Income>(2023, "Q3", QStringLiteral("CNY"));
  Income i = report<Income>(2023, "I", QStringLiteral("CNY"));
  EXPECT_EQ(a.incomeTable({f, q3, i}).head,
            (QStringList{QStringLiteral("科目(CNY)"), QStringLiteral("2023/FY"), QStringLiteral("2023/Q3"),
                         QStringLiteral("2023/半年报")}));
  // Types compare without case.
  EXPECT_EQ(a.incomeTable({report<Income>(2023, "f"), report<Income>(2022, "i"), report<Income>(2021, "q1")}).head,
            (QStringList{QStringLiteral("科目(HKD)"), QStringLiteral("2023/FY"), QStringLiteral("2022/半年报"),
                         QStringLiteral("2021/Q1")}));

  FinanceDetailViewModel hk(&context, QStringLiteral("00700.hk"));
  Cash cash = report<Cash>(2022, "F");
  cash.netCashFromOperating = 350'000'000.0;
  cash.netCashFromOperatingYoY = 12.3;
  const StatementTable table = hk.cashTable({cash});
  EXPECT_EQ(table.head, (QStringList{QStringLiteral("科目(HKD)"), QStringLiteral("同比2022/FY"), QStringLiteral("2022/FY")}));
  ASSERT_EQ(table.rows.size(), 29u);
  const QString operating = L10n::text(Msg::hk_cash_netCashFromOperating);
  const auto row = std::find_if(table.rows.begin(), table.rows.end(), [&](const auto& r) { return r.name == operating; });
  ASSERT_NE(row, table.rows.end());
  EXPECT_EQ(row->cells, (std::vector<std::optional<QString>>{QStringLiteral("12.30%"), QStringLiteral("3.50亿")}));
  // Cover months and the rate have no year-on-year twin.
  EXPECT_EQ(table.rows[0].cells, (std::vector<std::optional<QString>>{std::nullopt, QStringLiteral("--")}));

  // A record without a date or type heads its columns with the empty label.
  Cash undated;
  EXPECT_EQ(hk.cashTable({undated}).head,
            (QStringList{QStringLiteral("科目(--)"), QStringLiteral("同比"), QString()}));

  FinanceDetailViewModel us(&context, QStringLiteral("AAPL.us"));
  EXPECT_EQ(us.balanceTable({report<Balance>(2024, "Q1", QStringLiteral("USD"))}).head.size(), 3);
}

TEST_F(StatementDetail, EmptyListsGiveNoHeads) {
  FinanceDetailViewModel a(&context, QStringLiteral("600519.sh"));
  const StatementTable mainland = a.balanceTable({});
  EXPECT_TRUE(mainland.head.isEmpty());
  ASSERT_EQ(mainland.rows.size(), 64u);
  EXPECT_TRUE(mainland.rows[0].cells.empty());
  EXPECT_EQ(mainland.toJson()["tableData"][0], (Json{{"name", L10n::text(Msg::a_finance_balance_availableSaleFinancialAssets).toStdString()}}));
  FinanceDetailViewModel hk(&context, QStringLiteral("00005.hk"));
  EXPECT_TRUE(hk.balanceTable({}).rows.empty());
  EXPECT_TRUE(hk.balanceTable({}).head.isEmpty());
  FinanceDetailViewModel us(&context, QStringLiteral("MSFT.us"));
  EXPECT_TRUE(us.incomeTable({}).rows.empty());
}

TEST_F(StatementDetail, LastKindPicksTheLabelsAndEachReportItsOwnMaps) {
  FinanceDetailViewModel vm(&context, QStringLiteral("00005.hk"));
  Balance general1 = report<Balance>(2022, "F", QStringLiteral("USD"), QStringLiteral("0"));
  Balance general2 = report<Balance>(2021, "F", QStringLiteral("USD"), QStringLiteral("0"));
  Balance bank = report<Balance>(2023, "F", QStringLiteral("USD"), QStringLiteral("1"));
  for (Balance* b : {&general1, &general2, &bank}) {
    b->totalAssets = 1'000'000.0;
    b->cashAndShortTermFunds = 20'000.0;
  }
  const StatementTable table = vm.balanceTable({general1, general2, bank});
  ASSERT_EQ(table.rows.size(), 61u);  // the bank's rows
  const QString funds = L10n::text(Msg::hk_bank_balance_cashAndShortTermFunds);
  const QString assets = L10n::text(Msg::hk_bank_balance_totalAssets);
  std::size_t fundsRow = 0, assetsRow = 0;
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    if (table.rows[r].name == funds) fundsRow = r;
    if (table.rows[r].name == assets) assetsRow = r;
  }
  // The general layout has no cash-and-short-term-funds row: its columns stay empty there.
  EXPECT_EQ(*table.cell(fundsRow, QStringLiteral("2022/FY")), std::nullopt);
  EXPECT_EQ(*table.cell(fundsRow, QStringLiteral("2023/FY")), QStringLiteral("2.00万"));
  // Total assets shares its label across layouts.
  EXPECT_EQ(*table.cell(assetsRow, QStringLiteral("2022/FY")), QStringLiteral("100.00万"));
  EXPECT_EQ(*table.cell(assetsRow, QStringLiteral("2023/FY")), QStringLiteral("100.00万"));

  // A kind outside "0", "1", "2" reads with the insurer's maps and labels.
  Balance odd = report<Balance>(2024, "F", QStringLiteral("USD"), QStringLiteral("9"));
  odd.embeddedValue = 30'000.0;
  const StatementTable insurer = vm.balanceTable({odd});
  ASSERT_EQ(insurer.rows.size(), 55u);
  const QString embedded = L10n::text(Msg::hk_balance_insurance_embeddedValue);
  for (std::size_t r = 0; r < insurer.rows.size(); ++r) {
    ASSERT_EQ(insurer.rows[r].cells.size(), 2u);
    if (insurer.rows[r].name == embedded) EXPECT_EQ(insurer.rows[r].cells[1], QStringLiteral("3.00万"));
  }
}

// Columns of other report kinds find their cells by the row's text: the rows
// the layouts share fill every column, and a figure of a row the shown layout
// lacks appears nowhere.
TEST_F(StatementDetail, MixedKindsFillTheSharedRowsAndShowNoForeignFigure) {
  FinanceDetailViewModel vm(&context, QStringLiteral("00011.hk"));
  const auto rowOf = [](const StatementTable& t, Msg key) {
    const QString name = L10n::text(key);
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
      if (t.rows[r].name == name) return r;
    }
    ADD_FAILURE() << "no row " << name.toStdString();
    return std::size_t(0);
  };
  const auto noCellReads = [](const StatementTable& t, const QString& text) {
    for (const auto& row : t.rows) {
      for (const auto& cell : row.cells) {
        if (cell == text) return false;
      }
    }
    return true;
  };

  Balance general = report<Balance>(2021, "F", QStringLiteral("HKD"), QStringLiteral("0"));
  general.totalEquity = 5e8;
  general.totalEquityYoY = 3.5;
  general.totalShareCapital = 1e8;
  general.perpetualSecurities = 2e7;
  Balance insurer = report<Balance>(2022, "F", QStringLiteral("HKD"), QStringLiteral("2"));
  insurer.InterestsAssociatesAndJointVentures = 7.096e9;
  insurer.InterestsAssociatesAndJointVenturesYoY = -55.48;
  Balance bank = report<Balance>(2023, "F", QStringLiteral("HKD"), QStringLiteral("1"));
  bank.totalEquity = 9e8;
  const StatementTable balance = vm.balanceTable({general, insurer, bank});
  ASSERT_EQ(balance.rows.size(), 61u);
  const std::size_t equity = rowOf(balance, Msg::hk_bank_balance_totalEquity);
  EXPECT_EQ(*balance.cell(equity, QStringLiteral("2021/FY")), QStringLiteral("5.00亿"));
  EXPECT_EQ(*balance.cell(equity, QStringLiteral("同比2021/FY")), QStringLiteral("3.50%"));
  EXPECT_EQ(*balance.cell(equity, QStringLiteral("2023/FY")), QStringLiteral("9.00亿"));
  EXPECT_EQ(*balance.cell(rowOf(balance, Msg::hk_bank_balance_totalShareCapital), QStringLiteral("2021/FY")),
            QStringLiteral("1.00亿"));
  EXPECT_EQ(*balance.cell(rowOf(balance, Msg::hk_bank_balance_perpetualSecurities), QStringLiteral("2021/FY")),
            QStringLiteral("2000.00万"));
  const std::size_t associates = rowOf(balance, Msg::hk_bank_balance_InterestsEntitiesAssociates);
  EXPECT_EQ(*balance.cell(associates, QStringLiteral("2022/FY")), std::nullopt);
  EXPECT_TRUE(noCellReads(balance, QStringLiteral("70.96亿")));
  EXPECT_TRUE(noCellReads(balance, QStringLiteral("-55.48%")));

  Income older = report<Income>(2021, "F", QStringLiteral("HKD"), QStringLiteral("0"));
  older.operatingProfit = 3e9;
  older.basicEPS = 1.25;
  older.basicEpsYoY = 8.0;
  older.profitThePeriod = 2e9;
  Income latest = report<Income>(2023, "F", QStringLiteral("HKD"), QStringLiteral("1"));
  latest.operatingProfit = 4e9;
  const StatementTable income = vm.incomeTable({older, latest});
  ASSERT_EQ(income.rows.size(), 50u);
  EXPECT_EQ(*income.cell(rowOf(income, Msg::hk_bank_income_operatingProfit), QStringLiteral("2021/FY")),
            QStringLiteral("30.00亿"));
  const std::size_t eps = rowOf(income, Msg::hk_bank_income_basicEPS);
  EXPECT_EQ(*income.cell(eps, QStringLiteral("2021/FY")), QStringLiteral("1.25"));
  EXPECT_EQ(*income.cell(eps, QStringLiteral("同比2021/FY")), QStringLiteral("8.00%"));
  EXPECT_EQ(*income.cell(rowOf(income, Msg::hk_bank_income_profitThePeriod), QStringLiteral("2021/FY")),
            QStringLiteral("20.00亿"));
}

TEST_F(StatementDetail, ReportsOfOneLabelShareTheLaterValues) {
  FinanceDetailViewModel vm(&context, QStringLiteral("AAPL.us"));
  Income first = report<Income>(2023, "F", QStringLiteral("USD"));
  Income second = report<Income>(2023, "F", QStringLiteral("USD"));
  first.netProfit = 10'000.0;
  first.netProfitYoY = 1.0;
  second.netProfit = 20'000.0;
  second.netProfitYoY = 2.0;
  const StatementTable table = vm.incomeTable({first, second});
  EXPECT_EQ(table.head, (QStringList{QStringLiteral("科目(USD)"), QStringLiteral("同比2023/FY"), QStringLiteral("2023/FY"),
                                     QStringLiteral("同比2023/FY"), QStringLiteral("2023/FY")}));
  const QString net = L10n::text(Msg::usa_finance_income_net_profit);
  for (const auto& row : table.rows) {
    if (row.name != net) continue;
    EXPECT_EQ(row.cells, (std::vector<std::optional<QString>>{QStringLiteral("2.00%"), QStringLiteral("2.00万"),
                                                              QStringLiteral("2.00%"), QStringLiteral("2.00万")}));
  }
  const Json json = table.toJson();
  EXPECT_EQ(json["tableHead"].size(), 5u);
  EXPECT_EQ(json["tableData"].size(), 29u);
}

// The simulator's companies through the broker client.
class StatementDetailSim : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    QuoteSimFixture::SetUp();
    L10n::load(QStringLiteral("zh_CN"));
  }

  template <class R>
  core::Result<std::vector<R>, core::CError> fetch(const QString& path, const QString& symbol) {
    return wait(requestStatements<R>(path, symbol, QStringLiteral("1970-01-01"), QStringLiteral("2026-12-17")));
  }

  QWidget context;
};

TEST_F(StatementDetailSim, CompaniesOfEveryLayoutFillTheirTables) {
  struct Case {
    const char* symbol;
    std::size_t incomeRows, balanceRows, cashRows;
    qsizetype columns;  // heads, the subject included
    const char* currency;
  };
  const Case cases[] = {
      {"00700.hk", 36, 36, 29, 81, "CNY"},  {"00005.hk", 50, 61, 29, 81, "USD"}, {"02318.hk", 62, 55, 29, 81, "CNY"},
      {"600519.sh", 10, 64, 11, 41, "CNY"}, {"AAPL.us", 29, 34, 27, 81, "USD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    const QString symbol = QString::fromLatin1(c.symbol);
    FinanceDetailViewModel vm(&context, symbol);
    const auto incomes = fetch<Income>(kIncomeStatementPath, symbol);
    const auto balances = fetch<Balance>(kBalanceStatementPath, symbol);
    const auto cashes = fetch<Cash>(kCashStatementPath, symbol);
    ASSERT_TRUE(incomes.isSuccess() && balances.isSuccess() && cashes.isSuccess());
    ASSERT_EQ(incomes.success().size(), 40u);
    // Newest first, as the server sent them.
    EXPECT_EQ(incomes.success().front().reportDate, QDate(2024, 12, 31));
    const StatementTable income = vm.incomeTable(incomes.success());
    const StatementTable balance = vm.balanceTable(balances.success());
    const StatementTable cash = vm.cashTable(cashes.success());
    EXPECT_EQ(income.rows.size(), c.incomeRows);
    EXPECT_EQ(balance.rows.size(), c.balanceRows);
    EXPECT_EQ(cash.rows.size(), c.cashRows);
    EXPECT_EQ(income.head.size(), c.columns);
    EXPECT_EQ(income.head.front(), QStringLiteral("科目(%1)").arg(QLatin1String(c.currency)));
    // Every layout row of the company's own kind has a figure in the newest report.
    const qsizetype newest = c.columns == 41 ? 0 : 1;
    for (const StatementTable* t : {&income, &balance, &cash}) {
      for (const auto& row : t->rows) {
        ASSERT_TRUE(row.cells[static_cast<std::size_t>(newest)].has_value()) << row.name.toStdString();
      }
    }
  }
  // One figure through the whole road: the raw amount, formatted, in its cell.
  const Json raw = sim::CompanyDataBook::statements(sim::Statement::income, QStringLiteral("00700.hk")).front();
  FinanceDetailViewModel vm(&context, QStringLiteral("00700.hk"));
  const StatementTable table = vm.incomeTable(fetch<Income>(kIncomeStatementPath, QStringLiteral("00700.hk")).success());
  const QString revenue = L10n::text(Msg::hk_non_finance_income_operatingIncome);
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    if (table.rows[r].name != revenue) continue;
    EXPECT_EQ(*table.cell(r, QStringLiteral("2024/FY")), formatStatementAmount(raw["operatingIncome"].get<double>(), &context));
    EXPECT_EQ(*table.cell(r, QStringLiteral("同比2024/FY")), formatStatementYoY(raw["operatingIncomeYoY"].get<double>()));
  }
}

TEST_F(StatementDetailSim, ScriptedAnswers) {
  const QString symbol = QStringLiteral("00700.hk");
  const auto script = [&](sim::StatementScript s) {
    sim->enqueue(kBalanceStatementPath, sim::CompanyDataBook::scripted(sim::Statement::balance, s, symbol));
    return fetch<Balance>(kBalanceStatementPath, symbol);
  };
  // A whole amount from another service version still reads.
  const auto integer = script(sim::StatementScript::integerAmount);
  ASSERT_TRUE(integer.isSuccess());
  EXPECT_EQ(integer.success().size(), 40u);
  for (const auto s : {sim::StatementScript::stringAmount, sim::StatementScript::missingReportDate}) {
    const auto bad = script(s);
    ASSERT_TRUE(bad.isFailure());
    EXPECT_EQ(bad.failure().msg, QStringLiteral("数据解析异常"));
  }
  EXPECT_TRUE(script(sim::StatementScript::emptyList).success().empty());
  const auto failed = script(sim::StatementScript::brokerFailure);
  ASSERT_TRUE(failed.isFailure());
  EXPECT_EQ(failed.failure().msg, QStringLiteral("财务数据服务暂不可用"));
  EXPECT_TRUE(script(sim::StatementScript::notJson).isFailure());

  // The range: both date forms; an unreadable date is refused with a message.
  const auto since2024 = wait(requestStatements<Cash>(kCashStatementPath, symbol, QStringLiteral("2024-1-1"),
                                                      QStringLiteral("2024-12-31")));
  ASSERT_TRUE(since2024.isSuccess());
  EXPECT_EQ(since2024.success().size(), 4u);
  const auto refused = wait(requestStatements<Cash>(kCashStatementPath, symbol, QStringLiteral("soon"), QString()));
  ASSERT_TRUE(refused.isFailure());
  EXPECT_EQ(refused.failure().msg, QStringLiteral("日期格式错误"));
  EXPECT_EQ(sim->requests(kCashStatementPath).first().json().value_or(Json())["startDate"], "2024-1-1");
}

}  // namespace
}  // namespace qorvi::module::finance
