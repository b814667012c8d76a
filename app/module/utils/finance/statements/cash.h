// The cash-flow statement of one security for one reporting period, as the
// company-data service sends it in the "data" list of "/finance/cash/v1". One
// record serves every market: it carries the Hong Kong, US and mainland items
// side by side, and each table reads its own group. A year-on-year companion
// (key + "YoY") holds percentage points.
#pragma once

#include "app/module/utils/finance/statements/statement_record.h"

#include <vector>

// Kind, field, JSON key: 113 fields.
#define QORVI_CASH_FIELDS(F) \
  F(Text, symbol, "symbol") \
  F(Text, secName, "secName") \
  F(Date, reportDate, "reportDate") \
  F(Text, reportType, "reportType") \
  F(Text, currency, "currency") \
  F(Text, originalCurrency, "originalCurrency") \
  F(Number, rateHkd, "rateHKD") \
  F(Integer, coverMonths, "coverMonths") \
  F(Any, auditorsOpinion, "auditorsOpinion") \
  F(Number, netCashFromOperating, "netCashFromOperating") \
  F(Number, netCashFromOperatingYoY, "netCashFromOperatingYoY") \
  F(Number, netCashFromInvesting, "netCashFromInvesting") \
  F(Number, netCashFromInvestingYoY, "netCashFromInvestingYoY") \
  F(Number, netCashFromFinancing, "netCashFromFinancing") \
  F(Number, netCashFromFinancingYoY, "netCashFromFinancingYoY") \
  F(Number, netIncreaseInCash, "netIncreaseInCash") \
  F(Number, netIncreaseInCashYoY, "netIncreaseInCashYoY") \
  F(Number, cashAtBeginningYear, "cashAtBeginningYear") \
  F(Number, cashAtBeginningYearYoY, "cashAtBeginningYearYoY") \
  F(Number, cashAtEndYear, "cashAtEndYear") \
  F(Number, cashAtEndYearYoY, "cashAtEndYearYoY") \
  F(Number, cashFlowFromOperations, "cashFlowFromOperations") \
  F(Number, cashFlowFromOperationsYoY, "cashFlowFromOperationsYoY") \
  F(Number, interestReceived, "interestReceived") \
  F(Number, interestReceivedYoY, "interestReceivedYoY") \
  F(Number, interestPaid, "interestPaid") \
  F(Number, interestPaidYoY, "interestPaidYoY") \
  F(Number, dividendReceived, "dividendReceived") \
  F(Number, dividendReceivedYoY, "dividendReceivedYoY") \
  F(Number, dividendPaid, "dividendPaid") \
  F(Number, dividendPaidYoY, "dividendPaidYoY") \
  F(Number, othersReturnOnInvest, "othersReturnOnInvest") \
  F(Number, othersReturnOnInvestYoY, "othersReturnOnInvestYoY") \
  F(Number, netCashFlowFromInvestAndFin, "netCashFlowFromInvestAndFin") \
  F(Number, netCashFlowFromInvestAndFinYoY, "netCashFlowFromInvestAndFinYoY") \
  F(Number, taxesPaidOrRefunded, "taxesPaidOrRefunded") \
  F(Number, taxesPaidOrRefundedYoY, "taxesPaidOrRefundedYoY") \
  F(Number, additionsFixedAssets, "additionsFixedAssets") \
  F(Number, additionsFixedAssetsYoY, "additionsFixedAssetsYoY") \
  F(Number, disposalFixedAssets, "disposalFixedAssets") \
  F(Number, disposalFixedAssetsYoY, "disposalFixedAssetsYoY") \
  F(Number, increaseInvestments, "increaseInvestments") \
  F(Number, increaseInvestmentsYoY, "increaseInvestmentsYoY") \
  F(Number, decreaseInvestments, "decreaseInvestments") \
  F(Number, decreaseInvestmentsYoY, "decreaseInvestmentsYoY") \
  F(Number, cashFromRelatedPartiesOfInvest, "cashFromRelatedPartiesOfInvest") \
  F(Number, cashFromRelatedPartiesOfInvestYoY, "cashFromRelatedPartiesOfInvestYoY") \
  F(Number, othersInvestingActivities, "othersInvestingActivities") \
  F(Number, othersInvestingActivitiesYoY, "othersInvestingActivitiesYoY") \
  F(Number, newLoans, "newLoans") \
  F(Number, newLoansYoY, "newLoansYoY") \
  F(Number, loansRepayment, "loansRepayment") \
  F(Number, loansRepaymentYoY, "loansRepaymentYoY") \
  F(Number, equityFinancing, "equityFinancing") \
  F(Number, equityFinancingYoY, "equityFinancingYoY") \
  F(Number, debtFinancing, "debtFinancing") \
  F(Number, debtFinancingYoY, "debtFinancingYoY") \
  F(Number, redemptionDebtInstruments, "redemptionDebtInstruments") \
  F(Number, redemptionDebtInstrumentsYoY, "redemptionDebtInstrumentsYoY") \
  F(Number, cashFromRelatedPartiesOfFin, "cashFromRelatedPartiesOfFin") \
  F(Number, cashFromRelatedPartiesOfFinYoY, "cashFromRelatedPartiesOfFinYoY") \
  F(Number, othersFinancingActivities, "othersFinancingActivities") \
  F(Number, othersFinancingActivitiesYoY, "othersFinancingActivitiesYoY") \
  F(Number, netIncomeCashFlow, "netIncomeCashFlow") \
  F(Number, netIncomeCashFlowYoY, "netIncomeCashFlowYoY") \
  F(Number, depreciationDepletionAmortization, "depreciationDepletionAmortization") \
  F(Number, depreciationDepletionAmortizationYoY, "depreciationDepletionAmortizationYoY") \
  F(Number, deferredAndInvestmentTaxCredit, "deferredAndInvestmentTaxCredit") \
  F(Number, deferredAndInvestmentTaxCreditYoY, "deferredAndInvestmentTaxCreditYoY") \
  F(Number, otherFunds, "otherFunds") \
  F(Number, otherFundsYoY, "otherFundsYoY") \
  F(Number, fundsFromOperations, "fundsFromOperations") \
  F(Number, fundsFromOperationsYoY, "fundsFromOperationsYoY") \
  F(Number, extraordinaryItem, "extraordinaryItem") \
  F(Number, extraordinaryItemYoY, "extraordinaryItemYoY") \
  F(Number, changesInWorkCapital, "changesInWorkCapital") \
  F(Number, changesInWorkCapitalYoY, "changesInWorkCapitalYoY") \
  F(Number, netOperatingCashFlow, "netOperatingCashFlow") \
  F(Number, netOperatingCashFlowYoY, "netOperatingCashFlowYoY") \
  F(Number, capitalExpenditures, "capitalExpenditures") \
  F(Number, capitalExpendituresYoY, "capitalExpendituresYoY") \
  F(Number, netAssetsFromAcquisitions, "netAssetsFromAcquisitions") \
  F(Number, netAssetsFromAcquisitionsYoY, "netAssetsFromAcquisitionsYoY") \
  F(Number, saleOfFixedAssetsAndBusinesses, "saleOfFixedAssetsAndBusinesses") \
  F(Number, saleOfFixedAssetsAndBusinessesYoY, "saleOfFixedAssetsAndBusinessesYoY") \
  F(Number, purchaseAndSaleOfInvestments, "purchaseAndSaleOfInvestments") \
  F(Number, purchaseAndSaleOfInvestmentsYoY, "purchaseAndSaleOfInvestmentsYoY") \
  F(Number, otherUses, "otherUses") \
  F(Number, otherUsesYoY, "otherUsesYoY") \
  F(Number, cashDividendsPaid, "cashDividendsPaid") \
  F(Number, cashDividendsPaidYoY, "cashDividendsPaidYoY") \
  F(Number, changeInCapitalStock, "changeInCapitalStock") \
  F(Number, changeInCapitalStockYoY, "changeInCapitalStockYoY") \
  F(Number, netChangeOfDebt, "netChangeOfDebt") \
  F(Number, netChangeOfDebtYoY, "netChangeOfDebtYoY") \
  F(Number, netOtherFinancingActivCashFlow, "netOtherFinancingActivCashFlow") \
  F(Number, netOtherFinancingActivCashFlowYoY, "netOtherFinancingActivCashFlowYoY") \
  F(Number, exchangeRateEffect, "exchangeRateEffect") \
  F(Number, exchangeRateEffectYoY, "exchangeRateEffectYoY") \
  F(Number, miscellaneousFunds, "miscellaneousFunds") \
  F(Number, miscellaneousFundsYoY, "miscellaneousFundsYoY") \
  F(Number, netChangeInCash, "netChangeInCash") \
  F(Number, netChangeInCashYoY, "netChangeInCashYoY") \
  F(Number, freeCashFlow, "freeCashFlow") \
  F(Number, freeCashFlowYoY, "freeCashFlowYoY") \
  F(Number, netProfit, "netProfit") \
  F(Number, sbutotalCashInFina, "sbutotalCashInFina") \
  F(Number, subtotalCashOutFina, "subtotalCashOutFina") \
  F(Number, subtotalCashInInv, "subtotalCashInInv") \
  F(Number, subTotalCashOutOper, "subTotalCashOutOper") \
  F(Number, cashRecSaleGoodsService, "cashRecSaleGoodsService") \
  F(Number, subTotalCashInOper, "subTotalCashInOper") \
  F(Number, effectForeignExRate, "effectForeignExRate")

namespace qorvi::module::finance {

// A plain value; every field may be null. Cash{} is the blank record.
struct Cash {
  QORVI_STATEMENT_RECORD_DECLS(Cash, QORVI_CASH_FIELDS)
};

}  // namespace qorvi::module::finance
