#include "app/module/utils/finance/statements/a_share_finance.h"

namespace qorvi::module::finance {

namespace {

using l10n::Msg;

// Cash flow: 11 rows.
constexpr StatementRow<Cash> kACashRows[] = {
    {.key = Msg::a_finance_cash_netCashFromOperating, .kind = ValueKind::amount, .number = &Cash::netCashFromOperating},
    {.key = Msg::a_finance_cash_netCashFromInvesting, .kind = ValueKind::amount, .number = &Cash::netCashFromInvesting},
    {.key = Msg::a_finance_cash_netCashFromFinancing, .kind = ValueKind::amount, .number = &Cash::netCashFromFinancing},
    {.key = Msg::a_finance_cash_netIncreaseInCash, .kind = ValueKind::amount, .number = &Cash::netIncreaseInCash},
    {.key = Msg::a_finance_cash_sbutotalCashInFina, .kind = ValueKind::amount, .number = &Cash::sbutotalCashInFina},
    {.key = Msg::a_finance_cash_subtotalCashOutFina, .kind = ValueKind::amount, .number = &Cash::subtotalCashOutFina},
    {.key = Msg::a_finance_cash_subtotalCashInInv, .kind = ValueKind::amount, .number = &Cash::subtotalCashInInv},
    {.key = Msg::a_finance_cash_subTotalCashOutOper, .kind = ValueKind::amount, .number = &Cash::subTotalCashOutOper},
    {.key = Msg::a_finance_cash_cashRecSaleGoodsService, .kind = ValueKind::amount, .number = &Cash::cashRecSaleGoodsService},
    {.key = Msg::a_finance_cash_subTotalCashInOper, .kind = ValueKind::amount, .number = &Cash::subTotalCashInOper},
    {.key = Msg::a_finance_cash_effectForeignExRate, .kind = ValueKind::amount, .number = &Cash::effectForeignExRate},
};

// Balance sheet: 64 rows; rows 25, 55 and 64 have no field and always show "--".
// The last entry is in the value map but has no row of its own.
constexpr StatementRow<Balance> kABalanceRows[] = {
    {.key = Msg::a_finance_balance_availableSaleFinancialAssets, .kind = ValueKind::amount, .number = &Balance::availableSaleFinancialAssets},
    {.key = Msg::a_finance_balance_fixedAssets, .kind = ValueKind::amount, .number = &Balance::fixedAssets},
    {.key = Msg::a_finance_balance_interestExpense, .kind = ValueKind::amount, .number = &Balance::interestExpense},
    {.key = Msg::a_finance_balance_assetsSoldRepurchase, .kind = ValueKind::amount, .number = &Balance::assetsSoldRepurchase},
    {.key = Msg::a_finance_balance_derivativeFinancialAssets, .kind = ValueKind::amount, .number = &Balance::derivativeFinancialAssets},
    {.key = Msg::a_finance_balance_derivativeFinancialLiabilities, .kind = ValueKind::amount, .number = &Balance::derivativeFinancialLiabilities},
    {.key = Msg::a_finance_balance_inventory, .kind = ValueKind::amount, .number = &Balance::inventory},
    {.key = Msg::a_finance_balance_totalCurrentAssets, .kind = ValueKind::amount, .number = &Balance::totalCurrentAssets},
    {.key = Msg::a_finance_balance_totalCurrentLiabilities, .kind = ValueKind::amount, .number = &Balance::totalCurrentLiabilities},
    {.key = Msg::a_finance_balance_totalNonCurrentLiab, .kind = ValueKind::amount, .number = &Balance::totalNonCurrentLiab},
    {.key = Msg::a_finance_balance_netProfit, .kind = ValueKind::amount, .number = &Balance::netProfit},
    {.key = Msg::a_finance_balance_loanAdvance, .kind = ValueKind::amount, .number = &Balance::loanAdvance},
    {.key = Msg::a_finance_balance_invReceivable, .kind = ValueKind::amount, .number = &Balance::invReceivable},
    {.key = Msg::a_finance_balance_preciousMetal, .kind = ValueKind::amount, .number = &Balance::preciousMetal},
    {.key = Msg::a_finance_balance_totalAssets, .kind = ValueKind::amount, .number = &Balance::totalAssets},
    {.key = Msg::a_finance_balance_deposit, .kind = ValueKind::amount, .number = &Balance::deposit},
    {.key = Msg::a_finance_balance_totalLiabilities, .kind = ValueKind::amount, .number = &Balance::totalLiabilities},
    {.key = Msg::a_finance_balance_surplusReserve, .kind = ValueKind::amount, .number = &Balance::surplusReserve},
    {.key = Msg::a_finance_balance_retainedEarning, .kind = ValueKind::amount, .number = &Balance::retainedEarning},
    {.key = Msg::a_finance_balance_totalSHEquityParentCom, .kind = ValueKind::amount, .number = &Balance::totalSHEquityParentCom},
    {.key = Msg::a_finance_balance_minorityInterest, .kind = ValueKind::amount, .number = &Balance::minorityInterest},
    {.key = Msg::a_finance_balance_totalSHEquity, .kind = ValueKind::amount, .number = &Balance::totalSHEquity},
    {.key = Msg::a_finance_balance_settlementProvision, .kind = ValueKind::amount, .number = &Balance::settlementProvision},
    {.key = Msg::a_finance_balance_tradFinaAssets, .kind = ValueKind::amount, .number = &Balance::tradFinaAssets},
    {.key = Msg::a_finance_balance_NumOfTradeSeats, .kind = ValueKind::constant},
    {.key = Msg::a_finance_balance_secuProxyMoney, .kind = ValueKind::amount, .number = &Balance::secuProxyMoney},
    {.key = Msg::a_finance_balance_secuUnderwritingMoney, .kind = ValueKind::amount, .number = &Balance::secuUnderwritingMoney},
    {.key = Msg::a_finance_balance_monetaryFund, .kind = ValueKind::amount, .number = &Balance::monetaryFund},
    {.key = Msg::a_finance_balance_accountRec, .kind = ValueKind::amount, .number = &Balance::accountRec},
    {.key = Msg::a_finance_balance_advanceFromCustomer, .kind = ValueKind::amount, .number = &Balance::advanceFromCustomer},
    {.key = Msg::a_finance_balance_otherRec, .kind = ValueKind::amount, .number = &Balance::otherRec},
    {.key = Msg::a_finance_balance_accountPay, .kind = ValueKind::amount, .number = &Balance::accountPay},
    {.key = Msg::a_finance_balance_advanceToSupplier, .kind = ValueKind::amount, .number = &Balance::advanceToSupplier},
    {.key = Msg::a_finance_balance_subTotalCashInOper, .kind = ValueKind::amount, .number = &Balance::subTotalCashInOper},
    {.key = Msg::a_finance_balance_subTotalCashOutOper, .kind = ValueKind::amount, .number = &Balance::subTotalCashOutOper},
    {.key = Msg::a_finance_balance_netCashFlowOper, .kind = ValueKind::amount, .number = &Balance::netCashFlowOper},
    {.key = Msg::a_finance_balance_subtotalCashInInv, .kind = ValueKind::amount, .number = &Balance::subtotalCashInInv},
    {.key = Msg::a_finance_balance_subtotalCashOutInv, .kind = ValueKind::amount, .number = &Balance::subtotalCashOutInv},
    {.key = Msg::a_finance_balance_netCashFlowInv, .kind = ValueKind::amount, .number = &Balance::netCashFlowInv},
    {.key = Msg::a_finance_balance_sbutotalCashInFina, .kind = ValueKind::amount, .number = &Balance::sbutotalCashInFina},
    {.key = Msg::a_finance_balance_subtotalCashOutFina, .kind = ValueKind::amount, .number = &Balance::subtotalCashOutFina},
    {.key = Msg::a_finance_balance_netCashFlowFina, .kind = ValueKind::amount, .number = &Balance::netCashFlowFina},
    {.key = Msg::a_finance_balance_effectForeignExRate, .kind = ValueKind::amount, .number = &Balance::effectForeignExRate},
    {.key = Msg::a_finance_balance_cashEquiNetIncr, .kind = ValueKind::amount, .number = &Balance::cashEquiNetIncr},
    {.key = Msg::a_finance_balance_cashRecSaleGoodsService, .kind = ValueKind::amount, .number = &Balance::cashRecSaleGoodsService},
    {.key = Msg::a_finance_balance_totalOperIncome, .kind = ValueKind::amount, .number = &Balance::totalOperIncome},
    {.key = Msg::a_finance_balance_interestNetIncome, .kind = ValueKind::amount, .number = &Balance::interestNetIncome},
    {.key = Msg::a_finance_balance_commissionNetIncome, .kind = ValueKind::amount, .number = &Balance::commissionNetIncome},
    {.key = Msg::a_finance_balance_invIncome, .kind = ValueKind::amount, .number = &Balance::invIncome},
    {.key = Msg::a_finance_balance_fairValueChangeNetIncome, .kind = ValueKind::amount, .number = &Balance::fairValueChangeNetIncome},
    {.key = Msg::a_finance_balance_operatingCost, .kind = ValueKind::amount, .number = &Balance::operatingCost},
    {.key = Msg::a_finance_balance_totalOperCost, .kind = ValueKind::amount, .number = &Balance::totalOperCost},
    {.key = Msg::a_finance_balance_businessTaxSurtax, .kind = ValueKind::amount, .number = &Balance::businessTaxSurtax},
    {.key = Msg::a_finance_balance_operAdminExpense, .kind = ValueKind::amount, .number = &Balance::operAdminExpense},
    {.key = Msg::a_finance_balance_NetNonOperIncomeAndExp, .kind = ValueKind::constant},
    {.key = Msg::a_finance_balance_totalProfit, .kind = ValueKind::amount, .number = &Balance::totalProfit},
    {.key = Msg::a_finance_balance_brokergeCommissionIncome, .kind = ValueKind::amount, .number = &Balance::brokergeCommissionIncome},
    {.key = Msg::a_finance_balance_invBankCommissionIncome, .kind = ValueKind::amount, .number = &Balance::invBankCommissionIncome},
    {.key = Msg::a_finance_balance_assetManagementCommissionIncome, .kind = ValueKind::amount, .number = &Balance::assetManagementCommissionIncome},
    {.key = Msg::a_finance_balance_sellExpense, .kind = ValueKind::amount, .number = &Balance::sellExpense},
    {.key = Msg::a_finance_balance_adminExpense, .kind = ValueKind::amount, .number = &Balance::adminExpense},
    {.key = Msg::a_finance_balance_finaCost, .kind = ValueKind::amount, .number = &Balance::finaCost},
    {.key = Msg::a_finance_balance_operProfit, .kind = ValueKind::amount, .number = &Balance::operProfit},
    {.key = Msg::a_finance_balance_lastUpdateTime, .kind = ValueKind::constant},
    {.key = Msg::a_finance_balance_depositInOtherBank, .kind = ValueKind::amount, .number = &Balance::depositInOtherBank, .labelled = false},
};

// Income: 10 rows; row 9 is non-operating revenue less expense.
constexpr StatementRow<Income> kAIncomeRows[] = {
    {.key = Msg::a_finance_income_operatingIncome, .kind = ValueKind::amount, .number = &Income::operatingIncome},
    {.key = Msg::a_finance_income_operatingExpenses, .kind = ValueKind::amount, .number = &Income::operatingExpenses},
    {.key = Msg::a_finance_income_financeCost, .kind = ValueKind::amount, .number = &Income::financeCost},
    {.key = Msg::a_finance_income_operatingProfit, .kind = ValueKind::amount, .number = &Income::operatingProfit},
    {.key = Msg::a_finance_income_netProfit, .kind = ValueKind::amount, .number = &Income::netProfit},
    {.key = Msg::a_finance_income_adminExpense, .kind = ValueKind::amount, .number = &Income::adminExpense},
    {.key = Msg::a_finance_income_sellExpense, .kind = ValueKind::amount, .number = &Income::sellExpense},
    {.key = Msg::a_finance_income_invIncome, .kind = ValueKind::amount, .number = &Income::invIncome},
    {.key = Msg::a_finance_income_nonOperRevenue, .kind = ValueKind::derived, .number = &Income::nonOperRevenue, .subtrahend = &Income::nonOperExpense},
    {.key = Msg::a_finance_income_totalProfit, .kind = ValueKind::amount, .number = &Income::totalProfit},
};

}  // namespace

QStringList AFinanceUtil::cashDetailFixColumn(const QWidget* context) const { return statementLabels<Cash>(kACashRows, context); }

StatementMap AFinanceUtil::toACashJson(const QWidget* context, const Cash& record) const {
  return statementValues<Cash>(kACashRows, record, context);
}

QStringList AFinanceUtil::balanceDetailFixColumn(const QWidget* context) const { return statementLabels<Balance>(kABalanceRows, context); }

StatementMap AFinanceUtil::toABalanceJson(const QWidget* context, const Balance& record) const {
  return statementValues<Balance>(kABalanceRows, record, context);
}

QStringList AFinanceUtil::incomeDetailFixColumn(const QWidget* context) const { return statementLabels<Income>(kAIncomeRows, context); }

StatementMap AFinanceUtil::toAIncomeJson(const QWidget* context, const Income& record) const {
  return statementValues<Income>(kAIncomeRows, record, context);
}

}  // namespace qorvi::module::finance
