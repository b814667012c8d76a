#include "app/module/utils/finance/statements/usa_share_finance.h"

namespace qorvi::module::finance {

namespace {

using l10n::Msg;

// Cash flow: 27 rows, 23 year-on-year; the conversion rate is a plain number.
constexpr StatementRow<Cash> kUsCashRows[] = {
    {.key = Msg::usa_finance_cash_coverMonths, .kind = ValueKind::coverMonths, .months = &Cash::coverMonths},
    {.key = Msg::usa_finance_cash_netIncomeCashFlow, .kind = ValueKind::amount, .number = &Cash::netIncomeCashFlow, .yoyKey = Msg::usa_finance_cash_netIncomeCashFlow_yoy, .yoy = &Cash::netIncomeCashFlowYoY},
    {.key = Msg::usa_finance_cash_depreciationDepletionAmortization, .kind = ValueKind::amount, .number = &Cash::depreciationDepletionAmortization, .yoyKey = Msg::usa_finance_cash_depreciationDepletionAmortization_yoy, .yoy = &Cash::depreciationDepletionAmortizationYoY},
    {.key = Msg::usa_finance_cash_deferredAndInvestmentTaxCredit, .kind = ValueKind::amount, .number = &Cash::deferredAndInvestmentTaxCredit, .yoyKey = Msg::usa_finance_cash_deferredAndInvestmentTaxCredit_yoy, .yoy = &Cash::deferredAndInvestmentTaxCreditYoY},
    {.key = Msg::usa_finance_cash_otherFunds, .kind = ValueKind::amount, .number = &Cash::otherFunds, .yoyKey = Msg::usa_finance_cash_otherFunds_yoy, .yoy = &Cash::otherFundsYoY},
    {.key = Msg::usa_finance_cash_fundsFromOperations, .kind = ValueKind::amount, .number = &Cash::fundsFromOperations, .yoyKey = Msg::usa_finance_cash_fundsFromOperations_yoy, .yoy = &Cash::fundsFromOperationsYoY},
    {.key = Msg::usa_finance_cash_extraordinaryItem, .kind = ValueKind::amount, .number = &Cash::extraordinaryItem, .yoyKey = Msg::usa_finance_cash_extraordinaryItem_yoy, .yoy = &Cash::extraordinaryItemYoY},
    {.key = Msg::usa_finance_cash_changesInWorkCapital, .kind = ValueKind::amount, .number = &Cash::changesInWorkCapital, .yoyKey = Msg::usa_finance_cash_changesInWorkCapital_yoy, .yoy = &Cash::changesInWorkCapitalYoY},
    {.key = Msg::usa_finance_cash_netOperatingCashFlow, .kind = ValueKind::amount, .number = &Cash::netOperatingCashFlow, .yoyKey = Msg::usa_finance_cash_netOperatingCashFlow_yoy, .yoy = &Cash::netOperatingCashFlowYoY},
    {.key = Msg::usa_finance_cash_capitalExpenditures, .kind = ValueKind::amount, .number = &Cash::capitalExpenditures, .yoyKey = Msg::usa_finance_cash_capitalExpenditures_yoy, .yoy = &Cash::capitalExpendituresYoY},
    {.key = Msg::usa_finance_cash_netAssetsFromAcquisitions, .kind = ValueKind::amount, .number = &Cash::netAssetsFromAcquisitions, .yoyKey = Msg::usa_finance_cash_netAssetsFromAcquisitions_yoy, .yoy = &Cash::netAssetsFromAcquisitionsYoY},
    {.key = Msg::usa_finance_cash_saleOfFixedAssetsAndBusinesses, .kind = ValueKind::amount, .number = &Cash::saleOfFixedAssetsAndBusinesses, .yoyKey = Msg::usa_finance_cash_saleOfFixedAssetsAndBusinesses_yoy, .yoy = &Cash::saleOfFixedAssetsAndBusinessesYoY},
    {.key = Msg::usa_finance_cash_purchaseAndSaleOfInvestments, .kind = ValueKind::amount, .number = &Cash::purchaseAndSaleOfInvestments, .yoyKey = Msg::usa_finance_cash_purchaseAndSaleOfInvestments_yoy, .yoy = &Cash::purchaseAndSaleOfInvestmentsYoY},
    {.key = Msg::usa_finance_cash_otherUses, .kind = ValueKind::amount, .number = &Cash::otherUses, .yoyKey = Msg::usa_finance_cash_otherUses_yoy, .yoy = &Cash::otherUsesYoY},
    {.key = Msg::usa_finance_cash_netCashFromInvesting, .kind = ValueKind::amount, .number = &Cash::netCashFromInvesting, .yoyKey = Msg::usa_finance_cash_netCashFromInvesting_yoy, .yoy = &Cash::netCashFromInvestingYoY},
    {.key = Msg::usa_finance_cash_cashDividendsPaid, .kind = ValueKind::amount, .number = &Cash::cashDividendsPaid, .yoyKey = Msg::usa_finance_cash_cashDividendsPaid_yoy, .yoy = &Cash::cashDividendsPaidYoY},
    {.key = Msg::usa_finance_cash_changeInCapitalStock, .kind = ValueKind::amount, .number = &Cash::changeInCapitalStock, .yoyKey = Msg::usa_finance_cash_changeInCapitalStock_yoy, .yoy = &Cash::changeInCapitalStockYoY},
    {.key = Msg::usa_finance_cash_netChangeOfDebt, .kind = ValueKind::amount, .number = &Cash::netChangeOfDebt, .yoyKey = Msg::usa_finance_cash_netChangeOfDebt_yoy, .yoy = &Cash::netChangeOfDebtYoY},
    {.key = Msg::usa_finance_cash_netOtherFinancingActivCashFlow, .kind = ValueKind::amount, .number = &Cash::netOtherFinancingActivCashFlow, .yoyKey = Msg::usa_finance_cash_netOtherFinancingActivCashFlow_yoy, .yoy = &Cash::netOtherFinancingActivCashFlowYoY},
    {.key = Msg::usa_finance_cash_netFinancingActivCashFlow, .kind = ValueKind::amount, .number = &Cash::netCashFromFinancing, .yoyKey = Msg::usa_finance_cash_netFinancingActivCashFlow_yoy, .yoy = &Cash::netCashFromFinancingYoY},
    {.key = Msg::usa_finance_cash_exchangeRateEffect, .kind = ValueKind::amount, .number = &Cash::exchangeRateEffect, .yoyKey = Msg::usa_finance_cash_exchangeRateEffect_yoy, .yoy = &Cash::exchangeRateEffectYoY},
    {.key = Msg::usa_finance_cash_miscellaneousFunds, .kind = ValueKind::amount, .number = &Cash::miscellaneousFunds, .yoyKey = Msg::usa_finance_cash_miscellaneousFunds_yoy, .yoy = &Cash::miscellaneousFundsYoY},
    {.key = Msg::usa_finance_cash_netCashChange, .kind = ValueKind::amount, .number = &Cash::netChangeInCash, .yoyKey = Msg::usa_finance_cash_netCashChange_yoy, .yoy = &Cash::netChangeInCashYoY},
    {.key = Msg::usa_finance_cash_freeCashFlow, .kind = ValueKind::amount, .number = &Cash::freeCashFlow, .yoyKey = Msg::usa_finance_cash_freeCashFlow_yoy, .yoy = &Cash::freeCashFlowYoY},
    {.key = Msg::usa_finance_cash_currency, .kind = ValueKind::text, .text = &Cash::currency},
    {.key = Msg::usa_finance_cash_originalCurrency, .kind = ValueKind::text, .text = &Cash::originalCurrency},
    {.key = Msg::usa_finance_cash_rateHkd, .kind = ValueKind::plainNumber, .number = &Cash::rateHkd},
};

// Balance sheet: 34 rows, 33 year-on-year; rows 29 and 30 both show totalEquity.
constexpr StatementRow<Balance> kUsBalanceRows[] = {
    {.key = Msg::usa_finance_balance_cover_months, .kind = ValueKind::coverMonths, .months = &Balance::coverMonths},
    {.key = Msg::usa_finance_balance_cashAndShortTermInvestments, .kind = ValueKind::amount, .number = &Balance::cashAndShortTermInvestments, .yoyKey = Msg::usa_finance_balance_cashAndShortTermInvestments_yoy, .yoy = &Balance::cashAndShortTermInvestmentsYoY},
    {.key = Msg::usa_finance_balance_shortTermAccountsReceivable, .kind = ValueKind::amount, .number = &Balance::shortTermAccountsReceivable, .yoyKey = Msg::usa_finance_balance_shortTermAccountsReceivable_yoy, .yoy = &Balance::shortTermAccountsReceivableYoY},
    {.key = Msg::usa_finance_balance_inventory, .kind = ValueKind::amount, .number = &Balance::inventory, .yoyKey = Msg::usa_finance_balance_inventory_yoy, .yoy = &Balance::inventoryYoY},
    {.key = Msg::usa_finance_balance_otherCurrentAssets, .kind = ValueKind::amount, .number = &Balance::otherCurrentAssets, .yoyKey = Msg::usa_finance_balance_otherCurrentAssets_yoy, .yoy = &Balance::otherCurrentAssetsYoY},
    {.key = Msg::usa_finance_balance_totalCurrentAssets, .kind = ValueKind::amount, .number = &Balance::totalCurrentAssets, .yoyKey = Msg::usa_finance_balance_totalCurrentAssets_yoy, .yoy = &Balance::totalCurrentAssetsYoY},
    {.key = Msg::usa_finance_balance_netAssetsOfPlantAndEquipment, .kind = ValueKind::amount, .number = &Balance::netAssetsOfPlantAndEquipment, .yoyKey = Msg::usa_finance_balance_netAssetsOfPlantAndEquipment_yoy, .yoy = &Balance::netAssetsOfPlantAndEquipmentYoY},
    {.key = Msg::usa_finance_balance_totalInvestmentAndAdvances, .kind = ValueKind::amount, .number = &Balance::totalInvestmentAndAdvances, .yoyKey = Msg::usa_finance_balance_totalInvestmentAndAdvances_yoy, .yoy = &Balance::totalInvestmentAndAdvancesYoY},
    {.key = Msg::usa_finance_balance_longTermNoteReceivable, .kind = ValueKind::amount, .number = &Balance::longTermNoteReceivable, .yoyKey = Msg::usa_finance_balance_longTermNoteReceivable_yoy, .yoy = &Balance::longTermNoteReceivableYoY},
    {.key = Msg::usa_finance_balance_intangibleAssets, .kind = ValueKind::amount, .number = &Balance::intangibleAssets, .yoyKey = Msg::usa_finance_balance_intangibleAssets_yoy, .yoy = &Balance::intangibleAssetsYoY},
    {.key = Msg::usa_finance_balance_deferredTaxAssets, .kind = ValueKind::amount, .number = &Balance::deferredTaxAssets, .yoyKey = Msg::usa_finance_balance_deferredTaxAssets_yoy, .yoy = &Balance::deferredTaxAssetsYoY},
    {.key = Msg::usa_finance_balance_otherTangibleAssets, .kind = ValueKind::amount, .number = &Balance::otherTangibleAssets, .yoyKey = Msg::usa_finance_balance_otherTangibleAssets_yoy, .yoy = &Balance::otherTangibleAssetsYoY},
    {.key = Msg::usa_finance_balance_totalAssets, .kind = ValueKind::amount, .number = &Balance::totalAssets, .yoyKey = Msg::usa_finance_balance_totalAssets_yoy, .yoy = &Balance::totalAssetsYoY},
    {.key = Msg::usa_finance_balance_shortTermDebt, .kind = ValueKind::amount, .number = &Balance::shortTermDebt, .yoyKey = Msg::usa_finance_balance_shortTermDebt_yoy, .yoy = &Balance::shortTermDebtYoY},
    {.key = Msg::usa_finance_balance_accountsPayable, .kind = ValueKind::amount, .number = &Balance::accountsPayable, .yoyKey = Msg::usa_finance_balance_accountsPayable_yoy, .yoy = &Balance::accountsPayableYoY},
    {.key = Msg::usa_finance_balance_incomeTaxPayable, .kind = ValueKind::amount, .number = &Balance::incomeTaxPayable, .yoyKey = Msg::usa_finance_balance_incomeTaxPayable_yoy, .yoy = &Balance::incomeTaxPayableYoY},
    {.key = Msg::usa_finance_balance_otherCurrentLiabilities, .kind = ValueKind::amount, .number = &Balance::otherCurrentLiabilities, .yoyKey = Msg::usa_finance_balance_otherCurrentLiabilities_yoy, .yoy = &Balance::otherCurrentLiabilitiesYoY},
    {.key = Msg::usa_finance_balance_totalCurrentLiabilities, .kind = ValueKind::amount, .number = &Balance::totalCurrentLiabilities, .yoyKey = Msg::usa_finance_balance_totalCurrentLiabilities_yoy, .yoy = &Balance::totalCurrentLiabilitiesYoY},
    {.key = Msg::usa_finance_balance_longTermDebt, .kind = ValueKind::amount, .number = &Balance::longTermDebt, .yoyKey = Msg::usa_finance_balance_longTermDebt_yoy, .yoy = &Balance::longTermDebtYoY},
    {.key = Msg::usa_finance_balance_provisionForRisksAndCharges, .kind = ValueKind::amount, .number = &Balance::provisionForRisksAndCharges, .yoyKey = Msg::usa_finance_balance_provisionForRisksAndCharges_yoy, .yoy = &Balance::provisionForRisksAndChargesYoY},
    {.key = Msg::usa_finance_balance_deferredTaxLiabilities, .kind = ValueKind::amount, .number = &Balance::deferredTaxLiabilities, .yoyKey = Msg::usa_finance_balance_deferredTaxLiabilities_yoy, .yoy = &Balance::deferredTaxLiabilitiesYoY},
    {.key = Msg::usa_finance_balance_otherLiabilities, .kind = ValueKind::amount, .number = &Balance::otherLiabilities, .yoyKey = Msg::usa_finance_balance_otherLiabilities_yoy, .yoy = &Balance::otherLiabilitiesYoY},
    {.key = Msg::usa_finance_balance_totalLiabilities, .kind = ValueKind::amount, .number = &Balance::totalLiabilities, .yoyKey = Msg::usa_finance_balance_totalLiabilities_yoy, .yoy = &Balance::totalLiabilitiesYoY},
    {.key = Msg::usa_finance_balance_nonEquityReserves, .kind = ValueKind::amount, .number = &Balance::nonEquityReserves, .yoyKey = Msg::usa_finance_balance_nonEquityReserves_yoy, .yoy = &Balance::nonEquityReservesYoY},
    {.key = Msg::usa_finance_balance_preferredStockCarryingValue, .kind = ValueKind::amount, .number = &Balance::preferredStockCarryingValue, .yoyKey = Msg::usa_finance_balance_preferredStockCarryingValue_yoy, .yoy = &Balance::preferredStockCarryingValueYoY},
    {.key = Msg::usa_finance_balance_totalCommonEquity, .kind = ValueKind::amount, .number = &Balance::totalCommonEquity, .yoyKey = Msg::usa_finance_balance_totalCommonEquity_yoy, .yoy = &Balance::totalCommonEquityYoY},
    {.key = Msg::usa_finance_balance_netAssets, .kind = ValueKind::amount, .number = &Balance::netAssets, .yoyKey = Msg::usa_finance_balance_netAssets_yoy, .yoy = &Balance::netAssetsYoY},
    {.key = Msg::usa_finance_balance_accumulatedMinorityInterest, .kind = ValueKind::amount, .number = &Balance::accumulatedMinorityInterest, .yoyKey = Msg::usa_finance_balance_accumulatedMinorityInterest_yoy, .yoy = &Balance::accumulatedMinorityInterestYoY},
    {.key = Msg::usa_finance_balance_totalEquity, .kind = ValueKind::amount, .number = &Balance::totalEquity, .yoyKey = Msg::usa_finance_balance_totalEquity_yoy, .yoy = &Balance::totalEquityYoY},
    {.key = Msg::usa_finance_balance_totalEquity_1, .kind = ValueKind::amount, .number = &Balance::totalEquity, .yoyKey = Msg::usa_finance_balance_totalEquity_1_yoy, .yoy = &Balance::totalEquityYoY},
    {.key = Msg::usa_finance_balance_netAssetsPerShare, .kind = ValueKind::amount, .number = &Balance::netAssetsPerShare, .yoyKey = Msg::usa_finance_balance_netAssetsPerShare_yoy, .yoy = &Balance::netAssetsPerShareYoY},
    {.key = Msg::usa_finance_balance_netTangibleAssetsPerShare, .kind = ValueKind::amount, .number = &Balance::netTangibleAssetsPerShare, .yoyKey = Msg::usa_finance_balance_netTangibleAssetsPerShare_yoy, .yoy = &Balance::netTangibleAssetsPerShareYoY},
    {.key = Msg::usa_finance_balance_currentRatio, .kind = ValueKind::amount, .number = &Balance::currentRatio, .yoyKey = Msg::usa_finance_balance_currentRatio_yoy, .yoy = &Balance::currentRatioYoY},
    {.key = Msg::usa_finance_balance_debtAssetRatio, .kind = ValueKind::amount, .number = &Balance::debtAssetRatio, .yoyKey = Msg::usa_finance_balance_debtAssetRatio_yoy, .yoy = &Balance::debtAssetRatioYoY},
};

// Income: 29 rows, 25 year-on-year; rows 8 and 12 both show profitBeforeTaxation.
constexpr StatementRow<Income> kUsIncomeRows[] = {
    {.key = Msg::usa_finance_income_cover_months, .kind = ValueKind::coverMonths, .months = &Income::coverMonths},
    {.key = Msg::usa_finance_income_operating_income, .kind = ValueKind::amount, .number = &Income::operatingIncome, .yoyKey = Msg::usa_finance_income_operating_income_yoy, .yoy = &Income::operatingIncomeYoY},
    {.key = Msg::usa_finance_income_operating_expenses, .kind = ValueKind::amount, .number = &Income::operatingExpenses, .yoyKey = Msg::usa_finance_income_operating_expenses_yoy, .yoy = &Income::operatingExpensesYoY},
    {.key = Msg::usa_finance_income_gross_profit, .kind = ValueKind::amount, .number = &Income::grossProfit, .yoyKey = Msg::usa_finance_income_gross_profit_yoy, .yoy = &Income::grossProfitYoY},
    {.key = Msg::usa_finance_income_gross_profit_margin, .kind = ValueKind::amount, .number = &Income::grossProfitMargin, .yoyKey = Msg::usa_finance_income_gross_profit_margin_yoy, .yoy = &Income::grossProfitMarginYoY},
    {.key = Msg::usa_finance_income_general_admin_expenses, .kind = ValueKind::amount, .number = &Income::generalAdminExpenses, .yoyKey = Msg::usa_finance_income_general_admin_expenses_yoy, .yoy = &Income::generalAdminExpensesYoY},
    {.key = Msg::usa_finance_income_other_operating_expenses, .kind = ValueKind::amount, .number = &Income::otherOperatingExpenses, .yoyKey = Msg::usa_finance_income_other_operating_expenses_yoy, .yoy = &Income::otherOperatingExpensesYoY},
    {.key = Msg::usa_finance_income_profit_before_taxation, .kind = ValueKind::amount, .number = &Income::profitBeforeTaxation, .yoyKey = Msg::usa_finance_income_profit_before_taxation_yoy, .yoy = &Income::profitBeforeTaxationYoY},
    {.key = Msg::usa_finance_income_non_operating_items, .kind = ValueKind::amount, .number = &Income::nonOperatingItems, .yoyKey = Msg::usa_finance_income_non_operating_items_yoy, .yoy = &Income::nonOperatingItemsYoY},
    {.key = Msg::usa_finance_income_interest_expense, .kind = ValueKind::amount, .number = &Income::interestExpense, .yoyKey = Msg::usa_finance_income_interest_expense_yoy, .yoy = &Income::interestExpenseYoY},
    {.key = Msg::usa_finance_income_extraordinary_charge, .kind = ValueKind::amount, .number = &Income::extraordinaryCharge, .yoyKey = Msg::usa_finance_income_extraordinary_charge_yoy, .yoy = &Income::extraordinaryChargeYoY},
    {.key = Msg::usa_finance_income_profit_before_taxation_1, .kind = ValueKind::amount, .number = &Income::profitBeforeTaxation, .yoyKey = Msg::usa_finance_income_profit_before_taxation_1_yoy, .yoy = &Income::profitBeforeTaxationYoY},
    {.key = Msg::usa_finance_income_taxation, .kind = ValueKind::amount, .number = &Income::taxation, .yoyKey = Msg::usa_finance_income_taxation_yoy, .yoy = &Income::taxationYoY},
    {.key = Msg::usa_finance_income_equityI_in_earnings_of_affiliates, .kind = ValueKind::amount, .number = &Income::equityInEarningsOfAffiliates, .yoyKey = Msg::usa_finance_income_equityI_in_earnings_of_affiliates_yoy, .yoy = &Income::equityInEarningsOfAffiliatesYoY},
    {.key = Msg::usa_finance_income_other_tax_adjustments, .kind = ValueKind::amount, .number = &Income::otherTaxAdjustments, .yoyKey = Msg::usa_finance_income_other_tax_adjustments_yoy, .yoy = &Income::otherTaxAdjustmentsYoY},
    {.key = Msg::usa_finance_income_consolidated_net_income, .kind = ValueKind::amount, .number = &Income::consolidatedNetIncome, .yoyKey = Msg::usa_finance_income_consolidated_net_income_yoy, .yoy = &Income::consolidatedNetIncomeYoY},
    {.key = Msg::usa_finance_income_minority_interest_expense, .kind = ValueKind::amount, .number = &Income::minorityInterestExpense, .yoyKey = Msg::usa_finance_income_minority_interest_expense_yoy, .yoy = &Income::minorityInterestExpenseYoY},
    {.key = Msg::usa_finance_income_net_profit, .kind = ValueKind::amount, .number = &Income::netProfit, .yoyKey = Msg::usa_finance_income_net_profit_yoy, .yoy = &Income::netProfitYoY},
    {.key = Msg::usa_finance_income_net_income_ratio, .kind = ValueKind::amount, .number = &Income::netIncomeRatio, .yoyKey = Msg::usa_finance_income_net_income_ratio_yoy, .yoy = &Income::netIncomeRatioYoY},
    {.key = Msg::usa_finance_income_return_on_equity, .kind = ValueKind::amount, .number = &Income::returnOnEquity, .yoyKey = Msg::usa_finance_income_return_on_equity_yoy, .yoy = &Income::returnOnEquityYoY},
    {.key = Msg::usa_finance_income_return_on_total_assets, .kind = ValueKind::amount, .number = &Income::returnOnTotalAssets, .yoyKey = Msg::usa_finance_income_return_on_total_assets_yoy, .yoy = &Income::returnOnTotalAssetsYoY},
    {.key = Msg::usa_finance_income_preference_share_dividend, .kind = ValueKind::amount, .number = &Income::preferenceShareDividend, .yoyKey = Msg::usa_finance_income_preference_share_dividend_yoy, .yoy = &Income::preferenceShareDividendYoY},
    {.key = Msg::usa_finance_income_net_income_avail_to_common, .kind = ValueKind::amount, .number = &Income::netIncomeAvailToCommon, .yoyKey = Msg::usa_finance_income_net_income_avail_to_common_yoy, .yoy = &Income::netIncomeAvailToCommonYoY},
    {.key = Msg::usa_finance_income_basic_eps, .kind = ValueKind::amount, .number = &Income::basicEPS, .yoyKey = Msg::usa_finance_income_basic_eps_yoy, .yoy = &Income::basicEpsYoY},
    {.key = Msg::usa_finance_income_diluted_eps, .kind = ValueKind::amount, .number = &Income::dilutedEPS, .yoyKey = Msg::usa_finance_income_diluted_eps_yoy, .yoy = &Income::dilutedEPSYoY},
    {.key = Msg::usa_finance_income_ebitda, .kind = ValueKind::amount, .number = &Income::ebitda, .yoyKey = Msg::usa_finance_income_ebitda_yoy, .yoy = &Income::ebitdaYoY},
    {.key = Msg::usa_finance_income_currency, .kind = ValueKind::text, .text = &Income::currency},
    {.key = Msg::usa_finance_income_original_currency, .kind = ValueKind::text, .text = &Income::originalCurrency},
    {.key = Msg::usa_finance_income_rate_hkd, .kind = ValueKind::amount, .number = &Income::rateHKD},
};

}  // namespace

QStringList F10FinanceDetailUtil::usaCashFixColume(const QWidget* context) const { return statementLabels<Cash>(kUsCashRows, context); }

StatementMap F10FinanceDetailUtil::toF10CashJson(const QWidget* context, const Cash& record) const {
  return statementValues<Cash>(kUsCashRows, record, context);
}

StatementMap F10FinanceDetailUtil::toF10CashYoYJson(const QWidget* context, const Cash& record) const {
  return statementYoY<Cash>(kUsCashRows, record, context);
}

QStringList F10FinanceDetailUtil::usaBalanceFixColume(const QWidget* context) const { return statementLabels<Balance>(kUsBalanceRows, context); }

StatementMap F10FinanceDetailUtil::toF10BalanceJson(const QWidget* context, const Balance& record) const {
  return statementValues<Balance>(kUsBalanceRows, record, context);
}

StatementMap F10FinanceDetailUtil::toF10BalanceYoYJson(const QWidget* context, const Balance& record) const {
  return statementYoY<Balance>(kUsBalanceRows, record, context);
}

QStringList F10FinanceDetailUtil::usaIncomeFixColume(const QWidget* context) const { return statementLabels<Income>(kUsIncomeRows, context); }

StatementMap F10FinanceDetailUtil::toF10IncomeJson(const QWidget* context, const Income& record) const {
  return statementValues<Income>(kUsIncomeRows, record, context);
}

StatementMap F10FinanceDetailUtil::toF10IncomeYoYJson(const QWidget* context, const Income& record) const {
  return statementYoY<Income>(kUsIncomeRows, record, context);
}

}  // namespace qorvi::module::finance
