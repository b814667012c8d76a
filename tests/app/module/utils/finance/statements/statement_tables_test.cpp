// The statement cells (exact to the cent) and the thirteen table layouts in
// the three catalogues.
#include "app/module/utils/finance/statements/a_share_finance.h"
#include "app/module/utils/finance/statements/hk_share_finance.h"
#include "app/module/utils/finance/statements/usa_share_finance.h"
#include "statement_row_texts.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace qorvi::module::finance {
namespace {

using l10n::L10n;
using l10n::Msg;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class StatementCells : public ::testing::Test {
protected:
  void SetUp() override { L10n::load(QStringLiteral("zh_CN")); }
  QWidget context;
};

TEST_F(StatementCells, EachKindWritesTheFigureAsTheServiceWroteIt) {
  enum Kind { amount, yoy, months, plain };
  struct Case {
    Kind kind;
    std::optional<double> value;
    const char* expected;
  };
  const Case cases[] = {
      {amount, 275'000'000.0, "2.75亿"},
      {amount, -50'000.0, "-5.00万"},
      {amount, 1'234.5, "1234.50"},
      {amount, 0.0, "0.00"},
      {amount, 2.5e12, "2.50万亿"},
      {amount, 10'000.0, "1.00万"},
      {amount, 9'999.99, "9999.99"},
      {amount, -310'000'000.0, "-3.10亿"},
      {amount, 99'999'999.999, "10000.00万"},  // the unit is chosen before rounding
      {amount, std::nullopt, "--"},
      {amount, kNaN, "--"},
      {amount, -kInf, "--"},
      // Halves a binary %.2f would round down.
      {amount, 2.675, "2.68"},
      {amount, 1.005, "1.01"},
      {amount, -2.675, "-2.68"},
      {amount, 10.005, "10.01"},
      {amount, 100'050.0, "10.01万"},
      {amount, 1'000'500'000.0, "10.01亿"},
      {yoy, 12.3, "12.30%"},
      {yoy, -5.0, "-5.00%"},
      {yoy, 0.0, "0.00%"},
      {yoy, 1.005, "1.01%"},
      {yoy, std::nullopt, "--"},
      {yoy, kNaN, "--"},
      {yoy, kInf, "--"},
      {months, 6.0, "6"},
      {months, 0.0, "0"},
      {months, std::nullopt, "--"},
      {plain, 7.8, "7.8"},
      {plain, 1.0, "1.0"},
      {plain, 7.80123, "7.80123"},
      {plain, 1e-7, "1e-7"},
      {plain, 0.000001, "0.000001"},
      {plain, 1.5e21, "1.5e+21"},
      {plain, std::nullopt, "--"},
      {plain, kNaN, "--"},
  };
  for (const Case& c : cases) {
    QString text;
    switch (c.kind) {
      case amount: text = formatStatementAmount(c.value, &context); break;
      case yoy: text = formatStatementYoY(c.value); break;
      case months:
        text = formatCoverMonths(c.value ? std::optional<std::int64_t>(static_cast<std::int64_t>(*c.value)) : std::nullopt);
        break;
      case plain: text = formatPlainNumber(c.value); break;
    }
    EXPECT_EQ(text, QString::fromUtf8(c.expected)) << "kind " << c.kind << " value " << c.value.value_or(-999);
  }
  EXPECT_EQ(formatStatementText(QStringLiteral("USD")), QStringLiteral("USD"));
  EXPECT_EQ(formatStatementText(std::nullopt), QStringLiteral("--"));
}

TEST_F(StatementCells, DerivedDifferenceIsTakenInDecimal) {
  struct Case {
    std::optional<double> a, b;
    const char* expected;
  };
  const Case cases[] = {
      {1.005, 1.0, "0.01"},  // binary: 0.00499… → 0.00
      {1.335, 1.0, "0.34"},  // binary: 0.33499… → 0.33
      {3'000'000.0, 1'000'000.0, "200.00万"},
      {1'000.0, 5'000.0, "-4000.00"},
      {1.0, std::nullopt, "--"},
      {std::nullopt, 1.0, "--"},
  };
  for (const Case& c : cases) EXPECT_EQ(minusAmount(c.a, c.b, &context), QString::fromUtf8(c.expected)) << c.expected;

  Income income;
  income.nonOperRevenue = 1.005;
  income.nonOperExpense = 1.0;
  const QString label = L10n::text(Msg::a_finance_income_nonOperRevenue);
  EXPECT_EQ(*AFinanceUtil().toAIncomeJson(&context, income).find(label), QStringLiteral("0.01"));
}

TEST_F(StatementCells, TableOfBinaryHalvesShowsEveryCellExactly) {
  // A Hong Kong cash flow whose every amount is a half a binary cut would lose.
  const double amounts[] = {1.005, 2.675, 1.015, 10.005, 0.285, 1.345, 8.875, 100'050.0, 1'000'500'000.0, -2.675};
  const char* const shown[] = {"1.01", "2.68", "1.02", "10.01", "0.29", "1.35", "8.88", "10.01万", "10.01亿", "-2.68"};
  Json element = Json{{"reportDate", "2023-12-31"}};
  const auto keys = Cash::jsonKeys();
  std::vector<std::pair<QString, QString>> expected;
  const HKFinanceDetailUtil util;
  const QStringList labels = util.hkCashFixColume(&context);
  // Rows 3..29 of the Hong Kong cash flow are amounts of the field of the same name.
  for (qsizetype row = 2; row < labels.size(); ++row) {
    const std::size_t i = static_cast<std::size_t>(row) % std::size(amounts);
    expected.emplace_back(labels[row], QString::fromUtf8(shown[i]));
  }
  const std::string fields[] = {"netCashFromOperating", "netCashFromInvesting", "netCashFromFinancing",
                                "netIncreaseInCash", "cashAtBeginningYear", "cashAtEndYear", "cashFlowFromOperations",
                                "interestReceived", "interestPaid", "dividendReceived", "dividendPaid",
                                "othersReturnOnInvest", "netCashFlowFromInvestAndFin", "taxesPaidOrRefunded",
                                "additionsFixedAssets", "increaseInvestments", "disposalFixedAssets",
                                "decreaseInvestments", "cashFromRelatedPartiesOfInvest", "othersInvestingActivities",
                                "newLoans", "loansRepayment", "debtFinancing", "equityFinancing",
                                "cashFromRelatedPartiesOfFin", "redemptionDebtInstruments", "othersFinancingActivities"};
  ASSERT_EQ(std::size(fields), expected.size());
  for (std::size_t k = 0; k < std::size(fields); ++k) {
    element[fields[k]] = amounts[(k + 2) % std::size(amounts)];
  }
  const StatementMap values = util.toHkCashJson(&context, Cash::fromJson(element));
  for (const auto& [label, text] : expected) {
    ASSERT_NE(values.find(label), nullptr) << label.toStdString();
    EXPECT_EQ(*values.find(label), text) << label.toStdString();
  }
  (void)keys;
}

TEST_F(StatementCells, ContextWithoutLocalisationFails) {
  EXPECT_THROW((void)AFinanceUtil().cashDetailFixColumn(nullptr), std::logic_error);
  EXPECT_THROW((void)HKFinanceDetailUtil().toHkCashJson(nullptr, Cash{}), std::logic_error);
  EXPECT_THROW((void)F10FinanceDetailUtil().toF10IncomeYoYJson(nullptr, Income{}), std::logic_error);
}

TEST(StatementMapOrder, LaterRowOfTheSameLabelKeepsTheFirstPlace) {
  StatementMap map;
  map.insert(QStringLiteral("a"), QStringLiteral("1"));
  map.insert(QStringLiteral("b"), QStringLiteral("2"));
  map.insert(QStringLiteral("a"), QStringLiteral("3"));
  EXPECT_EQ(map.keys(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_EQ(*map.find(QStringLiteral("a")), QStringLiteral("3"));
  EXPECT_EQ(map.find(QStringLiteral("c")), nullptr);
}

// One layout: its label list, value map and year-on-year map over a record.
struct Layout {
  const char* name;
  qsizetype rows;
  qsizetype values;
  qsizetype yoy;  // -1: no year-on-year map
  std::function<QStringList(const QWidget*)> labels;
  std::function<StatementMap(const QWidget*)> blankValues;
  std::function<std::optional<StatementMap>(const QWidget*)> blankYoY;
};

std::vector<Layout> layouts() {
  const AFinanceUtil a;
  const HKFinanceDetailUtil hk;
  const F10FinanceDetailUtil us;
  const auto none = [](const QWidget*) { return std::optional<StatementMap>(); };
  return {
      {"mainland cash", 11, 11, -1, [a](const QWidget* c) { return a.cashDetailFixColumn(c); },
       [a](const QWidget* c) { return a.toACashJson(c, Cash{}); }, none},
      {"mainland balance", 64, 65, -1, [a](const QWidget* c) { return a.balanceDetailFixColumn(c); },
       [a](const QWidget* c) { return a.toABalanceJson(c, Balance{}); }, none},
      {"mainland income", 10, 10, -1, [a](const QWidget* c) { return a.incomeDetailFixColumn(c); },
       [a](const QWidget* c) { return a.toAIncomeJson(c, Income{}); }, none},
      {"hk cash", 29, 29, 27, [hk](const QWidget* c) { return hk.hkCashFixColume(c); },
       [hk](const QWidget* c) { return hk.toHkCashJson(c, Cash{}); },
       [hk](const QWidget* c) { return std::optional(hk.toHkCashYoYJson(c, Cash{})); }},
      {"hk balance general", 36, 36, 34, [hk](const QWidget* c) { return hk.hkBalanceNonFinDetailFixColumn(c); },
       [hk](const QWidget* c) { return hk.toHKNonFinBalance(c, Balance{}); },
       [hk](const QWidget* c) { return std::optional(hk.toHKNonFinBalanceJsonYoYJson(c, Balance{})); }},
      {"hk balance bank", 61, 61, 59, [hk](const QWidget* c) { return hk.hkBalanceBankDetailFixColumn(c); },
       [hk](const QWidget* c) { return hk.toHKBankBalanceJson(c, Balance{}); },
       [hk](const QWidget* c) { return std::optional(hk.toHKBankBalanceYoYJson(c, Balance{})); }},
      {"hk balance insurer", 55, 55, 53, [hk](const QWidget* c) { return hk.hkBalanceInsuranceDetailFixColumn(c); },
       [hk](const QWidget* c) { return hk.toHKInsuranceBalanceJson(c, Balance{}); },
       [hk](const QWidget* c) { return std::optional(hk.toHKInsuranceBalanceYoYJson(c, Balance{})); }},
      {"hk income general", 36, 36, 29, [hk](const QWidget* c) { return hk.hkIncomeNonFinDetailFixColumn(c); },
       [hk](const QWidget* c) { return hk.toHKNonFinIncomeJson(c, Income{}); },
       [hk](const QWidget* c) { return std::optional(hk.toHKNonFinIncomeYoYJson(c, Income{})); }},
      {"hk income bank", 50, 50, 43, [hk](const QWidget* c) { return hk.hkIncomeBankDetailFixColumn(c); },
       [hk](const QWidget* c) { return hk.toHKBankIncomeJson(c, Income{}); },
       [hk](const QWidget* c) { return std::optional(hk.toHKBankIncomeYoYJson(c, Income{})); }},
      {"hk income insurer", 62, 62, 55, [hk](const QWidget* c) { return hk.hkIncomeInsuranceDetailFixColumn(c); },
       [hk](const QWidget* c) { return hk.toHKInsuranceIncomeJson(c, Income{}); },
       [hk](const QWidget* c) { return std::optional(hk.toHKInsuranceIncomeYoYJson(c, Income{})); }},
      {"us cash", 27, 27, 23, [us](const QWidget* c) { return us.usaCashFixColume(c); },
       [us](const QWidget* c) { return us.toF10CashJson(c, Cash{}); },
       [us](const QWidget* c) { return std::optional(us.toF10CashYoYJson(c, Cash{})); }},
      {"us balance", 34, 34, 33, [us](const QWidget* c) { return us.usaBalanceFixColume(c); },
       [us](const QWidget* c) { return us.toF10BalanceJson(c, Balance{}); },
       [us](const QWidget* c) { return std::optional(us.toF10BalanceYoYJson(c, Balance{})); }},
      {"us income", 29, 29, 25, [us](const QWidget* c) { return us.usaIncomeFixColume(c); },
       [us](const QWidget* c) { return us.toF10IncomeJson(c, Income{}); },
       [us](const QWidget* c) { return std::optional(us.toF10IncomeYoYJson(c, Income{})); }},
  };
}

class StatementLayouts : public ::testing::TestWithParam<const char*> {
protected:
  void SetUp() override { L10n::load(QString::fromLatin1(GetParam())); }
  QWidget context;
};

TEST_P(StatementLayouts, CountsYearOnYearLabelsAndBlankCells) {
  const QString suffix = L10n::text(Msg::finance_yoy_1);
  for (const Layout& layout : layouts()) {
    SCOPED_TRACE(layout.name);
    const QStringList labels = layout.labels(&context);
    EXPECT_EQ(labels.size(), layout.rows);
    const StatementMap values = layout.blankValues(&context);
    EXPECT_EQ(values.size(), layout.values);
    // The value map follows the rows, and every label finds its cell.
    for (qsizetype i = 0; i < labels.size(); ++i) {
      ASSERT_NE(values.find(labels[i]), nullptr) << labels[i].toStdString();
      EXPECT_EQ(*values.find(labels[i]), QStringLiteral("--")) << labels[i].toStdString();
      EXPECT_EQ(values.entries()[static_cast<std::size_t>(i)].first, labels[i]);
    }
    const std::optional<StatementMap> yoy = layout.blankYoY(&context);
    if (layout.yoy < 0) {
      EXPECT_FALSE(yoy);
      continue;
    }
    ASSERT_TRUE(yoy);
    EXPECT_EQ(yoy->size(), layout.yoy);
    for (const auto& [key, text] : yoy->entries()) {
      EXPECT_EQ(text, QStringLiteral("--")) << key.toStdString();
      // The caller finds the cell under the row label and the suffix.
      EXPECT_TRUE(key.endsWith(suffix) && labels.contains(key.chopped(suffix.size())))
          << "year-on-year text \"" << key.toStdString() << "\" is no row label followed by \""
          << suffix.toStdString() << "\"";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogues, StatementLayouts, ::testing::Values("zh_CN", "zh_HK", "en_US"));

// Every row of the thirteen layouts shows its own text.
TEST_F(StatementCells, EveryRowShowsItsTablesText) {
  const std::vector<Layout> all = layouts();
  int checked = 0;
  for (const row_texts::LayoutTexts& expected : row_texts::layouts()) {
    SCOPED_TRACE(expected.layout);
    const auto layout = std::find_if(all.begin(), all.end(), [&](const Layout& l) { return l.name == std::string(expected.layout); });
    ASSERT_NE(layout, all.end());
    const QStringList labels = layout->labels(&context);
    for (const row_texts::RowText& row : expected.rows) {
      ASSERT_LT(row.row - 1, labels.size());
      EXPECT_EQ(labels[row.row - 1], QString::fromUtf8(row.text)) << "row " << row.row << " " << row.key;
      ++checked;
    }
  }
  EXPECT_GT(checked, 400);
}

class StatementRowRules : public StatementCells {};

TEST_F(StatementRowRules, ConstantsPercentagesRatesAndSharedFields) {
  const HKFinanceDetailUtil hk;
  const F10FinanceDetailUtil us;
  const AFinanceUtil a;

  Income income;
  income.coverMonths = 6;
  income.rateHKD = 1.0;
  income.taxationRate = 16.5;
  income.netProfitGrowth = -3.0;
  income.profitBeforeTaxation = 5'000'000.0;
  income.basicEpsYoY = 4.0;
  const auto cell = [](const StatementMap& m, Msg key) { return *m.find(L10n::text(key)); };
  const StatementMap general = hk.toHKNonFinIncomeJson(&context, income);
  EXPECT_EQ(cell(general, Msg::hk_non_finance_income_coverMonths), QStringLiteral("6"));
  EXPECT_EQ(cell(general, Msg::hk_non_finance_income_rateHKD), QStringLiteral("1.00"));
  EXPECT_EQ(cell(general, Msg::hk_non_finance_income_taxationRate), QStringLiteral("16.50%"));
  EXPECT_EQ(cell(general, Msg::hk_non_finance_income_netProfitGrowth), QStringLiteral("-3.00%"));
  EXPECT_EQ(cell(hk.toHKNonFinIncomeYoYJson(&context, income), Msg::hk_non_finance_income_basicEpsYoY),
            QStringLiteral("4.00%"));
  const StatementMap bank = hk.toHKBankIncomeJson(&context, income);
  EXPECT_EQ(cell(bank, Msg::hk_bank_income_taxationRate), QStringLiteral("16.50"));
  EXPECT_EQ(cell(bank, Msg::hk_bank_income_netEarnedInsurancePermiums), QStringLiteral("--"));
  EXPECT_EQ(cell(hk.toHKBankIncomeYoYJson(&context, income), Msg::hk_bank_income_basicEPSYoY), QStringLiteral("4.00%"));
  EXPECT_EQ(cell(hk.toHKBankIncomeYoYJson(&context, income), Msg::hk_bank_income_netEarnedInsurancePermiumsYoY),
            QStringLiteral("--"));
  EXPECT_EQ(cell(hk.toHKInsuranceIncomeJson(&context, income), Msg::hk_insurance_income_netProfitGrowth),
            QStringLiteral("-3.00"));
  // Rows 8 and 12 of the US income both show profit before taxation.
  const StatementMap usIncome = us.toF10IncomeJson(&context, income);
  EXPECT_EQ(cell(usIncome, Msg::usa_finance_income_profit_before_taxation), QStringLiteral("500.00万"));
  EXPECT_EQ(cell(usIncome, Msg::usa_finance_income_profit_before_taxation_1), QStringLiteral("500.00万"));
  income.rateHKD = 7.8;
  EXPECT_EQ(cell(us.toF10IncomeJson(&context, income), Msg::usa_finance_income_rate_hkd), QStringLiteral("7.80"));

  Cash cash;
  cash.rateHkd = 7.8;
  cash.currency = QStringLiteral("USD");
  cash.originalCurrency = QStringLiteral("CNY");
  cash.netCashFromFinancing = 1.0;
  cash.netCashFromFinancingYoY = 2.0;
  const StatementMap usCash = us.toF10CashJson(&context, cash);
  EXPECT_EQ(cell(usCash, Msg::usa_finance_cash_rateHkd), QStringLiteral("7.8"));
  EXPECT_EQ(cell(usCash, Msg::usa_finance_cash_currency), QStringLiteral("USD"));
  EXPECT_EQ(cell(usCash, Msg::usa_finance_cash_originalCurrency), QStringLiteral("CNY"));
  EXPECT_EQ(cell(usCash, Msg::usa_finance_cash_netFinancingActivCashFlow), QStringLiteral("1.00"));
  EXPECT_EQ(cell(us.toF10CashYoYJson(&context, cash), Msg::usa_finance_cash_netFinancingActivCashFlow_yoy),
            QStringLiteral("2.00%"));
  cash.rateHkd = 1.0;
  EXPECT_EQ(cell(us.toF10CashJson(&context, cash), Msg::usa_finance_cash_rateHkd), QStringLiteral("1.0"));

  Balance balance;
  balance.totalEquity = 5'000'000.0;
  balance.depositInOtherBank = 12'345.0;
  balance.totalAssets = 1.0;
  const StatementMap usBalance = us.toF10BalanceJson(&context, balance);
  EXPECT_EQ(cell(usBalance, Msg::usa_finance_balance_totalEquity), QStringLiteral("500.00万"));
  EXPECT_EQ(cell(usBalance, Msg::usa_finance_balance_totalEquity_1), QStringLiteral("500.00万"));
  const StatementMap mainland = a.toABalanceJson(&context, balance);
  for (const Msg constant : {Msg::a_finance_balance_NumOfTradeSeats, Msg::a_finance_balance_NetNonOperIncomeAndExp,
                             Msg::a_finance_balance_lastUpdateTime}) {
    EXPECT_EQ(cell(mainland, constant), QStringLiteral("--"));
  }
  // In the map, never a row.
  EXPECT_EQ(cell(mainland, Msg::a_finance_balance_depositInOtherBank), QStringLiteral("1.23万"));
  EXPECT_FALSE(a.balanceDetailFixColumn(&context).contains(L10n::text(Msg::a_finance_balance_depositInOtherBank)));
  EXPECT_EQ(L10n::text(Msg::hk_balance_insurance_ownersEquity), QStringLiteral("益"));
}

}  // namespace
}  // namespace qorvi::module::finance
