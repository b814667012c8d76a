// The income statement of one security for one reporting period
// ("/finance/income/v1"), for every market and kind of company. The companion
// of basicEPS is the field basicEpsYoY, read and written as "basicEPSYoY".
// A year-on-year companion (key + "YoY") holds percentage points.
#pragma once

#include "app/module/utils/finance/statements/statement_record.h"

#include <vector>

// Kind, field, JSON key: 194 fields.
#define QORVI_INCOME_FIELDS(F) \
  F(Text, symbol, "symbol") \
  F(Text, secName, "secName") \
  F(Date, reportDate, "reportDate") \
  F(Text, reportType, "reportType") \
  F(Text, reportKind, "reportKind") \
  F(Text, currency, "currency") \
  F(Text, originalCurrency, "originalCurrency") \
  F(Number, rateHKD, "rateHKD") \
  F(Integer, coverMonths, "coverMonths") \
  F(Number, operatingIncome, "operatingIncome") \
  F(Number, operatingIncomeYoY, "operatingIncomeYoY") \
  F(Number, operatingExpenses, "operatingExpenses") \
  F(Number, operatingExpensesYoY, "operatingExpensesYoY") \
  F(Number, grossProfit, "grossProfit") \
  F(Number, grossProfitYoY, "grossProfitYoY") \
  F(Number, grossProfitMargin, "grossProfitMargin") \
  F(Number, grossProfitMarginYoY, "grossProfitMarginYoY") \
  F(Number, generalAdminExpenses, "generalAdminExpenses") \
  F(Number, generalAdminExpensesYoY, "generalAdminExpensesYoY") \
  F(Number, otherOperatingExpenses, "otherOperatingExpenses") \
  F(Number, otherOperatingExpensesYoY, "otherOperatingExpensesYoY") \
  F(Number, totalOperatingExpenses, "totalOperatingExpenses") \
  F(Number, totalOperatingExpensesYoY, "totalOperatingExpensesYoY") \
  F(Number, otherNonOperatingItems, "otherNonOperatingItems") \
  F(Number, otherNonOperatingItemsYoY, "otherNonOperatingItemsYoY") \
  F(Number, operatingProfit, "operatingProfit") \
  F(Number, operatingProfitYoY, "operatingProfitYoY") \
  F(Number, financeCost, "financeCost") \
  F(Number, financeCostYoY, "financeCostYoY") \
  F(Number, joinContrEntitiesAssociates, "joinContrEntitiesAssociates") \
  F(Number, joinContrEntitiesAssociatesYoY, "joinContrEntitiesAssociatesYoY") \
  F(Number, profitBeforeTaxation, "profitBeforeTaxation") \
  F(Number, profitBeforeTaxationYoY, "profitBeforeTaxationYoY") \
  F(Number, taxation, "taxation") \
  F(Number, taxationYoY, "taxationYoY") \
  F(Number, profitThePeriod, "profitThePeriod") \
  F(Number, profitThePeriodYoY, "profitThePeriodYoY") \
  F(Number, ownersOfTheCom, "ownersOfTheCom") \
  F(Number, ownersOfTheComYoY, "ownersOfTheComYoY") \
  F(Number, otherComprehensiveIncome, "otherComprehensiveIncome") \
  F(Number, otherComprehensiveIncomeYoY, "otherComprehensiveIncomeYoY") \
  F(Number, totalComprehensiveIncome, "totalComprehensiveIncome") \
  F(Number, totalComprehensiveIncomeYoY, "totalComprehensiveIncomeYoY") \
  F(Number, basicEPS, "basicEPS") \
  F(Number, basicEpsYoY, "basicEPSYoY") \
  F(Number, ebitda, "ebitda") \
  F(Number, ebitdaYoY, "ebitdaYoY") \
  F(Number, depreciation, "depreciation") \
  F(Number, depreciationYoY, "depreciationYoY") \
  F(Number, depreciationAmortization, "depreciationAmortization") \
  F(Number, depreciationAmortizationYoY, "depreciationAmortizationYoY") \
  F(Number, commonShareDividend, "commonShareDividend") \
  F(Number, commonShareDividendYoY, "commonShareDividendYoY") \
  F(Number, adjustedBasicEPS, "adjustedBasicEPS") \
  F(Number, adjustedBasicEPSYoY, "adjustedBasicEPSYoY") \
  F(Number, adjustedDPS, "adjustedDPS") \
  F(Number, adjustedDPSYoY, "adjustedDPSYoY") \
  F(Number, netProfitGrowth, "netProfitGrowth") \
  F(Number, adjustedBasicEPSGrowth, "adjustedBasicEPSGrowth") \
  F(Number, taxationRate, "taxationRate") \
  F(Number, interestExpense, "interestExpense") \
  F(Number, interestExpenseYoY, "interestExpenseYoY") \
  F(Number, otherOperatingIncome, "otherOperatingIncome") \
  F(Number, otherOperatingIncomeYoY, "otherOperatingIncomeYoY") \
  F(Number, totalOperatingIncome, "totalOperatingIncome") \
  F(Number, totalOperatingIncomeYoY, "totalOperatingIncomeYoY") \
  F(Number, amortization, "amortization") \
  F(Number, amortizationYoY, "amortizationYoY") \
  F(Number, nonControllingInterests, "nonControllingInterests") \
  F(Number, nonControllingInterestsYoY, "nonControllingInterestsYoY") \
  F(Number, preferenceShareDividend, "preferenceShareDividend") \
  F(Number, preferenceShareDividendYoY, "preferenceShareDividendYoY") \
  F(Number, capitalSecuritiesCoupon, "capitalSecuritiesCoupon") \
  F(Number, capitalSecuritiesCouponYoY, "capitalSecuritiesCouponYoY") \
  F(Number, netProfit, "netProfit") \
  F(Number, netProfitYoY, "netProfitYoY") \
  F(Number, netIncomeRatio, "netIncomeRatio") \
  F(Number, netIncomeRatioYoY, "netIncomeRatioYoY") \
  F(Number, returnOnEquity, "returnOnEquity") \
  F(Number, returnOnEquityYoY, "returnOnEquityYoY") \
  F(Number, returnOnTotalAssets, "returnOnTotalAssets") \
  F(Number, returnOnTotalAssetsYoY, "returnOnTotalAssetsYoY") \
  F(Number, dilutedEPS, "dilutedEPS") \
  F(Number, dilutedEPSYoY, "dilutedEPSYoY") \
  F(Number, adjDilutedEPSofContinuOperations, "adjDilutedEPSofContinuOperations") \
  F(Number, adjDilutedEPSofContinuOperationsYoY, "adjDilutedEPSofContinuOperationsYoY") \
  F(Number, adjBasicEPSofDiscontinuedOperations, "adjBasicEPSofDiscontinuedOperations") \
  F(Number, adjBasicEPSofDiscontinuedOperationsYoY, "adjBasicEPSofDiscontinuedOperationsYoY") \
  F(Number, adjDilutedEPSofDiscontinuedOpe, "adjDilutedEPSofDiscontinuedOpe") \
  F(Number, adjDilutedEPSofDiscontinuedOpeYoY, "adjDilutedEPSofDiscontinuedOpeYoY") \
  F(Number, adjustedBookNAV, "adjustedBookNAV") \
  F(Number, adjustedBookNAVYoY, "adjustedBookNAVYoY") \
  F(Number, issuedCapitalShares, "issuedCapitalShares") \
  F(Number, weiAverageIssuedCapitalShares, "weiAverageIssuedCapitalShares") \
  F(Number, coreProfit, "coreProfit") \
  F(Number, coreProfitYoY, "coreProfitYoY") \
  F(Number, otherIncome, "otherIncome") \
  F(Number, otherIncomeYoY, "otherIncomeYoY") \
  F(Number, coreOperatingProfit, "coreOperatingProfit") \
  F(Number, coreOperatingProfitYoY, "coreOperatingProfitYoY") \
  F(Number, ebita, "ebita") \
  F(Number, ebitaYoY, "ebitaYoY") \
  F(Number, ebitdaMargin, "ebitdaMargin") \
  F(Number, ebitdaMarginYoY, "ebitdaMarginYoY") \
  F(Number, weightedAveShareNumber, "weightedAveShareNumber") \
  F(Number, operatingIncomeGrowth, "operatingIncomeGrowth") \
  F(Number, interestIncome, "interestIncome") \
  F(Number, interestIncomeYoY, "interestIncomeYoY") \
  F(Number, netInterestIncome, "netInterestIncome") \
  F(Number, netInterestIncomeYoY, "netInterestIncomeYoY") \
  F(Number, feeIncome, "feeIncome") \
  F(Number, feeIncomeYoY, "feeIncomeYoY") \
  F(Number, feeExpense, "feeExpense") \
  F(Number, feeExpenseYoY, "feeExpenseYoY") \
  F(Number, netFeeIncome, "netFeeIncome") \
  F(Number, netFeeIncomeYoY, "netFeeIncomeYoY") \
  F(Number, netTradingIncome, "netTradingIncome") \
  F(Number, netTradingIncomeYoY, "netTradingIncomeYoY") \
  F(Number, netEarnedInsuranceIncurred, "netEarnedInsuranceIncurred") \
  F(Number, netEarnedInsuranceIncurredYoY, "netEarnedInsuranceIncurredYoY") \
  F(Number, netIncomeBeforeImpAndPro, "netIncomeBeforeImpAndPro") \
  F(Number, netIncomeBeforeImpAndProYoY, "netIncomeBeforeImpAndProYoY") \
  F(Number, impairmentAndProvisions, "impairmentAndProvisions") \
  F(Number, impairmentAndProvisionsYoY, "impairmentAndProvisionsYoY") \
  F(Number, netOperatingIncome, "netOperatingIncome") \
  F(Number, netOperatingIncomeYoY, "netOperatingIncomeYoY") \
  F(Number, employeeCosts, "employeeCosts") \
  F(Number, employeeCostsYoY, "employeeCostsYoY") \
  F(Number, grossWrittenPremium, "grossWrittenPremium") \
  F(Number, grossWrittenPremiumYoY, "grossWrittenPremiumYoY") \
  F(Number, premiumCededToReinsurers, "premiumCededToReinsurers") \
  F(Number, premiumCededToReinsurersYoY, "premiumCededToReinsurersYoY") \
  F(Number, netWrittenPremium, "netWrittenPremium") \
  F(Number, netWrittenPremiumYoY, "netWrittenPremiumYoY") \
  F(Number, unearnedPremiumReserves, "unearnedPremiumReserves") \
  F(Number, unearnedPremiumReservesYoY, "unearnedPremiumReservesYoY") \
  F(Number, netEarnedPremium, "netEarnedPremium") \
  F(Number, netEarnedPremiumYoY, "netEarnedPremiumYoY") \
  F(Number, netInvestmentIncome, "netInvestmentIncome") \
  F(Number, netInvestmentIncomeYoY, "netInvestmentIncomeYoY") \
  F(Number, premiumAndInvestmentIncome, "premiumAndInvestmentIncome") \
  F(Number, premiumAndInvestmentIncomeYoY, "premiumAndInvestmentIncomeYoY") \
  F(Number, gainsOnInvestments, "gainsOnInvestments") \
  F(Number, gainsOnInvestmentsYoY, "gainsOnInvestmentsYoY") \
  F(Number, netForeignExchangeGains, "netForeignExchangeGains") \
  F(Number, netForeignExchangeGainsYoY, "netForeignExchangeGainsYoY") \
  F(Number, claimsAndPolicyholdersBenefits, "claimsAndPolicyholdersBenefits") \
  F(Number, claimsAndPolicyholdersBenefitsYoY, "claimsAndPolicyholdersBenefitsYoY") \
  F(Number, deferredPolicyAcquisitionCosts, "deferredPolicyAcquisitionCosts") \
  F(Number, deferredPolicyAcquisitionCostsYoY, "deferredPolicyAcquisitionCostsYoY") \
  F(Number, netCommissionExpenses, "netCommissionExpenses") \
  F(Number, netCommissionExpensesYoY, "netCommissionExpensesYoY") \
  F(Number, generalAndAdminExpenses, "generalAndAdminExpenses") \
  F(Number, generalAndAdminExpensesYoY, "generalAndAdminExpensesYoY") \
  F(Number, totalBenefitsClaimsAndExpenses, "totalBenefitsClaimsAndExpenses") \
  F(Number, totalBenefitsClaimsAndExpensesYoY, "totalBenefitsClaimsAndExpensesYoY") \
  F(Number, financeCosts, "financeCosts") \
  F(Number, financeCostsYoY, "financeCostsYoY") \
  F(Number, dps, "dps") \
  F(Number, dpsYoY, "dpsYoY") \
  F(Number, netProfitFromContinuOperations, "netProfitFromContinuOperations") \
  F(Number, netProfitFromContinuOperationsYoY, "netProfitFromContinuOperationsYoY") \
  F(Number, netProfitFromDiscontinuedOperations, "netProfitFromDiscontinuedOperations") \
  F(Number, netProfitFromDiscontinuedOperationsYoY, "netProfitFromDiscontinuedOperationsYoY") \
  F(Number, reinvestedEarnings, "reinvestedEarnings") \
  F(Number, reinvestedEarningsYoY, "reinvestedEarningsYoY") \
  F(Number, auditorsFees, "auditorsFees") \
  F(Number, auditorsFeesYoY, "auditorsFeesYoY") \
  F(Number, directorsEmoluments, "directorsEmoluments") \
  F(Number, directorsEmolumentsYoY, "directorsEmolumentsYoY") \
  F(Number, adjustedDilutedEPS, "adjustedDilutedEPS") \
  F(Number, adjustedDilutedEPSYoY, "adjustedDilutedEPSYoY") \
  F(Number, adjBasicEPSofContinuOperations, "adjBasicEPSofContinuOperations") \
  F(Number, adjBasicEPSofContinuOperationsYoY, "adjBasicEPSofContinuOperationsYoY") \
  F(Number, adminExpense, "adminExpense") \
  F(Number, sellExpense, "sellExpense") \
  F(Number, invIncome, "invIncome") \
  F(Number, nonOperRevenue, "nonOperRevenue") \
  F(Number, nonOperExpense, "nonOperExpense") \
  F(Number, totalProfit, "totalProfit") \
  F(Number, nonOperatingItems, "nonOperatingItems") \
  F(Number, nonOperatingItemsYoY, "nonOperatingItemsYoY") \
  F(Number, extraordinaryCharge, "extraordinaryCharge") \
  F(Number, extraordinaryChargeYoY, "extraordinaryChargeYoY") \
  F(Number, equityInEarningsOfAffiliates, "equityInEarningsOfAffiliates") \
  F(Number, equityInEarningsOfAffiliatesYoY, "equityInEarningsOfAffiliatesYoY") \
  F(Number, otherTaxAdjustments, "otherTaxAdjustments") \
  F(Number, otherTaxAdjustmentsYoY, "otherTaxAdjustmentsYoY") \
  F(Number, consolidatedNetIncome, "consolidatedNetIncome") \
  F(Number, consolidatedNetIncomeYoY, "consolidatedNetIncomeYoY") \
  F(Number, minorityInterestExpense, "minorityInterestExpense") \
  F(Number, minorityInterestExpenseYoY, "minorityInterestExpenseYoY") \
  F(Number, netIncomeAvailToCommon, "netIncomeAvailToCommon") \
  F(Number, netIncomeAvailToCommonYoY, "netIncomeAvailToCommonYoY")

namespace qorvi::module::finance {

// A plain value; every field may be null. Income{} is the blank record.
struct Income {
  QORVI_STATEMENT_RECORD_DECLS(Income, QORVI_INCOME_FIELDS)
};

}  // namespace qorvi::module::finance
