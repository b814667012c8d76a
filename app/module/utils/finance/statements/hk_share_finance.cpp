#include "app/module/utils/finance/statements/hk_share_finance.h"

namespace qorvi::module::finance {

namespace {

using l10n::Msg;

// Cash flow: 29 rows, 27 with a year-on-year entry.
constexpr StatementRow<Cash> kHkCashRows[] = {
    {.key = Msg::hk_cash_coverMonths, .kind = ValueKind::coverMonths, .months = &Cash::coverMonths},
    {.key = Msg::hk_cash_rateHkd, .kind = ValueKind::amount, .number = &Cash::rateHkd},
    {.key = Msg::hk_cash_netCashFromOperating, .kind = ValueKind::amount, .number = &Cash::netCashFromOperating, .yoyKey = Msg::hk_cash_netCashFromOperatingYoY, .yoy = &Cash::netCashFromOperatingYoY},
    {.key = Msg::hk_cash_netCashFromInvesting, .kind = ValueKind::amount, .number = &Cash::netCashFromInvesting, .yoyKey = Msg::hk_cash_netCashFromInvestingYoY, .yoy = &Cash::netCashFromInvestingYoY},
    {.key = Msg::hk_cash_netCashFromFinancing, .kind = ValueKind::amount, .number = &Cash::netCashFromFinancing, .yoyKey = Msg::hk_cash_netCashFromFinancingYoY, .yoy = &Cash::netCashFromFinancingYoY},
    {.key = Msg::hk_cash_netIncreaseInCash, .kind = ValueKind::amount, .number = &Cash::netIncreaseInCash, .yoyKey = Msg::hk_cash_netIncreaseInCashYoY, .yoy = &Cash::netIncreaseInCashYoY},
    {.key = Msg::hk_cash_cashAtBeginningYear, .kind = ValueKind::amount, .number = &Cash::cashAtBeginningYear, .yoyKey = Msg::hk_cash_cashAtBeginningYearYoY, .yoy = &Cash::cashAtBeginningYearYoY},
    {.key = Msg::hk_cash_cashAtEndYear, .kind = ValueKind::amount, .number = &Cash::cashAtEndYear, .yoyKey = Msg::hk_cash_cashAtEndYearYoY, .yoy = &Cash::cashAtEndYearYoY},
    {.key = Msg::hk_cash_cashFlowFromOperations, .kind = ValueKind::amount, .number = &Cash::cashFlowFromOperations, .yoyKey = Msg::hk_cash_cashFlowFromOperationsYoY, .yoy = &Cash::cashFlowFromOperationsYoY},
    {.key = Msg::hk_cash_interestReceived, .kind = ValueKind::amount, .number = &Cash::interestReceived, .yoyKey = Msg::hk_cash_interestReceivedYoY, .yoy = &Cash::interestReceivedYoY},
    {.key = Msg::hk_cash_interestPaid, .kind = ValueKind::amount, .number = &Cash::interestPaid, .yoyKey = Msg::hk_cash_interestPaidYoY, .yoy = &Cash::interestPaidYoY},
    {.key = Msg::hk_cash_dividendReceived, .kind = ValueKind::amount, .number = &Cash::dividendReceived, .yoyKey = Msg::hk_cash_dividendReceivedYoY, .yoy = &Cash::dividendReceivedYoY},
    {.key = Msg::hk_cash_dividendPaid, .kind = ValueKind::amount, .number = &Cash::dividendPaid, .yoyKey = Msg::hk_cash_dividendPaidYoY, .yoy = &Cash::dividendPaidYoY},
    {.key = Msg::hk_cash_othersReturnOnInvest, .kind = ValueKind::amount, .number = &Cash::othersReturnOnInvest, .yoyKey = Msg::hk_cash_othersReturnOnInvestYoY, .yoy = &Cash::othersReturnOnInvestYoY},
    {.key = Msg::hk_cash_netCashFlowFromInvestAndFin, .kind = ValueKind::amount, .number = &Cash::netCashFlowFromInvestAndFin, .yoyKey = Msg::hk_cash_netCashFlowFromInvestAndFinYoY, .yoy = &Cash::netCashFlowFromInvestAndFinYoY},
    {.key = Msg::hk_cash_taxesPaidOrRefunded, .kind = ValueKind::amount, .number = &Cash::taxesPaidOrRefunded, .yoyKey = Msg::hk_cash_taxesPaidOrRefundedYoY, .yoy = &Cash::taxesPaidOrRefundedYoY},
    {.key = Msg::hk_cash_additionsFixedAssets, .kind = ValueKind::amount, .number = &Cash::additionsFixedAssets, .yoyKey = Msg::hk_cash_additionsFixedAssetsYoY, .yoy = &Cash::additionsFixedAssetsYoY},
    {.key = Msg::hk_cash_increaseInvestments, .kind = ValueKind::amount, .number = &Cash::increaseInvestments, .yoyKey = Msg::hk_cash_increaseInvestmentsYoY, .yoy = &Cash::increaseInvestmentsYoY},
    {.key = Msg::hk_cash_disposalFixedAssets, .kind = ValueKind::amount, .number = &Cash::disposalFixedAssets, .yoyKey = Msg::hk_cash_disposalFixedAssetsYoY, .yoy = &Cash::disposalFixedAssetsYoY},
    {.key = Msg::hk_cash_decreaseInvestments, .kind = ValueKind::amount, .number = &Cash::decreaseInvestments, .yoyKey = Msg::hk_cash_decreaseInvestmentsYoY, .yoy = &Cash::decreaseInvestmentsYoY},
    {.key = Msg::hk_cash_cashFromRelatedPartiesOfInvest, .kind = ValueKind::amount, .number = &Cash::cashFromRelatedPartiesOfInvest, .yoyKey = Msg::hk_cash_cashFromRelatedPartiesOfInvestYoY, .yoy = &Cash::cashFromRelatedPartiesOfInvestYoY},
    {.key = Msg::hk_cash_othersInvestingActivities, .kind = ValueKind::amount, .number = &Cash::othersInvestingActivities, .yoyKey = Msg::hk_cash_othersInvestingActivitiesYoY, .yoy = &Cash::othersInvestingActivitiesYoY},
    {.key = Msg::hk_cash_newLoans, .kind = ValueKind::amount, .number = &Cash::newLoans, .yoyKey = Msg::hk_cash_newLoansYoY, .yoy = &Cash::newLoansYoY},
    {.key = Msg::hk_cash_loansRepayment, .kind = ValueKind::amount, .number = &Cash::loansRepayment, .yoyKey = Msg::hk_cash_loansRepaymentYoY, .yoy = &Cash::loansRepaymentYoY},
    {.key = Msg::hk_cash_debtFinancing, .kind = ValueKind::amount, .number = &Cash::debtFinancing, .yoyKey = Msg::hk_cash_debtFinancingYoY, .yoy = &Cash::debtFinancingYoY},
    {.key = Msg::hk_cash_equityFinancing, .kind = ValueKind::amount, .number = &Cash::equityFinancing, .yoyKey = Msg::hk_cash_equityFinancingYoY, .yoy = &Cash::equityFinancingYoY},
    {.key = Msg::hk_cash_cashFromRelatedPartiesOfFin, .kind = ValueKind::amount, .number = &Cash::cashFromRelatedPartiesOfFin, .yoyKey = Msg::hk_cash_cashFromRelatedPartiesOfFinYoY, .yoy = &Cash::cashFromRelatedPartiesOfFinYoY},
    {.key = Msg::hk_cash_redemptionDebtInstruments, .kind = ValueKind::amount, .number = &Cash::redemptionDebtInstruments, .yoyKey = Msg::hk_cash_redemptionDebtInstrumentsYoY, .yoy = &Cash::redemptionDebtInstrumentsYoY},
    {.key = Msg::hk_cash_othersFinancingActivities, .kind = ValueKind::amount, .number = &Cash::othersFinancingActivities, .yoyKey = Msg::hk_cash_othersFinancingActivitiesYoY, .yoy = &Cash::othersFinancingActivitiesYoY},
};

// Balance sheet of a general company ("0"): 36 rows, 34 year-on-year.
constexpr StatementRow<Balance> kHkBalanceGeneralRows[] = {
    {.key = Msg::hk_non_finance_balance_coverMonths, .kind = ValueKind::coverMonths, .months = &Balance::coverMonths},
    {.key = Msg::hk_non_finance_balance_rateHKD, .kind = ValueKind::amount, .number = &Balance::rateHKD},
    {.key = Msg::hk_non_finance_balance_fixedAssets, .kind = ValueKind::amount, .number = &Balance::fixedAssets, .yoyKey = Msg::hk_non_finance_balance_fixedAssetsYoY, .yoy = &Balance::fixedAssetsYoY},
    {.key = Msg::hk_non_finance_balance_investments, .kind = ValueKind::amount, .number = &Balance::investments, .yoyKey = Msg::hk_non_finance_balance_investmentsYoY, .yoy = &Balance::investmentsYoY},
    {.key = Msg::hk_non_finance_balance_goodwillIntangibleAssets, .kind = ValueKind::amount, .number = &Balance::goodwillIntangibleAssets, .yoyKey = Msg::hk_non_finance_balance_goodwillIntangibleAssetsYoY, .yoy = &Balance::goodwillIntangibleAssetsYoY},
    {.key = Msg::hk_non_finance_balance_otherNonCurrentAssets, .kind = ValueKind::amount, .number = &Balance::otherNonCurrentAssets, .yoyKey = Msg::hk_non_finance_balance_otherNonCurrentAssetsYoY, .yoy = &Balance::otherNonCurrentAssetsYoY},
    {.key = Msg::hk_non_finance_balance_totalNonCurrentAssets, .kind = ValueKind::amount, .number = &Balance::totalNonCurrentAssets, .yoyKey = Msg::hk_non_finance_balance_totalNonCurrentAssetsYoY, .yoy = &Balance::totalNonCurrentAssetsYoY},
    {.key = Msg::hk_non_finance_balance_inventory, .kind = ValueKind::amount, .number = &Balance::inventory, .yoyKey = Msg::hk_non_finance_balance_inventoryYoY, .yoy = &Balance::inventoryYoY},
    {.key = Msg::hk_non_finance_balance_tradeDebtors, .kind = ValueKind::amount, .number = &Balance::tradeDebtors, .yoyKey = Msg::hk_non_finance_balance_tradeDebtorsYoY, .yoy = &Balance::tradeDebtorsYoY},
    {.key = Msg::hk_non_finance_balance_cashAndNearCash, .kind = ValueKind::amount, .number = &Balance::cashAndNearCash, .yoyKey = Msg::hk_non_finance_balance_cashAndNearCashYoY, .yoy = &Balance::cashAndNearCashYoY},
    {.key = Msg::hk_non_finance_balance_otherCurrentAssets, .kind = ValueKind::amount, .number = &Balance::otherCurrentAssets, .yoyKey = Msg::hk_non_finance_balance_otherCurrentAssetsYoY, .yoy = &Balance::otherCurrentAssetsYoY},
    {.key = Msg::hk_non_finance_balance_totalCurrentAssets, .kind = ValueKind::amount, .number = &Balance::totalCurrentAssets, .yoyKey = Msg::hk_non_finance_balance_totalCurrentAssetsYoY, .yoy = &Balance::totalCurrentAssetsYoY},
    {.key = Msg::hk_non_finance_balance_tradeCreditors, .kind = ValueKind::amount, .number = &Balance::tradeCreditors, .yoyKey = Msg::hk_non_finance_balance_tradeCreditorsYoY, .yoy = &Balance::tradeCreditorsYoY},
    {.key = Msg::hk_non_finance_balance_shortTermDebt, .kind = ValueKind::amount, .number = &Balance::shortTermDebt, .yoyKey = Msg::hk_non_finance_balance_shortTermDebtYoY, .yoy = &Balance::shortTermDebtYoY},
    {.key = Msg::hk_non_finance_balance_otherCurrentLiabilities, .kind = ValueKind::amount, .number = &Balance::otherCurrentLiabilities, .yoyKey = Msg::hk_non_finance_balance_otherCurrentLiabilitiesYoY, .yoy = &Balance::otherCurrentLiabilitiesYoY},
    {.key = Msg::hk_non_finance_balance_totalCurrentLiabilities, .kind = ValueKind::amount, .number = &Balance::totalCurrentLiabilities, .yoyKey = Msg::hk_non_finance_balance_totalCurrentLiabilitiesYoY, .yoy = &Balance::totalCurrentLiabilitiesYoY},
    {.key = Msg::hk_non_finance_balance_netCurrentAssets, .kind = ValueKind::amount, .number = &Balance::netCurrentAssets, .yoyKey = Msg::hk_non_finance_balance_netCurrentAssetsYoY, .yoy = &Balance::netCurrentAssetsYoY},
    {.key = Msg::hk_non_finance_balance_totalAssetsLessCurrLiab, .kind = ValueKind::amount, .number = &Balance::totalAssetsLessCurrLiab, .yoyKey = Msg::hk_non_finance_balance_totalAssetsLessCurrLiabYoY, .yoy = &Balance::totalAssetsLessCurrLiabYoY},
    {.key = Msg::hk_non_finance_balance_longTermDebt, .kind = ValueKind::amount, .number = &Balance::longTermDebt, .yoyKey = Msg::hk_non_finance_balance_longTermDebtYoY, .yoy = &Balance::longTermDebtYoY},
    {.key = Msg::hk_non_finance_balance_otherNonCurrentLiab, .kind = ValueKind::amount, .number = &Balance::otherNonCurrentLiab, .yoyKey = Msg::hk_non_finance_balance_otherNonCurrentLiabYoY, .yoy = &Balance::otherNonCurrentLiabYoY},
    {.key = Msg::hk_non_finance_balance_totalNonCurrentLiab, .kind = ValueKind::amount, .number = &Balance::totalNonCurrentLiab, .yoyKey = Msg::hk_non_finance_balance_totalNonCurrentLiabYoY, .yoy = &Balance::totalNonCurrentLiabYoY},
    {.key = Msg::hk_non_finance_balance_netAssets, .kind = ValueKind::amount, .number = &Balance::netAssets, .yoyKey = Msg::hk_non_finance_balance_netAssetsYoY, .yoy = &Balance::netAssetsYoY},
    {.key = Msg::hk_non_finance_balance_totalShareCapital, .kind = ValueKind::amount, .number = &Balance::totalShareCapital, .yoyKey = Msg::hk_non_finance_balance_totalShareCapitalYoY, .yoy = &Balance::totalShareCapitalYoY},
    {.key = Msg::hk_non_finance_balance_totalReserves, .kind = ValueKind::amount, .number = &Balance::totalReserves, .yoyKey = Msg::hk_non_finance_balance_totalReservesYoY, .yoy = &Balance::totalReservesYoY},
    {.key = Msg::hk_non_finance_balance_ownersEquity, .kind = ValueKind::amount, .number = &Balance::ownersEquity, .yoyKey = Msg::hk_non_finance_balance_ownersEquityYoY, .yoy = &Balance::ownersEquityYoY},
    {.key = Msg::hk_non_finance_balance_perpetualSecurities, .kind = ValueKind::amount, .number = &Balance::perpetualSecurities, .yoyKey = Msg::hk_non_finance_balance_perpetualSecuritiesYoY, .yoy = &Balance::perpetualSecuritiesYoY},
    {.key = Msg::hk_non_finance_balance_nonControllingInterests, .kind = ValueKind::amount, .number = &Balance::nonControllingInterests, .yoyKey = Msg::hk_non_finance_balance_nonControllingInterestsYoY, .yoy = &Balance::nonControllingInterestsYoY},
    {.key = Msg::hk_non_finance_balance_totalEquity, .kind = ValueKind::amount, .number = &Balance::totalEquity, .yoyKey = Msg::hk_non_finance_balance_totalEquityYoY, .yoy = &Balance::totalEquityYoY},
    {.key = Msg::hk_non_finance_balance_currentRatio, .kind = ValueKind::amount, .number = &Balance::currentRatio, .yoyKey = Msg::hk_non_finance_balance_currentRatioYoY, .yoy = &Balance::currentRatioYoY},
    {.key = Msg::hk_non_finance_balance_debtAssetRatio, .kind = ValueKind::amount, .number = &Balance::debtAssetRatio, .yoyKey = Msg::hk_non_finance_balance_debtAssetRatioYoY, .yoy = &Balance::debtAssetRatioYoY},
    {.key = Msg::hk_non_finance_balance_quickAssets, .kind = ValueKind::amount, .number = &Balance::quickAssets, .yoyKey = Msg::hk_non_finance_balance_quickAssetsYoY, .yoy = &Balance::quickAssetsYoY},
    {.key = Msg::hk_non_finance_balance_totalCash, .kind = ValueKind::amount, .number = &Balance::totalCash, .yoyKey = Msg::hk_non_finance_balance_totalCashYoY, .yoy = &Balance::totalCashYoY},
    {.key = Msg::hk_non_finance_balance_totalAssets, .kind = ValueKind::amount, .number = &Balance::totalAssets, .yoyKey = Msg::hk_non_finance_balance_totalAssetsYoY, .yoy = &Balance::totalAssetsYoY},
    {.key = Msg::hk_non_finance_balance_totalDebt, .kind = ValueKind::amount, .number = &Balance::totalDebt, .yoyKey = Msg::hk_non_finance_balance_totalDebtYoY, .yoy = &Balance::totalDebtYoY},
    {.key = Msg::hk_non_finance_balance_netCash, .kind = ValueKind::amount, .number = &Balance::netCash, .yoyKey = Msg::hk_non_finance_balance_netCashYoY, .yoy = &Balance::netCashYoY},
    {.key = Msg::hk_non_finance_balance_totalLiabilities, .kind = ValueKind::amount, .number = &Balance::totalLiabilities, .yoyKey = Msg::hk_non_finance_balance_totalLiabilitiesYoY, .yoy = &Balance::totalLiabilitiesYoY},
};

// Balance sheet of a bank ("1"): 61 rows, 59 year-on-year.
constexpr StatementRow<Balance> kHkBalanceBankRows[] = {
    {.key = Msg::hk_bank_balance_coverMonths, .kind = ValueKind::coverMonths, .months = &Balance::coverMonths},
    {.key = Msg::hk_bank_balance_rateHKD, .kind = ValueKind::amount, .number = &Balance::rateHKD},
    {.key = Msg::hk_bank_balance_cashAndShortTermFunds, .kind = ValueKind::amount, .number = &Balance::cashAndShortTermFunds, .yoyKey = Msg::hk_bank_balance_cashAndShortTermFundsYoY, .yoy = &Balance::cashAndShortTermFundsYoY},
    {.key = Msg::hk_bank_balance_itemsFromOtherBanks, .kind = ValueKind::amount, .number = &Balance::itemsFromOtherBanks, .yoyKey = Msg::hk_bank_balance_itemsFromOtherBanksYoY, .yoy = &Balance::itemsFromOtherBanksYoY},
    {.key = Msg::hk_bank_balance_placingsBankAndFinInstitutions, .kind = ValueKind::amount, .number = &Balance::placingsBankAndFinInstitutions, .yoyKey = Msg::hk_bank_balance_placingsBankAndFinInstitutionsYoY, .yoy = &Balance::placingsBankAndFinInstitutionsYoY},
    {.key = Msg::hk_bank_balance_hkGovCertificatesOfIndebtedness, .kind = ValueKind::amount, .number = &Balance::hkGovCertificatesOfIndebtedness, .yoyKey = Msg::hk_bank_balance_hkGovCertificatesOfIndebtednessYoY, .yoy = &Balance::hkGovCertificatesOfIndebtednessYoY},
    {.key = Msg::hk_bank_balance_tradingBills, .kind = ValueKind::amount, .number = &Balance::tradingBills, .yoyKey = Msg::hk_bank_balance_tradingBillsYoY, .yoy = &Balance::tradingBillsYoY},
    {.key = Msg::hk_bank_balance_tradingAssets, .kind = ValueKind::amount, .number = &Balance::tradingAssets, .yoyKey = Msg::hk_bank_balance_tradingAssetsYoY, .yoy = &Balance::tradingAssetsYoY},
    {.key = Msg::hk_bank_balance_nonTradingAssets, .kind = ValueKind::amount, .number = &Balance::nonTradingAssets, .yoyKey = Msg::hk_bank_balance_nonTradingAssetsYoY, .yoy = &Balance::nonTradingAssetsYoY},
    {.key = Msg::hk_bank_balance_financialAssetsAtFairValue, .kind = ValueKind::amount, .number = &Balance::financialAssetsAtFairValue, .yoyKey = Msg::hk_bank_balance_financialAssetsAtFairValueYoY, .yoy = &Balance::financialAssetsAtFairValueYoY},
    {.key = Msg::hk_bank_balance_availableSaleFinancialAssets, .kind = ValueKind::amount, .number = &Balance::availableSaleFinancialAssets, .yoyKey = Msg::hk_bank_balance_availableSaleFinancialAssetsYoY, .yoy = &Balance::availableSaleFinancialAssetsYoY},
    {.key = Msg::hk_bank_balance_derivativesAssets, .kind = ValueKind::amount, .number = &Balance::derivativesAssets, .yoyKey = Msg::hk_bank_balance_derivativesAssetsYoY, .yoy = &Balance::derivativesAssetsYoY},
    {.key = Msg::hk_bank_balance_certificatesOfDepositHeld, .kind = ValueKind::amount, .number = &Balance::certificatesOfDepositHeld, .yoyKey = Msg::hk_bank_balance_certificatesOfDepositHeldYoY, .yoy = &Balance::certificatesOfDepositHeldYoY},
    {.key = Msg::hk_bank_balance_loansAndAdvancesToBanks, .kind = ValueKind::amount, .number = &Balance::loansAndAdvancesToBanks, .yoyKey = Msg::hk_bank_balance_loansAndAdvancesToBanksYoY, .yoy = &Balance::loansAndAdvancesToBanksYoY},
    {.key = Msg::hk_bank_balance_loansAndAdvancesToCustomers, .kind = ValueKind::amount, .number = &Balance::loansAndAdvancesToCustomers, .yoyKey = Msg::hk_bank_balance_loansAndAdvancesToCustomersYoY, .yoy = &Balance::loansAndAdvancesToCustomersYoY},
    {.key = Msg::hk_bank_balance_financialInvestments, .kind = ValueKind::amount, .number = &Balance::financialInvestments, .yoyKey = Msg::hk_bank_balance_financialInvestmentsYoY, .yoy = &Balance::financialInvestmentsYoY},
    {.key = Msg::hk_bank_balance_heldToMaturityInvestments, .kind = ValueKind::amount, .number = &Balance::heldToMaturityInvestments, .yoyKey = Msg::hk_bank_balance_heldToMaturityInvestmentsYoY, .yoy = &Balance::heldToMaturityInvestmentsYoY},
    {.key = Msg::hk_bank_balance_InterestsEntitiesAssociates, .kind = ValueKind::amount, .number = &Balance::InterestsEntitiesAssociates, .yoyKey = Msg::hk_bank_balance_InterestsEntitiesAssociatesYoY, .yoy = &Balance::InterestsEntitiesAssociatesYoY},
    {.key = Msg::hk_bank_balance_goodwillIntangibleAssets, .kind = ValueKind::amount, .number = &Balance::goodwillIntangibleAssets, .yoyKey = Msg::hk_bank_balance_goodwillIntangibleAssetsYoY, .yoy = &Balance::goodwillIntangibleAssetsYoY},
    {.key = Msg::hk_bank_balance_fixedAssets, .kind = ValueKind::amount, .number = &Balance::fixedAssets, .yoyKey = Msg::hk_bank_balance_fixedAssetsYoY, .yoy = &Balance::fixedAssetsYoY},
    {.key = Msg::hk_bank_balance_otherAssets, .kind = ValueKind::amount, .number = &Balance::otherAssets, .yoyKey = Msg::hk_bank_balance_otherAssetsYoY, .yoy = &Balance::otherAssetsYoY},
    {.key = Msg::hk_bank_balance_totalAssets, .kind = ValueKind::amount, .number = &Balance::totalAssets, .yoyKey = Msg::hk_bank_balance_totalAssetsYoY, .yoy = &Balance::totalAssetsYoY},
    {.key = Msg::hk_bank_balance_hkdNotesInCirculation, .kind = ValueKind::amount, .number = &Balance::hkdNotesInCirculation, .yoyKey = Msg::hk_bank_balance_hkdNotesInCirculationYoY, .yoy = &Balance::hkdNotesInCirculationYoY},
    {.key = Msg::hk_bank_balance_deposits, .kind = ValueKind::amount, .number = &Balance::deposits, .yoyKey = Msg::hk_bank_balance_depositsYoY, .yoy = &Balance::depositsYoY},
    {.key = Msg::hk_bank_balance_depositsFromCustomers, .kind = ValueKind::amount, .number = &Balance::depositsFromCustomers, .yoyKey = Msg::hk_bank_balance_depositsFromCustomersYoY, .yoy = &Balance::depositsFromCustomersYoY},
    {.key = Msg::hk_bank_balance_itemsTransToOtherBanks, .kind = ValueKind::amount, .number = &Balance::itemsTransToOtherBanks, .yoyKey = Msg::hk_bank_balance_itemsTransToOtherBanksYoY, .yoy = &Balance::itemsTransToOtherBanksYoY},
    {.key = Msg::hk_bank_balance_placementsBankAndFinInstitutions, .kind = ValueKind::amount, .number = &Balance::placementsBankAndFinInstitutions, .yoyKey = Msg::hk_bank_balance_placementsBankAndFinInstitutionsYoY, .yoy = &Balance::placementsBankAndFinInstitutionsYoY},
    {.key = Msg::hk_bank_balance_debtsSecuritiesIssued, .kind = ValueKind::amount, .number = &Balance::debtsSecuritiesIssued, .yoyKey = Msg::hk_bank_balance_debtsSecuritiesIssuedYoY, .yoy = &Balance::debtsSecuritiesIssuedYoY},
    {.key = Msg::hk_bank_balance_certificatesOfDepositIssued, .kind = ValueKind::amount, .number = &Balance::certificatesOfDepositIssued, .yoyKey = Msg::hk_bank_balance_certificatesOfDepositIssuedYoY, .yoy = &Balance::certificatesOfDepositIssuedYoY},
    {.key = Msg::hk_bank_balance_convertibleBondsIssued, .kind = ValueKind::amount, .number = &Balance::convertibleBondsIssued, .yoyKey = Msg::hk_bank_balance_convertibleBondsIssuedYoY, .yoy = &Balance::convertibleBondsIssuedYoY},
    {.key = Msg::hk_bank_balance_floatingRateNotesIssued, .kind = ValueKind::amount, .number = &Balance::floatingRateNotesIssued, .yoyKey = Msg::hk_bank_balance_floatingRateNotesIssuedYoY, .yoy = &Balance::floatingRateNotesIssuedYoY},
    {.key = Msg::hk_bank_balance_tradingLiabilities, .kind = ValueKind::amount, .number = &Balance::tradingLiabilities, .yoyKey = Msg::hk_bank_balance_tradingLiabilitiesYoY, .yoy = &Balance::tradingLiabilitiesYoY},
    {.key = Msg::hk_bank_balance_financialLiabilitiesAtFairValue, .kind = ValueKind::amount, .number = &Balance::financialLiabilitiesAtFairValue, .yoyKey = Msg::hk_bank_balance_financialLiabilitiesAtFairValueYoY, .yoy = &Balance::financialLiabilitiesAtFairValueYoY},
    {.key = Msg::hk_bank_balance_derivativesLiabilities, .kind = ValueKind::amount, .number = &Balance::derivativesLiabilities, .yoyKey = Msg::hk_bank_balance_derivativesLiabilitiesYoY, .yoy = &Balance::derivativesLiabilitiesYoY},
    {.key = Msg::hk_bank_balance_subordinatedLiabilities, .kind = ValueKind::amount, .number = &Balance::subordinatedLiabilities, .yoyKey = Msg::hk_bank_balance_subordinatedLiabilitiesYoY, .yoy = &Balance::subordinatedLiabilitiesYoY},
    {.key = Msg::hk_bank_balance_otherLiabilities, .kind = ValueKind::amount, .number = &Balance::otherLiabilities, .yoyKey = Msg::hk_bank_balance_otherLiabilitiesYoY, .yoy = &Balance::otherLiabilitiesYoY},
    {.key = Msg::hk_bank_balance_totalLiabilities, .kind = ValueKind::amount, .number = &Balance::totalLiabilities, .yoyKey = Msg::hk_bank_balance_totalLiabilitiesYoY, .yoy = &Balance::totalLiabilitiesYoY},
    {.key = Msg::hk_bank_balance_commonShareCapital, .kind = ValueKind::amount, .number = &Balance::commonShareCapital, .yoyKey = Msg::hk_bank_balance_commonShareCapitalYoY, .yoy = &Balance::commonShareCapitalYoY},
    {.key = Msg::hk_bank_balance_preferenceShareCapital, .kind = ValueKind::amount, .number = &Balance::preferenceShareCapital, .yoyKey = Msg::hk_bank_balance_preferenceShareCapitalYoY, .yoy = &Balance::preferenceShareCapitalYoY},
    {.key = Msg::hk_bank_balance_totalShareCapital, .kind = ValueKind::amount, .number = &Balance::totalShareCapital, .yoyKey = Msg::hk_bank_balance_totalShareCapitalYoY, .yoy = &Balance::totalShareCapitalYoY},
    {.key = Msg::hk_bank_balance_sharePremium, .kind = ValueKind::amount, .number = &Balance::sharePremium, .yoyKey = Msg::hk_bank_balance_sharePremiumYoY, .yoy = &Balance::sharePremiumYoY},
    {.key = Msg::hk_bank_balance_capitalReserve, .kind = ValueKind::amount, .number = &Balance::capitalReserve, .yoyKey = Msg::hk_bank_balance_capitalReserveYoY, .yoy = &Balance::capitalReserveYoY},
    {.key = Msg::hk_bank_balance_otherReserves, .kind = ValueKind::amount, .number = &Balance::otherReserves, .yoyKey = Msg::hk_bank_balance_otherReservesYoY, .yoy = &Balance::otherReservesYoY},
    {.key = Msg::hk_bank_balance_retainedProfits, .kind = ValueKind::amount, .number = &Balance::retainedProfits, .yoyKey = Msg::hk_bank_balance_retainedProfitsYoY, .yoy = &Balance::retainedProfitsYoY},
    {.key = Msg::hk_bank_balance_totalReserves, .kind = ValueKind::amount, .number = &Balance::totalReserves, .yoyKey = Msg::hk_bank_balance_totalReservesYoY, .yoy = &Balance::totalReservesYoY},
    {.key = Msg::hk_bank_balance_ownersEquity, .kind = ValueKind::amount, .number = &Balance::ownersEquity, .yoyKey = Msg::hk_bank_balance_ownersEquityYoY, .yoy = &Balance::ownersEquityYoY},
    {.key = Msg::hk_bank_balance_policyholdersEquity, .kind = ValueKind::amount, .number = &Balance::policyholdersEquity, .yoyKey = Msg::hk_bank_balance_policyholdersEquityYoY, .yoy = &Balance::policyholdersEquityYoY},
    {.key = Msg::hk_bank_balance_perpetualSecurities, .kind = ValueKind::amount, .number = &Balance::perpetualSecurities, .yoyKey = Msg::hk_bank_balance_perpetualSecuritiesYoY, .yoy = &Balance::perpetualSecuritiesYoY},
    {.key = Msg::hk_bank_balance_nonControllingInterests, .kind = ValueKind::amount, .number = &Balance::nonControllingInterests, .yoyKey = Msg::hk_bank_balance_nonControllingInterestsYoY, .yoy = &Balance::nonControllingInterestsYoY},
    {.key = Msg::hk_bank_balance_totalEquity, .kind = ValueKind::amount, .number = &Balance::totalEquity, .yoyKey = Msg::hk_bank_balance_totalEquityYoY, .yoy = &Balance::totalEquityYoY},
    {.key = Msg::hk_bank_balance_grossAdvancesToCustomers, .kind = ValueKind::amount, .number = &Balance::grossAdvancesToCustomers, .yoyKey = Msg::hk_bank_balance_grossAdvancesToCustomersYoY, .yoy = &Balance::grossAdvancesToCustomersYoY},
    {.key = Msg::hk_bank_balance_ImpairmentAllowancesForAdvances, .kind = ValueKind::amount, .number = &Balance::ImpairmentAllowancesForAdvances, .yoyKey = Msg::hk_bank_balance_ImpairmentAllowancesForAdvancesYoY, .yoy = &Balance::ImpairmentAllowancesForAdvancesYoY},
    {.key = Msg::hk_bank_balance_loansAndAdvances, .kind = ValueKind::amount, .number = &Balance::loansAndAdvances, .yoyKey = Msg::hk_bank_balance_loansAndAdvancesYoY, .yoy = &Balance::loansAndAdvancesYoY},
    {.key = Msg::hk_bank_balance_depositsBanksAndCustomers, .kind = ValueKind::amount, .number = &Balance::depositsBanksAndCustomers, .yoyKey = Msg::hk_bank_balance_depositsBanksAndCustomersYoY, .yoy = &Balance::depositsBanksAndCustomersYoY},
    {.key = Msg::hk_bank_balance_totalDebtInstrumentsIssue, .kind = ValueKind::amount, .number = &Balance::totalDebtInstrumentsIssue, .yoyKey = Msg::hk_bank_balance_totalDebtInstrumentsIssueYoY, .yoy = &Balance::totalDebtInstrumentsIssueYoY},
    {.key = Msg::hk_bank_balance_supplementaryCapital, .kind = ValueKind::amount, .number = &Balance::supplementaryCapital, .yoyKey = Msg::hk_bank_balance_supplementaryCapitalYoY, .yoy = &Balance::supplementaryCapitalYoY},
    {.key = Msg::hk_bank_balance_coreCapital, .kind = ValueKind::amount, .number = &Balance::coreCapital, .yoyKey = Msg::hk_bank_balance_coreCapitalYoY, .yoy = &Balance::coreCapitalYoY},
    {.key = Msg::hk_bank_balance_totalCapitalBase, .kind = ValueKind::amount, .number = &Balance::totalCapitalBase, .yoyKey = Msg::hk_bank_balance_totalCapitalBaseYoY, .yoy = &Balance::totalCapitalBaseYoY},
    {.key = Msg::hk_bank_balance_riskWeightedAssets, .kind = ValueKind::amount, .number = &Balance::riskWeightedAssets, .yoyKey = Msg::hk_bank_balance_riskWeightedAssetsYoY, .yoy = &Balance::riskWeightedAssetsYoY},
    {.key = Msg::hk_bank_balance_netAssets, .kind = ValueKind::amount, .number = &Balance::netAssets, .yoyKey = Msg::hk_bank_balance_netAssetsYoY, .yoy = &Balance::netAssetsYoY},
    {.key = Msg::hk_bank_balance_enterpriseValue, .kind = ValueKind::amount, .number = &Balance::enterpriseValue, .yoyKey = Msg::hk_bank_balance_enterpriseValueYoY, .yoy = &Balance::enterpriseValueYoY},
};

// Balance sheet of an insurer ("2"): 55 rows, 53 year-on-year.
constexpr StatementRow<Balance> kHkBalanceInsurerRows[] = {
    {.key = Msg::hk_balance_insurance_coverMonths, .kind = ValueKind::coverMonths, .months = &Balance::coverMonths},
    {.key = Msg::hk_balance_insurance_rateHKD, .kind = ValueKind::amount, .number = &Balance::rateHKD},
    {.key = Msg::hk_balance_insurance_investmentProperties, .kind = ValueKind::amount, .number = &Balance::investmentProperties, .yoyKey = Msg::hk_balance_insurance_investmentPropertiesYoY, .yoy = &Balance::investmentPropertiesYoY},
    {.key = Msg::hk_balance_insurance_propertyAndEquipment, .kind = ValueKind::amount, .number = &Balance::propertyAndEquipment, .yoyKey = Msg::hk_balance_insurance_propertyAndEquipmentYoY, .yoy = &Balance::propertyAndEquipmentYoY},
    {.key = Msg::hk_balance_insurance_leaseholdLandAndUseRights, .kind = ValueKind::amount, .number = &Balance::leaseholdLandAndUseRights, .yoyKey = Msg::hk_balance_insurance_leaseholdLandAndUseRightsYoY, .yoy = &Balance::leaseholdLandAndUseRightsYoY},
    {.key = Msg::hk_balance_insurance_prepaidLandAndLeasePremiums, .kind = ValueKind::amount, .number = &Balance::prepaidLandAndLeasePremiums, .yoyKey = Msg::hk_balance_insurance_prepaidLandAndLeasePremiumsYoY, .yoy = &Balance::prepaidLandAndLeasePremiumsYoY},
    {.key = Msg::hk_balance_insurance_debtSecurities, .kind = ValueKind::amount, .number = &Balance::debtSecurities, .yoyKey = Msg::hk_balance_insurance_debtSecuritiesYoY, .yoy = &Balance::debtSecuritiesYoY},
    {.key = Msg::hk_balance_insurance_equitySecurities, .kind = ValueKind::amount, .number = &Balance::equitySecurities, .yoyKey = Msg::hk_balance_insurance_equitySecuritiesYoY, .yoy = &Balance::equitySecuritiesYoY},
    {.key = Msg::hk_balance_insurance_derivativeFinancialAssets, .kind = ValueKind::amount, .number = &Balance::derivativeFinancialAssets, .yoyKey = Msg::hk_balance_insurance_derivativeFinancialAssetsYoY, .yoy = &Balance::derivativeFinancialAssetsYoY},
    {.key = Msg::hk_balance_insurance_loans, .kind = ValueKind::amount, .number = &Balance::loans, .yoyKey = Msg::hk_balance_insurance_loansYoY, .yoy = &Balance::loansYoY},
    {.key = Msg::hk_balance_insurance_otherInvestments, .kind = ValueKind::amount, .number = &Balance::otherInvestments, .yoyKey = Msg::hk_balance_insurance_otherInvestmentsYoY, .yoy = &Balance::otherInvestmentsYoY},
    {.key = Msg::hk_balance_insurance_interestsInAssociates, .kind = ValueKind::amount, .number = &Balance::interestsInAssociates, .yoyKey = Msg::hk_balance_insurance_interestsInAssociatesYoY, .yoy = &Balance::interestsInAssociatesYoY},
    {.key = Msg::hk_balance_insurance_interestsInJointVentures, .kind = ValueKind::amount, .number = &Balance::interestsInJointVentures, .yoyKey = Msg::hk_balance_insurance_interestsInJointVenturesYoY, .yoy = &Balance::interestsInJointVenturesYoY},
    {.key = Msg::hk_balance_insurance_goodwill, .kind = ValueKind::amount, .number = &Balance::goodwill, .yoyKey = Msg::hk_balance_insurance_goodwillYoY, .yoy = &Balance::goodwillYoY},
    {.key = Msg::hk_balance_insurance_otherIntangileAssets, .kind = ValueKind::amount, .number = &Balance::otherIntangileAssets, .yoyKey = Msg::hk_balance_insurance_otherIntangileAssetsYoY, .yoy = &Balance::otherIntangileAssetsYoY},
    {.key = Msg::hk_balance_insurance_insuranceReceivables, .kind = ValueKind::amount, .number = &Balance::insuranceReceivables, .yoyKey = Msg::hk_balance_insurance_insuranceReceivablesYoY, .yoy = &Balance::insuranceReceivablesYoY},
    {.key = Msg::hk_balance_insurance_reinsuranceAssets, .kind = ValueKind::amount, .number = &Balance::reinsuranceAssets, .yoyKey = Msg::hk_balance_insurance_reinsuranceAssetsYoY, .yoy = &Balance::reinsuranceAssetsYoY},
    {.key = Msg::hk_balance_insurance_amountDueFromRelatedParties, .kind = ValueKind::amount, .number = &Balance::amountDueFromRelatedParties, .yoyKey = Msg::hk_balance_insurance_amountDueFromRelatedPartiesYoY, .yoy = &Balance::amountDueFromRelatedPartiesYoY},
    {.key = Msg::hk_balance_insurance_deferredPolicyAcquisitionCosts, .kind = ValueKind::amount, .number = &Balance::deferredPolicyAcquisitionCosts, .yoyKey = Msg::hk_balance_insurance_deferredPolicyAcquisitionCostsYoY, .yoy = &Balance::deferredPolicyAcquisitionCostsYoY},
    {.key = Msg::hk_balance_insurance_deferredTaxAssets, .kind = ValueKind::amount, .number = &Balance::deferredTaxAssets, .yoyKey = Msg::hk_balance_insurance_deferredTaxAssetsYoY, .yoy = &Balance::deferredTaxAssetsYoY},
    {.key = Msg::hk_balance_insurance_statutoryDeposits, .kind = ValueKind::amount, .number = &Balance::statutoryDeposits, .yoyKey = Msg::hk_balance_insurance_statutoryDepositsYoY, .yoy = &Balance::statutoryDepositsYoY},
    {.key = Msg::hk_balance_insurance_cashAndNearCash, .kind = ValueKind::amount, .number = &Balance::cashAndNearCash, .yoyKey = Msg::hk_balance_insurance_cashAndNearCashYoY, .yoy = &Balance::cashAndNearCashYoY},
    {.key = Msg::hk_balance_insurance_otherAssets, .kind = ValueKind::amount, .number = &Balance::otherAssets, .yoyKey = Msg::hk_balance_insurance_otherAssetsYoY, .yoy = &Balance::otherAssetsYoY},
    {.key = Msg::hk_balance_insurance_totalAssets, .kind = ValueKind::amount, .number = &Balance::totalAssets, .yoyKey = Msg::hk_balance_insurance_totalAssetsYoY, .yoy = &Balance::totalAssetsYoY},
    {.key = Msg::hk_balance_insurance_insuranceFunds, .kind = ValueKind::amount, .number = &Balance::insuranceFunds, .yoyKey = Msg::hk_balance_insurance_insuranceFundsYoY, .yoy = &Balance::insuranceFundsYoY},
    {.key = Msg::hk_balance_insurance_insuranceProtectionFund, .kind = ValueKind::amount, .number = &Balance::insuranceProtectionFund, .yoyKey = Msg::hk_balance_insurance_insuranceProtectionFundYoY, .yoy = &Balance::insuranceProtectionFundYoY},
    {.key = Msg::hk_balance_insurance_insurancePayables, .kind = ValueKind::amount, .number = &Balance::insurancePayables, .yoyKey = Msg::hk_balance_insurance_insurancePayablesYoY, .yoy = &Balance::insurancePayablesYoY},
    {.key = Msg::hk_balance_insurance_investmentContractLiabilities, .kind = ValueKind::amount, .number = &Balance::investmentContractLiabilities, .yoyKey = Msg::hk_balance_insurance_investmentContractLiabilitiesYoY, .yoy = &Balance::investmentContractLiabilitiesYoY},
    {.key = Msg::hk_balance_insurance_assetsSoldRepurchase, .kind = ValueKind::amount, .number = &Balance::assetsSoldRepurchase, .yoyKey = Msg::hk_balance_insurance_assetsSoldRepurchaseYoY, .yoy = &Balance::assetsSoldRepurchaseYoY},
    {.key = Msg::hk_balance_insurance_derivativeFinancialLiabilities, .kind = ValueKind::amount, .number = &Balance::derivativeFinancialLiabilities, .yoyKey = Msg::hk_balance_insurance_derivativeFinancialLiabilitiesYoY, .yoy = &Balance::derivativeFinancialLiabilitiesYoY},
    {.key = Msg::hk_balance_insurance_amountsDueRelatedParties, .kind = ValueKind::amount, .number = &Balance::amountsDueRelatedParties, .yoyKey = Msg::hk_balance_insurance_amountsDueRelatedPartiesYoY, .yoy = &Balance::amountsDueRelatedPartiesYoY},
    {.key = Msg::hk_balance_insurance_currentTaxation, .kind = ValueKind::amount, .number = &Balance::currentTaxation, .yoyKey = Msg::hk_balance_insurance_currentTaxationYoY, .yoy = &Balance::currentTaxationYoY},
    {.key = Msg::hk_balance_insurance_deferredTaxLiabilities, .kind = ValueKind::amount, .number = &Balance::deferredTaxLiabilities, .yoyKey = Msg::hk_balance_insurance_deferredTaxLiabilitiesYoY, .yoy = &Balance::deferredTaxLiabilitiesYoY},
    {.key = Msg::hk_balance_insurance_otherLiabilities, .kind = ValueKind::amount, .number = &Balance::otherLiabilities, .yoyKey = Msg::hk_balance_insurance_otherLiabilitiesYoY, .yoy = &Balance::otherLiabilitiesYoY},
    {.key = Msg::hk_balance_insurance_totalLiabilities, .kind = ValueKind::amount, .number = &Balance::totalLiabilities, .yoyKey = Msg::hk_balance_insurance_totalLiabilitiesYoY, .yoy = &Balance::totalLiabilitiesYoY},
    {.key = Msg::hk_balance_insurance_commonShareCapital, .kind = ValueKind::amount, .number = &Balance::commonShareCapital, .yoyKey = Msg::hk_balance_insurance_commonShareCapitalYoY, .yoy = &Balance::commonShareCapitalYoY},
    {.key = Msg::hk_balance_insurance_preferenceShareCapital, .kind = ValueKind::amount, .number = &Balance::preferenceShareCapital, .yoyKey = Msg::hk_balance_insurance_preferenceShareCapitalYoY, .yoy = &Balance::preferenceShareCapitalYoY},
    {.key = Msg::hk_balance_insurance_totalShareCapital, .kind = ValueKind::amount, .number = &Balance::totalShareCapital, .yoyKey = Msg::hk_balance_insurance_totalShareCapitalYoY, .yoy = &Balance::totalShareCapitalYoY},
    {.key = Msg::hk_balance_insurance_sharePremium, .kind = ValueKind::amount, .number = &Balance::sharePremium, .yoyKey = Msg::hk_balance_insurance_sharePremiumYoY, .yoy = &Balance::sharePremiumYoY},
    {.key = Msg::hk_balance_insurance_capitalReserve, .kind = ValueKind::amount, .number = &Balance::capitalReserve, .yoyKey = Msg::hk_balance_insurance_capitalReserveYoY, .yoy = &Balance::capitalReserveYoY},
    {.key = Msg::hk_balance_insurance_otherReserves, .kind = ValueKind::amount, .number = &Balance::otherReserves, .yoyKey = Msg::hk_balance_insurance_otherReservesYoY, .yoy = &Balance::otherReservesYoY},
    {.key = Msg::hk_balance_insurance_retainedProfits, .kind = ValueKind::amount, .number = &Balance::retainedProfits, .yoyKey = Msg::hk_balance_insurance_retainedProfitsYoY, .yoy = &Balance::retainedProfitsYoY},
    {.key = Msg::hk_balance_insurance_totalReserves, .kind = ValueKind::amount, .number = &Balance::totalReserves, .yoyKey = Msg::hk_balance_insurance_totalReservesYoY, .yoy = &Balance::totalReservesYoY},
    {.key = Msg::hk_balance_insurance_ownersEquity, .kind = ValueKind::amount, .number = &Balance::ownersEquity, .yoyKey = Msg::hk_balance_insurance_ownersEquityYoY, .yoy = &Balance::ownersEquityYoY},
    {.key = Msg::hk_balance_insurance_policyholdersEquity, .kind = ValueKind::amount, .number = &Balance::policyholdersEquity, .yoyKey = Msg::hk_balance_insurance_policyholdersEquityYoY, .yoy = &Balance::policyholdersEquityYoY},
    {.key = Msg::hk_balance_insurance_perpetualSecurities, .kind = ValueKind::amount, .number = &Balance::perpetualSecurities, .yoyKey = Msg::hk_balance_insurance_perpetualSecuritiesYoY, .yoy = &Balance::perpetualSecuritiesYoY},
    {.key = Msg::hk_balance_insurance_nonControllingInterests, .kind = ValueKind::amount, .number = &Balance::nonControllingInterests, .yoyKey = Msg::hk_balance_insurance_nonControllingInterestsYoY, .yoy = &Balance::nonControllingInterestsYoY},
    {.key = Msg::hk_balance_insurance_totalEquity, .kind = ValueKind::amount, .number = &Balance::totalEquity, .yoyKey = Msg::hk_balance_insurance_totalEquityYoY, .yoy = &Balance::totalEquityYoY},
    {.key = Msg::hk_balance_insurance_fixedAssets, .kind = ValueKind::amount, .number = &Balance::fixedAssets, .yoyKey = Msg::hk_balance_insurance_fixedAssetsYoY, .yoy = &Balance::fixedAssetsYoY},
    {.key = Msg::hk_balance_insurance_totalInvestments, .kind = ValueKind::amount, .number = &Balance::totalInvestments, .yoyKey = Msg::hk_balance_insurance_totalInvestmentsYoY, .yoy = &Balance::totalInvestmentsYoY},
    {.key = Msg::hk_balance_insurance_InterestsAssociatesAndJointVentures, .kind = ValueKind::amount, .number = &Balance::InterestsAssociatesAndJointVentures, .yoyKey = Msg::hk_balance_insurance_InterestsAssociatesAndJointVenturesYoY, .yoy = &Balance::InterestsAssociatesAndJointVenturesYoY},
    {.key = Msg::hk_balance_insurance_goodwillOtherIntangibleAssets, .kind = ValueKind::amount, .number = &Balance::goodwillOtherIntangibleAssets, .yoyKey = Msg::hk_balance_insurance_goodwillOtherIntangibleAssetsYoY, .yoy = &Balance::goodwillOtherIntangibleAssetsYoY},
    {.key = Msg::hk_balance_insurance_embeddedValue, .kind = ValueKind::amount, .number = &Balance::embeddedValue, .yoyKey = Msg::hk_balance_insurance_embeddedValueYoY, .yoy = &Balance::embeddedValueYoY},
    {.key = Msg::hk_balance_insurance_netAssets, .kind = ValueKind::amount, .number = &Balance::netAssets, .yoyKey = Msg::hk_balance_insurance_netAssetsYoY, .yoy = &Balance::netAssetsYoY},
    {.key = Msg::hk_balance_insurance_enterpriseValue, .kind = ValueKind::amount, .number = &Balance::enterpriseValue, .yoyKey = Msg::hk_balance_insurance_enterpriseValueYoY, .yoy = &Balance::enterpriseValueYoY},
};

// Income of a general company: 36 rows, 29 year-on-year; rows 33-36 are percentages.
constexpr StatementRow<Income> kHkIncomeGeneralRows[] = {
    {.key = Msg::hk_non_finance_income_coverMonths, .kind = ValueKind::coverMonths, .months = &Income::coverMonths},
    {.key = Msg::hk_non_finance_income_rateHKD, .kind = ValueKind::amount, .number = &Income::rateHKD},
    {.key = Msg::hk_non_finance_income_operatingIncome, .kind = ValueKind::amount, .number = &Income::operatingIncome, .yoyKey = Msg::hk_non_finance_income_operatingIncomeYoY, .yoy = &Income::operatingIncomeYoY},
    {.key = Msg::hk_non_finance_income_operatingExpenses, .kind = ValueKind::amount, .number = &Income::operatingExpenses, .yoyKey = Msg::hk_non_finance_income_operatingExpensesYoY, .yoy = &Income::operatingExpensesYoY},
    {.key = Msg::hk_non_finance_income_grossProfit, .kind = ValueKind::amount, .number = &Income::grossProfit, .yoyKey = Msg::hk_non_finance_income_grossProfitYoY, .yoy = &Income::grossProfitYoY},
    {.key = Msg::hk_non_finance_income_grossProfitMargin, .kind = ValueKind::amount, .number = &Income::grossProfitMargin, .yoyKey = Msg::hk_non_finance_income_grossProfitMarginYoY, .yoy = &Income::grossProfitMarginYoY},
    {.key = Msg::hk_non_finance_income_generalAdminExpenses, .kind = ValueKind::amount, .number = &Income::generalAdminExpenses, .yoyKey = Msg::hk_non_finance_income_generalAdminExpensesYoY, .yoy = &Income::generalAdminExpensesYoY},
    {.key = Msg::hk_non_finance_income_otherOperatingExpenses, .kind = ValueKind::amount, .number = &Income::otherOperatingExpenses, .yoyKey = Msg::hk_non_finance_income_otherOperatingExpensesYoY, .yoy = &Income::otherOperatingExpensesYoY},
    {.key = Msg::hk_non_finance_income_totalOperatingExpenses, .kind = ValueKind::amount, .number = &Income::totalOperatingExpenses, .yoyKey = Msg::hk_non_finance_income_totalOperatingExpensesYoY, .yoy = &Income::totalOperatingExpensesYoY},
    {.key = Msg::hk_non_finance_income_coreProfit, .kind = ValueKind::amount, .number = &Income::coreProfit, .yoyKey = Msg::hk_non_finance_income_coreProfitYoY, .yoy = &Income::coreProfitYoY},
    {.key = Msg::hk_non_finance_income_otherIncome, .kind = ValueKind::amount, .number = &Income::otherIncome, .yoyKey = Msg::hk_non_finance_income_otherIncomeYoY, .yoy = &Income::otherIncomeYoY},
    {.key = Msg::hk_non_finance_income_otherNonOperatingItems, .kind = ValueKind::amount, .number = &Income::otherNonOperatingItems, .yoyKey = Msg::hk_non_finance_income_otherNonOperatingItemsYoY, .yoy = &Income::otherNonOperatingItemsYoY},
    {.key = Msg::hk_non_finance_income_operatingProfit, .kind = ValueKind::amount, .number = &Income::operatingProfit, .yoyKey = Msg::hk_non_finance_income_operatingProfitYoY, .yoy = &Income::operatingProfitYoY},
    {.key = Msg::hk_non_finance_income_financeCost, .kind = ValueKind::amount, .number = &Income::financeCost, .yoyKey = Msg::hk_non_finance_income_financeCostYoY, .yoy = &Income::financeCostYoY},
    {.key = Msg::hk_non_finance_income_joinContrEntitiesAssociates, .kind = ValueKind::amount, .number = &Income::joinContrEntitiesAssociates, .yoyKey = Msg::hk_non_finance_income_joinContrEntitiesAssociatesYoY, .yoy = &Income::joinContrEntitiesAssociatesYoY},
    {.key = Msg::hk_non_finance_income_profitBeforeTaxation, .kind = ValueKind::amount, .number = &Income::profitBeforeTaxation, .yoyKey = Msg::hk_non_finance_income_profitBeforeTaxationYoY, .yoy = &Income::profitBeforeTaxationYoY},
    {.key = Msg::hk_non_finance_income_taxation, .kind = ValueKind::amount, .number = &Income::taxation, .yoyKey = Msg::hk_non_finance_income_taxationYoY, .yoy = &Income::taxationYoY},
    {.key = Msg::hk_non_finance_income_profitThePeriod, .kind = ValueKind::amount, .number = &Income::profitThePeriod, .yoyKey = Msg::hk_non_finance_income_profitThePeriodYoY, .yoy = &Income::profitThePeriodYoY},
    {.key = Msg::hk_non_finance_income_ownersOfTheCom, .kind = ValueKind::amount, .number = &Income::ownersOfTheCom, .yoyKey = Msg::hk_non_finance_income_ownersOfTheComYoY, .yoy = &Income::ownersOfTheComYoY},
    {.key = Msg::hk_non_finance_income_totalComprehensiveIncome, .kind = ValueKind::amount, .number = &Income::totalComprehensiveIncome, .yoyKey = Msg::hk_non_finance_income_totalComprehensiveIncomeYoY, .yoy = &Income::totalComprehensiveIncomeYoY},
    {.key = Msg::hk_non_finance_income_otherComprehensiveIncome, .kind = ValueKind::amount, .number = &Income::otherComprehensiveIncome, .yoyKey = Msg::hk_non_finance_income_otherComprehensiveIncomeYoY, .yoy = &Income::otherComprehensiveIncomeYoY},
    {.key = Msg::hk_non_finance_income_basicEPS, .kind = ValueKind::amount, .number = &Income::basicEPS, .yoyKey = Msg::hk_non_finance_income_basicEpsYoY, .yoy = &Income::basicEpsYoY},
    {.key = Msg::hk_non_finance_income_ebita, .kind = ValueKind::amount, .number = &Income::ebita, .yoyKey = Msg::hk_non_finance_income_ebitaYoY, .yoy = &Income::ebitaYoY},
    {.key = Msg::hk_non_finance_income_coreOperatingProfit, .kind = ValueKind::amount, .number = &Income::coreOperatingProfit, .yoyKey = Msg::hk_non_finance_income_coreOperatingProfitYoY, .yoy = &Income::coreOperatingProfitYoY},
    {.key = Msg::hk_non_finance_income_ebitda, .kind = ValueKind::amount, .number = &Income::ebitda, .yoyKey = Msg::hk_non_finance_income_ebitdaYoY, .yoy = &Income::ebitdaYoY},
    {.key = Msg::hk_non_finance_income_ebitdaMargin, .kind = ValueKind::amount, .number = &Income::ebitdaMargin, .yoyKey = Msg::hk_non_finance_income_ebitdaMarginYoY, .yoy = &Income::ebitdaMarginYoY},
    {.key = Msg::hk_non_finance_income_depreciation, .kind = ValueKind::amount, .number = &Income::depreciation, .yoyKey = Msg::hk_non_finance_income_depreciationYoY, .yoy = &Income::depreciationYoY},
    {.key = Msg::hk_non_finance_income_depreciationAmortization, .kind = ValueKind::amount, .number = &Income::depreciationAmortization, .yoyKey = Msg::hk_non_finance_income_depreciationAmortizationYoY, .yoy = &Income::depreciationAmortizationYoY},
    {.key = Msg::hk_non_finance_income_commonShareDividend, .kind = ValueKind::amount, .number = &Income::commonShareDividend, .yoyKey = Msg::hk_non_finance_income_commonShareDividendYoY, .yoy = &Income::commonShareDividendYoY},
    {.key = Msg::hk_non_finance_income_adjustedBasicEPS, .kind = ValueKind::amount, .number = &Income::adjustedBasicEPS, .yoyKey = Msg::hk_non_finance_income_adjustedBasicEPSYoY, .yoy = &Income::adjustedBasicEPSYoY},
    {.key = Msg::hk_non_finance_income_adjustedDPS, .kind = ValueKind::amount, .number = &Income::adjustedDPS, .yoyKey = Msg::hk_non_finance_income_adjustedDPSYoY, .yoy = &Income::adjustedDPSYoY},
    {.key = Msg::hk_non_finance_income_weightedAveShareNumber, .kind = ValueKind::amount, .number = &Income::weightedAveShareNumber},
    {.key = Msg::hk_non_finance_income_operatingIncomeGrowth, .kind = ValueKind::yearOnYear, .number = &Income::operatingIncomeGrowth},
    {.key = Msg::hk_non_finance_income_netProfitGrowth, .kind = ValueKind::yearOnYear, .number = &Income::netProfitGrowth},
    {.key = Msg::hk_non_finance_income_adjustedBasicEPSGrowth, .kind = ValueKind::yearOnYear, .number = &Income::adjustedBasicEPSGrowth},
    {.key = Msg::hk_non_finance_income_taxationRate, .kind = ValueKind::yearOnYear, .number = &Income::taxationRate},
};

// Income of a bank: 50 rows, 43 year-on-year; row 10 has no field ("--").
constexpr StatementRow<Income> kHkIncomeBankRows[] = {
    {.key = Msg::hk_bank_income_coverMonths, .kind = ValueKind::coverMonths, .months = &Income::coverMonths},
    {.key = Msg::hk_bank_income_rateHKD, .kind = ValueKind::amount, .number = &Income::rateHKD},
    {.key = Msg::hk_bank_income_interestIncome, .kind = ValueKind::amount, .number = &Income::interestIncome, .yoyKey = Msg::hk_bank_income_interestIncomeYoY, .yoy = &Income::interestIncomeYoY},
    {.key = Msg::hk_bank_income_interestExpense, .kind = ValueKind::amount, .number = &Income::interestExpense, .yoyKey = Msg::hk_bank_income_interestExpenseYoY, .yoy = &Income::interestExpenseYoY},
    {.key = Msg::hk_bank_income_netInterestIncome, .kind = ValueKind::amount, .number = &Income::netInterestIncome, .yoyKey = Msg::hk_bank_income_netInterestIncomeYoY, .yoy = &Income::netInterestIncomeYoY},
    {.key = Msg::hk_bank_income_feeIncome, .kind = ValueKind::amount, .number = &Income::feeIncome, .yoyKey = Msg::hk_bank_income_feeIncomeYoY, .yoy = &Income::feeIncomeYoY},
    {.key = Msg::hk_bank_income_feeExpense, .kind = ValueKind::amount, .number = &Income::feeExpense, .yoyKey = Msg::hk_bank_income_feeExpenseYoY, .yoy = &Income::feeExpenseYoY},
    {.key = Msg::hk_bank_income_netFeeIncome, .kind = ValueKind::amount, .number = &Income::netFeeIncome, .yoyKey = Msg::hk_bank_income_netFeeIncomeYoY, .yoy = &Income::netFeeIncomeYoY},
    {.key = Msg::hk_bank_income_netTradingIncome, .kind = ValueKind::amount, .number = &Income::netTradingIncome, .yoyKey = Msg::hk_bank_income_netTradingIncomeYoY, .yoy = &Income::netTradingIncomeYoY},
    {.key = Msg::hk_bank_income_netEarnedInsurancePermiums, .kind = ValueKind::constant, .yoyKey = Msg::hk_bank_income_netEarnedInsurancePermiumsYoY},
    {.key = Msg::hk_bank_income_otherOperatingIncome, .kind = ValueKind::amount, .number = &Income::otherOperatingIncome, .yoyKey = Msg::hk_bank_income_otherOperatingIncomeYoY, .yoy = &Income::otherOperatingIncomeYoY},
    {.key = Msg::hk_bank_income_totalOperatingIncome, .kind = ValueKind::amount, .number = &Income::totalOperatingIncome, .yoyKey = Msg::hk_bank_income_totalOperatingIncomeYoY, .yoy = &Income::totalOperatingIncomeYoY},
    {.key = Msg::hk_bank_income_netEarnedInsuranceIncurred, .kind = ValueKind::amount, .number = &Income::netEarnedInsuranceIncurred, .yoyKey = Msg::hk_bank_income_netEarnedInsuranceIncurredYoY, .yoy = &Income::netEarnedInsuranceIncurredYoY},
    {.key = Msg::hk_bank_income_netIncomeBeforeImpAndPro, .kind = ValueKind::amount, .number = &Income::netIncomeBeforeImpAndPro, .yoyKey = Msg::hk_bank_income_netIncomeBeforeImpAndProYoY, .yoy = &Income::netIncomeBeforeImpAndProYoY},
    {.key = Msg::hk_bank_income_impairmentAndProvisions, .kind = ValueKind::amount, .number = &Income::impairmentAndProvisions, .yoyKey = Msg::hk_bank_income_impairmentAndProvisionsYoY, .yoy = &Income::impairmentAndProvisionsYoY},
    {.key = Msg::hk_bank_income_netOperatingIncome, .kind = ValueKind::amount, .number = &Income::netOperatingIncome, .yoyKey = Msg::hk_bank_income_netOperatingIncomeYoY, .yoy = &Income::netOperatingIncomeYoY},
    {.key = Msg::hk_bank_income_employeeCosts, .kind = ValueKind::amount, .number = &Income::employeeCosts, .yoyKey = Msg::hk_bank_income_employeeCostsYoY, .yoy = &Income::employeeCostsYoY},
    {.key = Msg::hk_bank_income_depreciation, .kind = ValueKind::amount, .number = &Income::depreciation, .yoyKey = Msg::hk_bank_income_depreciationYoY, .yoy = &Income::depreciationYoY},
    {.key = Msg::hk_bank_income_amortization, .kind = ValueKind::amount, .number = &Income::amortization, .yoyKey = Msg::hk_bank_income_amortizationYoY, .yoy = &Income::amortizationYoY},
    {.key = Msg::hk_bank_income_otherOperatingExpenses, .kind = ValueKind::amount, .number = &Income::otherOperatingExpenses, .yoyKey = Msg::hk_bank_income_otherOperatingExpensesYoY, .yoy = &Income::otherOperatingExpensesYoY},
    {.key = Msg::hk_bank_income_totalOperatingExpenses, .kind = ValueKind::amount, .number = &Income::totalOperatingExpenses, .yoyKey = Msg::hk_bank_income_totalOperatingExpensesYoY, .yoy = &Income::totalOperatingExpensesYoY},
    {.key = Msg::hk_bank_income_operatingProfit, .kind = ValueKind::amount, .number = &Income::operatingProfit, .yoyKey = Msg::hk_bank_income_operatingProfitYoY, .yoy = &Income::operatingProfitYoY},
    {.key = Msg::hk_bank_income_grossProfitMargin, .kind = ValueKind::amount, .number = &Income::grossProfitMargin, .yoyKey = Msg::hk_bank_income_grossProfitMarginYoY, .yoy = &Income::grossProfitMarginYoY},
    {.key = Msg::hk_bank_income_otherNonOperatingItems, .kind = ValueKind::amount, .number = &Income::otherNonOperatingItems, .yoyKey = Msg::hk_bank_income_otherNonOperatingItemsYoY, .yoy = &Income::otherNonOperatingItemsYoY},
    {.key = Msg::hk_bank_income_joinContrEntitiesAssociates, .kind = ValueKind::amount, .number = &Income::joinContrEntitiesAssociates, .yoyKey = Msg::hk_bank_income_joinContrEntitiesAssociatesYoY, .yoy = &Income::joinContrEntitiesAssociatesYoY},
    {.key = Msg::hk_bank_income_profitBeforeTaxation, .kind = ValueKind::amount, .number = &Income::profitBeforeTaxation, .yoyKey = Msg::hk_bank_income_profitBeforeTaxationYoY, .yoy = &Income::profitBeforeTaxationYoY},
    {.key = Msg::hk_bank_income_taxation, .kind = ValueKind::amount, .number = &Income::taxation, .yoyKey = Msg::hk_bank_income_taxationYoY, .yoy = &Income::taxationYoY},
    {.key = Msg::hk_bank_income_profitThePeriod, .kind = ValueKind::amount, .number = &Income::profitThePeriod, .yoyKey = Msg::hk_bank_income_profitThePeriodYoY, .yoy = &Income::profitThePeriodYoY},
    {.key = Msg::hk_bank_income_ownersOfTheCom, .kind = ValueKind::amount, .number = &Income::ownersOfTheCom, .yoyKey = Msg::hk_bank_income_ownersOfTheComYoY, .yoy = &Income::ownersOfTheComYoY},
    {.key = Msg::hk_bank_income_nonControllingInterests, .kind = ValueKind::amount, .number = &Income::nonControllingInterests, .yoyKey = Msg::hk_bank_income_nonControllingInterestsYoY, .yoy = &Income::nonControllingInterestsYoY},
    {.key = Msg::hk_bank_income_preferenceShareDividend, .kind = ValueKind::amount, .number = &Income::preferenceShareDividend, .yoyKey = Msg::hk_bank_income_preferenceShareDividendYoY, .yoy = &Income::preferenceShareDividendYoY},
    {.key = Msg::hk_bank_income_capitalSecuritiesCoupon, .kind = ValueKind::amount, .number = &Income::capitalSecuritiesCoupon, .yoyKey = Msg::hk_bank_income_capitalSecuritiesCouponYoY, .yoy = &Income::capitalSecuritiesCouponYoY},
    {.key = Msg::hk_bank_income_netProfit, .kind = ValueKind::amount, .number = &Income::netProfit, .yoyKey = Msg::hk_bank_income_netProfitYoY, .yoy = &Income::netProfitYoY},
    {.key = Msg::hk_bank_income_netIncomeRatio, .kind = ValueKind::amount, .number = &Income::netIncomeRatio, .yoyKey = Msg::hk_bank_income_netIncomeRatioYoY, .yoy = &Income::netIncomeRatioYoY},
    {.key = Msg::hk_bank_income_returnOnEquity, .kind = ValueKind::amount, .number = &Income::returnOnEquity, .yoyKey = Msg::hk_bank_income_returnOnEquityYoY, .yoy = &Income::returnOnEquityYoY},
    {.key = Msg::hk_bank_income_returnOnTotalAssets, .kind = ValueKind::amount, .number = &Income::returnOnTotalAssets, .yoyKey = Msg::hk_bank_income_returnOnTotalAssetsYoY, .yoy = &Income::returnOnTotalAssetsYoY},
    {.key = Msg::hk_bank_income_otherComprehensiveIncome, .kind = ValueKind::amount, .number = &Income::otherComprehensiveIncome, .yoyKey = Msg::hk_bank_income_otherComprehensiveIncomeYoY, .yoy = &Income::otherComprehensiveIncomeYoY},
    {.key = Msg::hk_bank_income_totalComprehensiveIncome, .kind = ValueKind::amount, .number = &Income::totalComprehensiveIncome, .yoyKey = Msg::hk_bank_income_totalComprehensiveIncomeYoY, .yoy = &Income::totalComprehensiveIncomeYoY},
    {.key = Msg::hk_bank_income_basicEPS, .kind = ValueKind::amount, .number = &Income::basicEPS, .yoyKey = Msg::hk_bank_income_basicEPSYoY, .yoy = &Income::basicEpsYoY},
    {.key = Msg::hk_bank_income_dilutedEPS, .kind = ValueKind::amount, .number = &Income::dilutedEPS, .yoyKey = Msg::hk_bank_income_dilutedEPSYoY, .yoy = &Income::dilutedEPSYoY},
    {.key = Msg::hk_bank_income_adjDilutedEPSofContinuOperations, .kind = ValueKind::amount, .number = &Income::adjDilutedEPSofContinuOperations, .yoyKey = Msg::hk_bank_income_adjDilutedEPSofContinuOperationsYoY, .yoy = &Income::adjDilutedEPSofContinuOperationsYoY},
    {.key = Msg::hk_bank_income_adjBasicEPSofDiscontinuedOperations, .kind = ValueKind::amount, .number = &Income::adjBasicEPSofDiscontinuedOperations, .yoyKey = Msg::hk_bank_income_adjBasicEPSofDiscontinuedOperationsYoY, .yoy = &Income::adjBasicEPSofDiscontinuedOperationsYoY},
    {.key = Msg::hk_bank_income_adjDilutedEPSofDiscontinuedOpe, .kind = ValueKind::amount, .number = &Income::adjDilutedEPSofDiscontinuedOpe, .yoyKey = Msg::hk_bank_income_adjDilutedEPSofDiscontinuedOpeYoY, .yoy = &Income::adjDilutedEPSofDiscontinuedOpeYoY},
    {.key = Msg::hk_bank_income_adjustedDPS, .kind = ValueKind::amount, .number = &Income::adjustedDPS, .yoyKey = Msg::hk_bank_income_adjustedDPSYoY, .yoy = &Income::adjustedDPSYoY},
    {.key = Msg::hk_bank_income_adjustedBookNAV, .kind = ValueKind::amount, .number = &Income::adjustedBookNAV, .yoyKey = Msg::hk_bank_income_adjustedBookNAVYoY, .yoy = &Income::adjustedBookNAVYoY},
    {.key = Msg::hk_bank_income_issuedCapitalShares, .kind = ValueKind::amount, .number = &Income::issuedCapitalShares},
    {.key = Msg::hk_bank_income_weiAverageIssuedCapitalShares, .kind = ValueKind::amount, .number = &Income::weiAverageIssuedCapitalShares},
    {.key = Msg::hk_bank_income_taxationRate, .kind = ValueKind::amount, .number = &Income::taxationRate},
    {.key = Msg::hk_bank_income_netProfitGrowth, .kind = ValueKind::amount, .number = &Income::netProfitGrowth},
    {.key = Msg::hk_bank_income_adjustedBasicEPSGrowth, .kind = ValueKind::amount, .number = &Income::adjustedBasicEPSGrowth},
};

// Income of an insurer: 62 rows, 55 year-on-year.
constexpr StatementRow<Income> kHkIncomeInsurerRows[] = {
    {.key = Msg::hk_insurance_income_coverMonths, .kind = ValueKind::coverMonths, .months = &Income::coverMonths},
    {.key = Msg::hk_insurance_income_rateHKD, .kind = ValueKind::amount, .number = &Income::rateHKD},
    {.key = Msg::hk_insurance_income_grossWrittenPremium, .kind = ValueKind::amount, .number = &Income::grossWrittenPremium, .yoyKey = Msg::hk_insurance_income_grossWrittenPremiumYoY, .yoy = &Income::grossWrittenPremiumYoY},
    {.key = Msg::hk_insurance_income_premiumCededToReinsurers, .kind = ValueKind::amount, .number = &Income::premiumCededToReinsurers, .yoyKey = Msg::hk_insurance_income_premiumCededToReinsurersYoY, .yoy = &Income::premiumCededToReinsurersYoY},
    {.key = Msg::hk_insurance_income_netWrittenPremium, .kind = ValueKind::amount, .number = &Income::netWrittenPremium, .yoyKey = Msg::hk_insurance_income_netWrittenPremiumYoY, .yoy = &Income::netWrittenPremiumYoY},
    {.key = Msg::hk_insurance_income_unearnedPremiumReserves, .kind = ValueKind::amount, .number = &Income::unearnedPremiumReserves, .yoyKey = Msg::hk_insurance_income_unearnedPremiumReservesYoY, .yoy = &Income::unearnedPremiumReservesYoY},
    {.key = Msg::hk_insurance_income_netEarnedPremium, .kind = ValueKind::amount, .number = &Income::netEarnedPremium, .yoyKey = Msg::hk_insurance_income_netEarnedPremiumYoY, .yoy = &Income::netEarnedPremiumYoY},
    {.key = Msg::hk_insurance_income_netInvestmentIncome, .kind = ValueKind::amount, .number = &Income::netInvestmentIncome, .yoyKey = Msg::hk_insurance_income_netInvestmentIncomeYoY, .yoy = &Income::netInvestmentIncomeYoY},
    {.key = Msg::hk_insurance_income_premiumAndInvestmentIncome, .kind = ValueKind::amount, .number = &Income::premiumAndInvestmentIncome, .yoyKey = Msg::hk_insurance_income_premiumAndInvestmentIncomeYoY, .yoy = &Income::premiumAndInvestmentIncomeYoY},
    {.key = Msg::hk_insurance_income_gainsOnInvestments, .kind = ValueKind::amount, .number = &Income::gainsOnInvestments, .yoyKey = Msg::hk_insurance_income_gainsOnInvestmentsYoY, .yoy = &Income::gainsOnInvestmentsYoY},
    {.key = Msg::hk_insurance_income_netForeignExchangeGains, .kind = ValueKind::amount, .number = &Income::netForeignExchangeGains, .yoyKey = Msg::hk_insurance_income_netForeignExchangeGainsYoY, .yoy = &Income::netForeignExchangeGainsYoY},
    {.key = Msg::hk_insurance_income_otherOperatingIncome, .kind = ValueKind::amount, .number = &Income::otherOperatingIncome, .yoyKey = Msg::hk_insurance_income_otherOperatingIncomeYoY, .yoy = &Income::otherOperatingIncomeYoY},
    {.key = Msg::hk_insurance_income_totalOperatingIncome, .kind = ValueKind::amount, .number = &Income::totalOperatingIncome, .yoyKey = Msg::hk_insurance_income_totalOperatingIncomeYoY, .yoy = &Income::totalOperatingIncomeYoY},
    {.key = Msg::hk_insurance_income_claimsAndPolicyholdersBenefits, .kind = ValueKind::amount, .number = &Income::claimsAndPolicyholdersBenefits, .yoyKey = Msg::hk_insurance_income_claimsAndPolicyholdersBenefitsYoY, .yoy = &Income::claimsAndPolicyholdersBenefitsYoY},
    {.key = Msg::hk_insurance_income_deferredPolicyAcquisitionCosts, .kind = ValueKind::amount, .number = &Income::deferredPolicyAcquisitionCosts, .yoyKey = Msg::hk_insurance_income_deferredPolicyAcquisitionCostsYoY, .yoy = &Income::deferredPolicyAcquisitionCostsYoY},
    {.key = Msg::hk_insurance_income_netCommissionExpenses, .kind = ValueKind::amount, .number = &Income::netCommissionExpenses, .yoyKey = Msg::hk_insurance_income_netCommissionExpensesYoY, .yoy = &Income::netCommissionExpensesYoY},
    {.key = Msg::hk_insurance_income_generalAndAdminExpenses, .kind = ValueKind::amount, .number = &Income::generalAndAdminExpenses, .yoyKey = Msg::hk_insurance_income_generalAndAdminExpensesYoY, .yoy = &Income::generalAndAdminExpensesYoY},
    {.key = Msg::hk_insurance_income_otherOperatingExpenses, .kind = ValueKind::amount, .number = &Income::otherOperatingExpenses, .yoyKey = Msg::hk_insurance_income_otherOperatingExpensesYoY, .yoy = &Income::otherOperatingExpensesYoY},
    {.key = Msg::hk_insurance_income_totalBenefitsClaimsAndExpenses, .kind = ValueKind::amount, .number = &Income::totalBenefitsClaimsAndExpenses, .yoyKey = Msg::hk_insurance_income_totalBenefitsClaimsAndExpensesYoY, .yoy = &Income::totalBenefitsClaimsAndExpensesYoY},
    {.key = Msg::hk_insurance_income_operatingProfit, .kind = ValueKind::amount, .number = &Income::operatingProfit, .yoyKey = Msg::hk_insurance_income_operatingProfitYoY, .yoy = &Income::operatingProfitYoY},
    {.key = Msg::hk_insurance_income_grossProfitMargin, .kind = ValueKind::amount, .number = &Income::grossProfitMargin, .yoyKey = Msg::hk_insurance_income_grossProfitMarginYoY, .yoy = &Income::grossProfitMarginYoY},
    {.key = Msg::hk_insurance_income_financeCosts, .kind = ValueKind::amount, .number = &Income::financeCosts, .yoyKey = Msg::hk_insurance_income_financeCostsYoY, .yoy = &Income::financeCostsYoY},
    {.key = Msg::hk_insurance_income_otherNonOperatingItems, .kind = ValueKind::amount, .number = &Income::otherNonOperatingItems, .yoyKey = Msg::hk_insurance_income_otherNonOperatingItemsYoY, .yoy = &Income::otherNonOperatingItemsYoY},
    {.key = Msg::hk_insurance_income_joinContrEntitiesAssociates, .kind = ValueKind::amount, .number = &Income::joinContrEntitiesAssociates, .yoyKey = Msg::hk_insurance_income_joinContrEntitiesAssociatesYoY, .yoy = &Income::joinContrEntitiesAssociatesYoY},
    {.key = Msg::hk_insurance_income_profitBeforeTaxation, .kind = ValueKind::amount, .number = &Income::profitBeforeTaxation, .yoyKey = Msg::hk_insurance_income_profitBeforeTaxationYoY, .yoy = &Income::profitBeforeTaxationYoY},
    {.key = Msg::hk_insurance_income_taxation, .kind = ValueKind::amount, .number = &Income::taxation, .yoyKey = Msg::hk_insurance_income_taxationYoY, .yoy = &Income::taxationYoY},
    {.key = Msg::hk_insurance_income_profitThePeriod, .kind = ValueKind::amount, .number = &Income::profitThePeriod, .yoyKey = Msg::hk_insurance_income_profitThePeriodYoY, .yoy = &Income::profitThePeriodYoY},
    {.key = Msg::hk_insurance_income_ownersOfTheCom, .kind = ValueKind::amount, .number = &Income::ownersOfTheCom, .yoyKey = Msg::hk_insurance_income_ownersOfTheComYoY, .yoy = &Income::ownersOfTheComYoY},
    {.key = Msg::hk_insurance_income_nonControllingInterests, .kind = ValueKind::amount, .number = &Income::nonControllingInterests, .yoyKey = Msg::hk_insurance_income_nonControllingInterestsYoY, .yoy = &Income::nonControllingInterestsYoY},
    {.key = Msg::hk_insurance_income_preferenceShareDividend, .kind = ValueKind::amount, .number = &Income::preferenceShareDividend, .yoyKey = Msg::hk_insurance_income_preferenceShareDividendYoY, .yoy = &Income::preferenceShareDividendYoY},
    {.key = Msg::hk_insurance_income_capitalSecuritiesCoupon, .kind = ValueKind::amount, .number = &Income::capitalSecuritiesCoupon, .yoyKey = Msg::hk_insurance_income_capitalSecuritiesCouponYoY, .yoy = &Income::capitalSecuritiesCouponYoY},
    {.key = Msg::hk_insurance_income_netProfit, .kind = ValueKind::amount, .number = &Income::netProfit, .yoyKey = Msg::hk_insurance_income_netProfitYoY, .yoy = &Income::netProfitYoY},
    {.key = Msg::hk_insurance_income_netIncomeRatio, .kind = ValueKind::amount, .number = &Income::netIncomeRatio, .yoyKey = Msg::hk_insurance_income_netIncomeRatioYoY, .yoy = &Income::netIncomeRatioYoY},
    {.key = Msg::hk_insurance_income_returnOnEquity, .kind = ValueKind::amount, .number = &Income::returnOnEquity, .yoyKey = Msg::hk_insurance_income_returnOnEquityYoY, .yoy = &Income::returnOnEquityYoY},
    {.key = Msg::hk_insurance_income_returnOnTotalAssets, .kind = ValueKind::amount, .number = &Income::returnOnTotalAssets, .yoyKey = Msg::hk_insurance_income_returnOnTotalAssetsYoY, .yoy = &Income::returnOnTotalAssetsYoY},
    {.key = Msg::hk_insurance_income_otherComprehensiveIncome, .kind = ValueKind::amount, .number = &Income::otherComprehensiveIncome, .yoyKey = Msg::hk_insurance_income_otherComprehensiveIncomeYoY, .yoy = &Income::otherComprehensiveIncomeYoY},
    {.key = Msg::hk_insurance_income_totalComprehensiveIncome, .kind = ValueKind::amount, .number = &Income::totalComprehensiveIncome, .yoyKey = Msg::hk_insurance_income_totalComprehensiveIncomeYoY, .yoy = &Income::totalComprehensiveIncomeYoY},
    {.key = Msg::hk_insurance_income_basicEPS, .kind = ValueKind::amount, .number = &Income::basicEPS, .yoyKey = Msg::hk_insurance_income_basicEPSYoY, .yoy = &Income::basicEpsYoY},
    {.key = Msg::hk_insurance_income_dilutedEPS, .kind = ValueKind::amount, .number = &Income::dilutedEPS, .yoyKey = Msg::hk_insurance_income_dilutedEPSYoY, .yoy = &Income::dilutedEPSYoY},
    {.key = Msg::hk_insurance_income_dps, .kind = ValueKind::amount, .number = &Income::dps, .yoyKey = Msg::hk_insurance_income_dpsYoY, .yoy = &Income::dpsYoY},
    {.key = Msg::hk_insurance_income_netProfitFromContinuOperations, .kind = ValueKind::amount, .number = &Income::netProfitFromContinuOperations, .yoyKey = Msg::hk_insurance_income_netProfitFromContinuOperationsYoY, .yoy = &Income::netProfitFromContinuOperationsYoY},
    {.key = Msg::hk_insurance_income_netProfitFromDiscontinuedOperations, .kind = ValueKind::amount, .number = &Income::netProfitFromDiscontinuedOperations, .yoyKey = Msg::hk_insurance_income_netProfitFromDiscontinuedOperationsYoY, .yoy = &Income::netProfitFromDiscontinuedOperationsYoY},
    {.key = Msg::hk_insurance_income_depreciation, .kind = ValueKind::amount, .number = &Income::depreciation, .yoyKey = Msg::hk_insurance_income_depreciationYoY, .yoy = &Income::depreciationYoY},
    {.key = Msg::hk_insurance_income_amortization, .kind = ValueKind::amount, .number = &Income::amortization, .yoyKey = Msg::hk_insurance_income_amortizationYoY, .yoy = &Income::amortizationYoY},
    {.key = Msg::hk_insurance_income_depreciationAmortization, .kind = ValueKind::amount, .number = &Income::depreciationAmortization, .yoyKey = Msg::hk_insurance_income_depreciationAmortizationYoY, .yoy = &Income::depreciationAmortizationYoY},
    {.key = Msg::hk_insurance_income_commonShareDividend, .kind = ValueKind::amount, .number = &Income::commonShareDividend, .yoyKey = Msg::hk_insurance_income_commonShareDividendYoY, .yoy = &Income::commonShareDividendYoY},
    {.key = Msg::hk_insurance_income_reinvestedEarnings, .kind = ValueKind::amount, .number = &Income::reinvestedEarnings, .yoyKey = Msg::hk_insurance_income_reinvestedEarningsYoY, .yoy = &Income::reinvestedEarningsYoY},
    {.key = Msg::hk_insurance_income_auditorsFees, .kind = ValueKind::amount, .number = &Income::auditorsFees, .yoyKey = Msg::hk_insurance_income_auditorsFeesYoY, .yoy = &Income::auditorsFeesYoY},
    {.key = Msg::hk_insurance_income_directorsEmoluments, .kind = ValueKind::amount, .number = &Income::directorsEmoluments, .yoyKey = Msg::hk_insurance_income_directorsEmolumentsYoY, .yoy = &Income::directorsEmolumentsYoY},
    {.key = Msg::hk_insurance_income_adjustedBasicEPS, .kind = ValueKind::amount, .number = &Income::adjustedBasicEPS, .yoyKey = Msg::hk_insurance_income_adjustedBasicEPSYoY, .yoy = &Income::adjustedBasicEPSYoY},
    {.key = Msg::hk_insurance_income_adjustedDilutedEPS, .kind = ValueKind::amount, .number = &Income::adjustedDilutedEPS, .yoyKey = Msg::hk_insurance_income_adjustedDilutedEPSYoY, .yoy = &Income::adjustedDilutedEPSYoY},
    {.key = Msg::hk_insurance_income_adjBasicEPSofContinuOperations, .kind = ValueKind::amount, .number = &Income::adjBasicEPSofContinuOperations, .yoyKey = Msg::hk_insurance_income_adjBasicEPSofContinuOperationsYoY, .yoy = &Income::adjBasicEPSofContinuOperationsYoY},
    {.key = Msg::hk_insurance_income_adjDilutedEPSofContinuOperations, .kind = ValueKind::amount, .number = &Income::adjDilutedEPSofContinuOperations, .yoyKey = Msg::hk_insurance_income_adjDilutedEPSofContinuOperationsYoY, .yoy = &Income::adjDilutedEPSofContinuOperationsYoY},
    {.key = Msg::hk_insurance_income_adjBasicEPSofDiscontinuedOperations, .kind = ValueKind::amount, .number = &Income::adjBasicEPSofDiscontinuedOperations, .yoyKey = Msg::hk_insurance_income_adjBasicEPSofDiscontinuedOperationsYoY, .yoy = &Income::adjBasicEPSofDiscontinuedOperationsYoY},
    {.key = Msg::hk_insurance_income_adjDilutedEPSofDiscontinuedOpe, .kind = ValueKind::amount, .number = &Income::adjDilutedEPSofDiscontinuedOpe, .yoyKey = Msg::hk_insurance_income_adjDilutedEPSofDiscontinuedOpeYoY, .yoy = &Income::adjDilutedEPSofDiscontinuedOpeYoY},
    {.key = Msg::hk_insurance_income_adjustedDPS, .kind = ValueKind::amount, .number = &Income::adjustedDPS, .yoyKey = Msg::hk_insurance_income_adjustedDPSYoY, .yoy = &Income::adjustedDPSYoY},
    {.key = Msg::hk_insurance_income_adjustedBookNAV, .kind = ValueKind::amount, .number = &Income::adjustedBookNAV, .yoyKey = Msg::hk_insurance_income_adjustedBookNAVYoY, .yoy = &Income::adjustedBookNAVYoY},
    {.key = Msg::hk_insurance_income_issuedCapitalShares, .kind = ValueKind::amount, .number = &Income::issuedCapitalShares},
    {.key = Msg::hk_insurance_income_weiAverageIssuedCapitalShares, .kind = ValueKind::amount, .number = &Income::weiAverageIssuedCapitalShares},
    {.key = Msg::hk_insurance_income_taxationRate, .kind = ValueKind::amount, .number = &Income::taxationRate},
    {.key = Msg::hk_insurance_income_netProfitGrowth, .kind = ValueKind::amount, .number = &Income::netProfitGrowth},
    {.key = Msg::hk_insurance_income_adjustedBasicEPSGrowth, .kind = ValueKind::amount, .number = &Income::adjustedBasicEPSGrowth},
};

}  // namespace

QStringList HKFinanceDetailUtil::hkCashFixColume(const QWidget* context) const { return statementLabels<Cash>(kHkCashRows, context); }

StatementMap HKFinanceDetailUtil::toHkCashJson(const QWidget* context, const Cash& record) const {
  return statementValues<Cash>(kHkCashRows, record, context);
}

StatementMap HKFinanceDetailUtil::toHkCashYoYJson(const QWidget* context, const Cash& record) const {
  return statementYoY<Cash>(kHkCashRows, record, context);
}

QStringList HKFinanceDetailUtil::hkBalanceNonFinDetailFixColumn(const QWidget* context) const { return statementLabels<Balance>(kHkBalanceGeneralRows, context); }

StatementMap HKFinanceDetailUtil::toHKNonFinBalance(const QWidget* context, const Balance& record) const {
  return statementValues<Balance>(kHkBalanceGeneralRows, record, context);
}

StatementMap HKFinanceDetailUtil::toHKNonFinBalanceJsonYoYJson(const QWidget* context, const Balance& record) const {
  return statementYoY<Balance>(kHkBalanceGeneralRows, record, context);
}

QStringList HKFinanceDetailUtil::hkBalanceBankDetailFixColumn(const QWidget* context) const { return statementLabels<Balance>(kHkBalanceBankRows, context); }

StatementMap HKFinanceDetailUtil::toHKBankBalanceJson(const QWidget* context, const Balance& record) const {
  return statementValues<Balance>(kHkBalanceBankRows, record, context);
}

StatementMap HKFinanceDetailUtil::toHKBankBalanceYoYJson(const QWidget* context, const Balance& record) const {
  return statementYoY<Balance>(kHkBalanceBankRows, record, context);
}

QStringList HKFinanceDetailUtil::hkBalanceInsuranceDetailFixColumn(const QWidget* context) const { return statementLabels<Balance>(kHkBalanceInsurerRows, context); }

StatementMap HKFinanceDetailUtil::toHKInsuranceBalanceJson(const QWidget* context, const Balance& record) const {
  return statementValues<Balance>(kHkBalanceInsurerRows, record, context);
}

StatementMap HKFinanceDetailUtil::toHKInsuranceBalanceYoYJson(const QWidget* context, const Balance& record) const {
  return statementYoY<Balance>(kHkBalanceInsurerRows, record, context);
}

QStringList HKFinanceDetailUtil::hkIncomeNonFinDetailFixColumn(const QWidget* context) const { return statementLabels<Income>(kHkIncomeGeneralRows, context); }

StatementMap HKFinanceDetailUtil::toHKNonFinIncomeJson(const QWidget* context, const Income& record) const {
  return statementValues<Income>(kHkIncomeGeneralRows, record, context);
}

StatementMap HKFinanceDetailUtil::toHKNonFinIncomeYoYJson(const QWidget* context, const Income& record) const {
  return statementYoY<Income>(kHkIncomeGeneralRows, record, context);
}

QStringList HKFinanceDetailUtil::hkIncomeBankDetailFixColumn(const QWidget* context) const { return statementLabels<Income>(kHkIncomeBankRows, context); }

StatementMap HKFinanceDetailUtil::toHKBankIncomeJson(const QWidget* context, const Income& record) const {
  return statementValues<Income>(kHkIncomeBankRows, record, context);
}

StatementMap HKFinanceDetailUtil::toHKBankIncomeYoYJson(const QWidget* context, const Income& record) const {
  return statementYoY<Income>(kHkIncomeBankRows, record, context);
}

QStringList HKFinanceDetailUtil::hkIncomeInsuranceDetailFixColumn(const QWidget* context) const { return statementLabels<Income>(kHkIncomeInsurerRows, context); }

StatementMap HKFinanceDetailUtil::toHKInsuranceIncomeJson(const QWidget* context, const Income& record) const {
  return statementValues<Income>(kHkIncomeInsurerRows, record, context);
}

StatementMap HKFinanceDetailUtil::toHKInsuranceIncomeYoYJson(const QWidget* context, const Income& record) const {
  return statementYoY<Income>(kHkIncomeInsurerRows, record, context);
}

}  // namespace qorvi::module::finance
