#include "simulator/company_data_book.h"

#include "clock/clock.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <span>

namespace qorvi::sim {

namespace {

struct LayoutItem {
  const char* key;
  bool yoy;  // has a companion: key + "YoY"
};

// The items of each statement layout (the header keys are added apart).
constexpr LayoutItem kHkCash[] = {
    {"netCashFromOperating", true},
    {"netCashFromInvesting", true},
    {"netCashFromFinancing", true},
    {"netIncreaseInCash", true},
    {"cashAtBeginningYear", true},
    {"cashAtEndYear", true},
    {"cashFlowFromOperations", true},
    {"interestReceived", true},
    {"interestPaid", true},
    {"dividendReceived", true},
    {"dividendPaid", true},
    {"othersReturnOnInvest", true},
    {"netCashFlowFromInvestAndFin", true},
    {"taxesPaidOrRefunded", true},
    {"additionsFixedAssets", true},
    {"increaseInvestments", true},
    {"disposalFixedAssets", true},
    {"decreaseInvestments", true},
    {"cashFromRelatedPartiesOfInvest", true},
    {"othersInvestingActivities", true},
    {"newLoans", true},
    {"loansRepayment", true},
    {"debtFinancing", true},
    {"equityFinancing", true},
    {"cashFromRelatedPartiesOfFin", true},
    {"redemptionDebtInstruments", true},
    {"othersFinancingActivities", true},
};
constexpr LayoutItem kHkBalanceGeneral[] = {
    {"fixedAssets", true},
    {"investments", true},
    {"goodwillIntangibleAssets", true},
    {"otherNonCurrentAssets", true},
    {"totalNonCurrentAssets", true},
    {"inventory", true},
    {"tradeDebtors", true},
    {"cashAndNearCash", true},
    {"otherCurrentAssets", true},
    {"totalCurrentAssets", true},
    {"tradeCreditors", true},
    {"shortTermDebt", true},
    {"otherCurrentLiabilities", true},
    {"totalCurrentLiabilities", true},
    {"netCurrentAssets", true},
    {"totalAssetsLessCurrLiab", true},
    {"longTermDebt", true},
    {"otherNonCurrentLiab", true},
    {"totalNonCurrentLiab", true},
    {"netAssets", true},
    {"totalShareCapital", true},
    {"totalReserves", true},
    {"ownersEquity", true},
    {"perpetualSecurities", true},
    {"nonControllingInterests", true},
    {"totalEquity", true},
    {"currentRatio", true},
    {"debtAssetRatio", true},
    {"quickAssets", true},
    {"totalCash", true},
    {"totalAssets", true},
    {"totalDebt", true},
    {"netCash", true},
    {"totalLiabilities", true},
};
constexpr LayoutItem kHkBalanceBank[] = {
    {"cashAndShortTermFunds", true},
    {"itemsFromOtherBanks", true},
    {"placingsBankAndFinInstitutions", true},
    {"hkGovCertificatesOfIndebtedness", true},
    {"tradingBills", true},
    {"tradingAssets", true},
    {"nonTradingAssets", true},
    {"financialAssetsAtFairValue", true},
    {"availableSaleFinancialAssets", true},
    {"derivativesAssets", true},
    {"certificatesOfDepositHeld", true},
    {"loansAndAdvancesToBanks", true},
    {"loansAndAdvancesToCustomers", true},
    {"financialInvestments", true},
    {"heldToMaturityInvestments", true},
    {"InterestsEntitiesAssociates", true},
    {"goodwillIntangibleAssets", true},
    {"fixedAssets", true},
    {"otherAssets", true},
    {"totalAssets", true},
    {"hkdNotesInCirculation", true},
    {"deposits", true},
    {"depositsFromCustomers", true},
    {"itemsTransToOtherBanks", true},
    {"placementsBankAndFinInstitutions", true},
    {"debtsSecuritiesIssued", true},
    {"certificatesOfDepositIssued", true},
    {"convertibleBondsIssued", true},
    {"floatingRateNotesIssued", true},
    {"tradingLiabilities", true},
    {"financialLiabilitiesAtFairValue", true},
    {"derivativesLiabilities", true},
    {"subordinatedLiabilities", true},
    {"otherLiabilities", true},
    {"totalLiabilities", true},
    {"commonShareCapital", true},
    {"preferenceShareCapital", true},
    {"totalShareCapital", true},
    {"sharePremium", true},
    {"capitalReserve", true},
    {"otherReserves", true},
    {"retainedProfits", true},
    {"totalReserves", true},
    {"ownersEquity", true},
    {"policyholdersEquity", true},
    {"perpetualSecurities", true},
    {"nonControllingInterests", true},
    {"totalEquity", true},
    {"grossAdvancesToCustomers", true},
    {"ImpairmentAllowancesForAdvances", true},
    {"loansAndAdvances", true},
    {"depositsBanksAndCustomers", true},
    {"totalDebtInstrumentsIssue", true},
    {"supplementaryCapital", true},
    {"coreCapital", true},
    {"totalCapitalBase", true},
    {"riskWeightedAssets", true},
    {"netAssets", true},
    {"enterpriseValue", true},
};
constexpr LayoutItem kHkBalanceInsurer[] = {
    {"investmentProperties", true},
    {"propertyAndEquipment", true},
    {"leaseholdLandAndUseRights", true},
    {"prepaidLandAndLeasePremiums", true},
    {"debtSecurities", true},
    {"equitySecurities", true},
    {"derivativeFinancialAssets", true},
    {"loans", true},
    {"otherInvestments", true},
    {"interestsInAssociates", true},
    {"interestsInJointVentures", true},
    {"goodwill", true},
    {"otherIntangileAssets", true},
    {"insuranceReceivables", true},
    {"reinsuranceAssets", true},
    {"amountDueFromRelatedParties", true},
    {"deferredPolicyAcquisitionCosts", true},
    {"deferredTaxAssets", true},
    {"statutoryDeposits", true},
    {"cashAndNearCash", true},
    {"otherAssets", true},
    {"totalAssets", true},
    {"insuranceFunds", true},
    {"insuranceProtectionFund", true},
    {"insurancePayables", true},
    {"investmentContractLiabilities", true},
    {"assetsSoldRepurchase", true},
    {"derivativeFinancialLiabilities", true},
    {"amountsDueRelatedParties", true},
    {"currentTaxation", true},
    {"deferredTaxLiabilities", true},
    {"otherLiabilities", true},
    {"totalLiabilities", true},
    {"commonShareCapital", true},
    {"preferenceShareCapital", true},
    {"totalShareCapital", true},
    {"sharePremium", true},
    {"capitalReserve", true},
    {"otherReserves", true},
    {"retainedProfits", true},
    {"totalReserves", true},
    {"ownersEquity", true},
    {"policyholdersEquity", true},
    {"perpetualSecurities", true},
    {"nonControllingInterests", true},
    {"totalEquity", true},
    {"fixedAssets", true},
    {"totalInvestments", true},
    {"InterestsAssociatesAndJointVentures", true},
    {"goodwillOtherIntangibleAssets", true},
    {"embeddedValue", true},
    {"netAssets", true},
    {"enterpriseValue", true},
};
constexpr LayoutItem kHkIncomeGeneral[] = {
    {"operatingIncome", true},
    {"operatingExpenses", true},
    {"grossProfit", true},
    {"grossProfitMargin", true},
    {"generalAdminExpenses", true},
    {"otherOperatingExpenses", true},
    {"totalOperatingExpenses", true},
    {"coreProfit", true},
    {"otherIncome", true},
    {"otherNonOperatingItems", true},
    {"operatingProfit", true},
    {"financeCost", true},
    {"joinContrEntitiesAssociates", true},
    {"profitBeforeTaxation", true},
    {"taxation", true},
    {"profitThePeriod", true},
    {"ownersOfTheCom", true},
    // The summary figures the finance tab reads.
    {"netProfit", true},
    {"netIncomeRatio", true},
    {"returnOnTotalAssets", true},
    {"returnOnEquity", true},
    {"operatingIncomeGrowth", false},
    {"totalComprehensiveIncome", true},
    {"otherComprehensiveIncome", true},
    {"basicEPS", true},
    {"ebita", true},
    {"coreOperatingProfit", true},
    {"ebitda", true},
    {"ebitdaMargin", true},
    {"depreciation", true},
    {"depreciationAmortization", true},
    {"commonShareDividend", true},
    {"adjustedBasicEPS", true},
    {"adjustedDPS", true},
    {"weightedAveShareNumber", false},
    {"operatingIncomeGrowth", false},
    {"netProfitGrowth", false},
    {"adjustedBasicEPSGrowth", false},
    {"taxationRate", false},
};
constexpr LayoutItem kHkIncomeBank[] = {
    {"interestIncome", true},
    {"interestExpense", true},
    {"netInterestIncome", true},
    {"feeIncome", true},
    {"feeExpense", true},
    {"netFeeIncome", true},
    {"netTradingIncome", true},
    {"otherOperatingIncome", true},
    {"totalOperatingIncome", true},
    {"netEarnedInsuranceIncurred", true},
    {"netIncomeBeforeImpAndPro", true},
    {"impairmentAndProvisions", true},
    {"netOperatingIncome", true},
    {"employeeCosts", true},
    {"depreciation", true},
    {"amortization", true},
    {"otherOperatingExpenses", true},
    {"totalOperatingExpenses", true},
    {"operatingProfit", true},
    {"grossProfitMargin", true},
    {"otherNonOperatingItems", true},
    {"joinContrEntitiesAssociates", true},
    {"profitBeforeTaxation", true},
    {"taxation", true},
    {"profitThePeriod", true},
    {"ownersOfTheCom", true},
    {"nonControllingInterests", true},
    {"preferenceShareDividend", true},
    {"capitalSecuritiesCoupon", true},
    {"netProfit", true},
    {"netIncomeRatio", true},
    {"returnOnEquity", true},
    {"returnOnTotalAssets", true},
    {"otherComprehensiveIncome", true},
    {"totalComprehensiveIncome", true},
    {"basicEPS", true},
    {"dilutedEPS", true},
    {"adjDilutedEPSofContinuOperations", true},
    {"adjBasicEPSofDiscontinuedOperations", true},
    {"adjDilutedEPSofDiscontinuedOpe", true},
    {"adjustedDPS", true},
    {"adjustedBookNAV", true},
    {"issuedCapitalShares", false},
    {"weiAverageIssuedCapitalShares", false},
    {"taxationRate", false},
    {"netProfitGrowth", false},
    {"adjustedBasicEPSGrowth", false},
};
constexpr LayoutItem kHkIncomeInsurer[] = {
    {"grossWrittenPremium", true},
    {"premiumCededToReinsurers", true},
    {"netWrittenPremium", true},
    {"unearnedPremiumReserves", true},
    {"netEarnedPremium", true},
    {"netInvestmentIncome", true},
    {"premiumAndInvestmentIncome", true},
    {"gainsOnInvestments", true},
    {"netForeignExchangeGains", true},
    {"otherOperatingIncome", true},
    {"totalOperatingIncome", true},
    {"claimsAndPolicyholdersBenefits", true},
    {"deferredPolicyAcquisitionCosts", true},
    {"netCommissionExpenses", true},
    {"generalAndAdminExpenses", true},
    {"otherOperatingExpenses", true},
    {"totalBenefitsClaimsAndExpenses", true},
    {"operatingProfit", true},
    {"grossProfitMargin", true},
    {"financeCosts", true},
    {"otherNonOperatingItems", true},
    {"joinContrEntitiesAssociates", true},
    {"profitBeforeTaxation", true},
    {"taxation", true},
    {"profitThePeriod", true},
    {"ownersOfTheCom", true},
    {"nonControllingInterests", true},
    {"preferenceShareDividend", true},
    {"capitalSecuritiesCoupon", true},
    {"netProfit", true},
    {"netIncomeRatio", true},
    {"returnOnEquity", true},
    {"returnOnTotalAssets", true},
    {"otherComprehensiveIncome", true},
    {"totalComprehensiveIncome", true},
    {"basicEPS", true},
    {"dilutedEPS", true},
    {"dps", true},
    {"netProfitFromContinuOperations", true},
    {"netProfitFromDiscontinuedOperations", true},
    {"depreciation", true},
    {"amortization", true},
    {"depreciationAmortization", true},
    {"commonShareDividend", true},
    {"reinvestedEarnings", true},
    {"auditorsFees", true},
    {"directorsEmoluments", true},
    {"adjustedBasicEPS", true},
    {"adjustedDilutedEPS", true},
    {"adjBasicEPSofContinuOperations", true},
    {"adjDilutedEPSofContinuOperations", true},
    {"adjBasicEPSofDiscontinuedOperations", true},
    {"adjDilutedEPSofDiscontinuedOpe", true},
    {"adjustedDPS", true},
    {"adjustedBookNAV", true},
    {"issuedCapitalShares", false},
    {"weiAverageIssuedCapitalShares", false},
    {"taxationRate", false},
    {"netProfitGrowth", false},
    {"adjustedBasicEPSGrowth", false},
};
constexpr LayoutItem kMainlandCash[] = {
    {"netCashFromOperating", false},
    {"netCashFromInvesting", false},
    {"netCashFromFinancing", false},
    {"netIncreaseInCash", false},
    {"sbutotalCashInFina", false},
    {"subtotalCashOutFina", false},
    {"subtotalCashInInv", false},
    {"subTotalCashOutOper", false},
    {"cashRecSaleGoodsService", false},
    {"subTotalCashInOper", false},
    {"effectForeignExRate", false},
};
constexpr LayoutItem kMainlandBalance[] = {
    {"availableSaleFinancialAssets", false},
    {"fixedAssets", false},
    {"interestExpense", false},
    {"assetsSoldRepurchase", false},
    {"derivativeFinancialAssets", false},
    {"derivativeFinancialLiabilities", false},
    {"inventory", false},
    {"totalCurrentAssets", false},
    {"totalCurrentLiabilities", false},
    {"totalNonCurrentLiab", false},
    {"netProfit", false},
    {"loanAdvance", false},
    {"invReceivable", false},
    {"preciousMetal", false},
    {"totalAssets", false},
    {"deposit", false},
    {"totalLiabilities", false},
    {"surplusReserve", false},
    {"retainedEarning", false},
    {"totalSHEquityParentCom", false},
    {"minorityInterest", false},
    {"totalSHEquity", false},
    {"settlementProvision", false},
    {"tradFinaAssets", false},
    {"secuProxyMoney", false},
    {"secuUnderwritingMoney", false},
    {"monetaryFund", false},
    {"accountRec", false},
    {"advanceFromCustomer", false},
    {"otherRec", false},
    {"accountPay", false},
    {"advanceToSupplier", false},
    {"subTotalCashInOper", false},
    {"subTotalCashOutOper", false},
    {"netCashFlowOper", false},
    {"subtotalCashInInv", false},
    {"subtotalCashOutInv", false},
    {"netCashFlowInv", false},
    {"sbutotalCashInFina", false},
    {"subtotalCashOutFina", false},
    {"netCashFlowFina", false},
    {"effectForeignExRate", false},
    {"cashEquiNetIncr", false},
    {"cashRecSaleGoodsService", false},
    {"totalOperIncome", false},
    {"interestNetIncome", false},
    {"commissionNetIncome", false},
    {"invIncome", false},
    {"fairValueChangeNetIncome", false},
    {"operatingCost", false},
    {"totalOperCost", false},
    {"businessTaxSurtax", false},
    {"operAdminExpense", false},
    {"totalProfit", false},
    {"brokergeCommissionIncome", false},
    {"invBankCommissionIncome", false},
    {"assetManagementCommissionIncome", false},
    {"sellExpense", false},
    {"adminExpense", false},
    {"finaCost", false},
    {"operProfit", false},
    {"depositInOtherBank", false},
};
constexpr LayoutItem kMainlandIncome[] = {
    {"operatingIncome", false},
    {"operatingExpenses", false},
    {"financeCost", false},
    {"operatingProfit", false},
    {"netProfit", false},
    {"adminExpense", false},
    {"sellExpense", false},
    {"invIncome", false},
    {"nonOperRevenue", false},
    {"nonOperExpense", false},
    {"totalProfit", false},
};
constexpr LayoutItem kUsCash[] = {
    {"netIncomeCashFlow", true},
    {"depreciationDepletionAmortization", true},
    {"deferredAndInvestmentTaxCredit", true},
    {"otherFunds", true},
    {"fundsFromOperations", true},
    {"extraordinaryItem", true},
    {"changesInWorkCapital", true},
    {"netOperatingCashFlow", true},
    {"capitalExpenditures", true},
    {"netAssetsFromAcquisitions", true},
    {"saleOfFixedAssetsAndBusinesses", true},
    {"purchaseAndSaleOfInvestments", true},
    {"otherUses", true},
    {"netCashFromInvesting", true},
    {"cashDividendsPaid", true},
    {"changeInCapitalStock", true},
    {"netChangeOfDebt", true},
    {"netOtherFinancingActivCashFlow", true},
    {"netCashFromFinancing", true},
    {"exchangeRateEffect", true},
    {"miscellaneousFunds", true},
    {"netChangeInCash", true},
    {"freeCashFlow", true},
};
constexpr LayoutItem kUsBalance[] = {
    {"cashAndShortTermInvestments", true},
    {"shortTermAccountsReceivable", true},
    {"inventory", true},
    {"otherCurrentAssets", true},
    {"totalCurrentAssets", true},
    {"netAssetsOfPlantAndEquipment", true},
    {"totalInvestmentAndAdvances", true},
    {"longTermNoteReceivable", true},
    {"intangibleAssets", true},
    {"deferredTaxAssets", true},
    {"otherTangibleAssets", true},
    {"totalAssets", true},
    {"shortTermDebt", true},
    {"accountsPayable", true},
    {"incomeTaxPayable", true},
    {"otherCurrentLiabilities", true},
    {"totalCurrentLiabilities", true},
    {"longTermDebt", true},
    {"provisionForRisksAndCharges", true},
    {"deferredTaxLiabilities", true},
    {"otherLiabilities", true},
    {"totalLiabilities", true},
    {"nonEquityReserves", true},
    {"preferredStockCarryingValue", true},
    {"totalCommonEquity", true},
    {"netAssets", true},
    {"accumulatedMinorityInterest", true},
    {"totalEquity", true},
    {"netAssetsPerShare", true},
    {"netTangibleAssetsPerShare", true},
    {"currentRatio", true},
    {"debtAssetRatio", true},
};
constexpr LayoutItem kUsIncome[] = {
    {"operatingIncome", true},
    {"operatingExpenses", true},
    {"grossProfit", true},
    {"grossProfitMargin", true},
    {"generalAdminExpenses", true},
    {"otherOperatingExpenses", true},
    {"profitBeforeTaxation", true},
    {"nonOperatingItems", true},
    {"interestExpense", true},
    {"extraordinaryCharge", true},
    {"taxation", true},
    {"equityInEarningsOfAffiliates", true},
    {"otherTaxAdjustments", true},
    {"consolidatedNetIncome", true},
    {"minorityInterestExpense", true},
    {"netProfit", true},
    {"netIncomeRatio", true},
    {"returnOnEquity", true},
    {"returnOnTotalAssets", true},
    {"preferenceShareDividend", true},
    {"netIncomeAvailToCommon", true},
    {"basicEPS", true},
    {"dilutedEPS", true},
    {"ebitda", true},
};

enum class CompanyKind { hkGeneral, hkBank, hkInsurer, mainland, us };

struct Company {
  const char* symbol;
  const char* name;
  CompanyKind market;
  const char* currency;
  double rateHkd;
  double scale;  // yearly revenue, in the report currency
  const char* industry;  // subIndustryClassificationcode
};

constexpr Company kCompanies[] = {
    {"00700.hk", "腾讯控股", CompanyKind::hkGeneral, "CNY", 1.0825, 609015000000.0, "5020"},
    {"00005.hk", "汇丰控股", CompanyKind::hkBank, "USD", 7.8123, 66058000000.0, "4010"},
    {"02318.hk", "中国平安", CompanyKind::hkInsurer, "CNY", 1.0825, 1110568000000.0, "4030"},
    {"600519.sh", "贵州茅台", CompanyKind::mainland, "CNY", 1.0825, 150560000000.0, "3020"},
    {"600036.sh", "招商银行", CompanyKind::mainland, "CNY", 1.0825, 339123000000.0, "4010"},
    {"AAPL.us", "Apple Inc.", CompanyKind::us, "USD", 7.8123, 383285000000.0, "4520"},
    {"MSFT.us", "Microsoft Corp.", CompanyKind::us, "USD", 7.8123, 211915000000.0, "4510"},
    // The house security the workspace's new cards show.
    {"00000.hk", "科维证券", CompanyKind::hkGeneral, "HKD", 1.0, 5200000000.0, "4020"},
    // The new listing trading in today's grey market (ipo_market_routes.h).
    {"02590.hk", "极智嘉-W", CompanyKind::hkGeneral, "CNY", 1.0825, 2409000000.0, "2010"},
};

struct Industry {
  const char* code;
  const char* name;
  double changeRate;
};

constexpr Industry kIndustries[] = {
    {"5020", "互动媒体及服务", 1.23}, {"4010", "银行", -0.45},   {"4030", "保险", 0.87},
    {"3020", "饮料", -1.02},         {"4520", "科技硬件", 2.15}, {"4510", "软件服务", 0.66},
    {"4020", "多元金融", 0.52},      {"2010", "资本品", 0.38},
};

const Company* companyOf(const QString& symbol) {
  for (const Company& c : kCompanies) {
    if (symbol.compare(QLatin1String(c.symbol), Qt::CaseInsensitive) == 0) return &c;
  }
  return nullptr;
}

// FNV-1a: the same figures in every run.
quint64 hashOf(const char* a, const char* b) {
  quint64 h = 0xcbf29ce484222325ULL;
  for (const char* s : {a, "|", b}) {
    for (; *s; ++s) h = (h ^ static_cast<unsigned char>(*s)) * 0x100000001b3ULL;
  }
  return h;
}

double cents(double v) { return std::round(v * 100.0) / 100.0; }

bool isRatio(std::string_view key) {
  for (const char* part : {"Ratio", "Margin", "Rate", "EPS", "Eps", "PerShare", "DPS", "dps", "return", "Growth", "NAV"}) {
    if (key.find(part) != std::string_view::npos) return true;
  }
  return false;
}

bool isShareCount(std::string_view key) {
  return key.find("Shares") != std::string_view::npos || key.find("ShareNumber") != std::string_view::npos;
}

struct Period {
  const char* type;
  int months;
  int month;  // of the report date
  int day;
};

constexpr Period kPeriods[] = {{"F", 12, 12, 31}, {"Q3", 9, 9, 30}, {"I", 6, 6, 30}, {"Q1", 3, 3, 31}};
constexpr int kFirstYear = 2015;
constexpr int kLastYear = 2024;

// One item of one company for one period: a figure with cents, growing by
// the item's own rate with a wobble; flows scale with the months covered.
double figure(const Company& c, const char* key, int year, const Period& p, bool flow) {
  const quint64 h = hashOf(c.symbol, key);
  const double wobble = 1.0 + 0.04 * std::sin(static_cast<double>(year) * 1.7 + static_cast<double>(h % 97));
  // Anchored at the latest year, where the top line is the company's own.
  const double growth = std::pow(1.0 + static_cast<double>(static_cast<int>((h >> 10) % 25) - 5) / 100.0, year - kLastYear);
  if (isRatio(key)) return cents((0.5 + static_cast<double>((h >> 16) % 3500) / 100.0) * wobble);
  if (isShareCount(key)) return std::round(9.5e9 * (0.5 + static_cast<double>((h >> 16) % 100) / 100.0));
  const bool topLine = std::string_view(key) == "operatingIncome" || std::string_view(key) == "totalOperIncome" ||
                       std::string_view(key) == "totalOperatingIncome" || std::string_view(key) == "grossWrittenPremium";
  const double share = topLine ? 1.0 : 0.01 + static_cast<double>(h % 1000) / 1000.0 * 1.2;
  const double sign = !topLine && (h >> 24) % 7 == 0 ? -1.0 : 1.0;
  const double months = flow ? p.months / 12.0 : 1.0;
  return cents(sign * c.scale * share * growth * wobble * months + static_cast<double>((h >> 32) % 100) / 100.0);
}

std::span<const LayoutItem> layoutOf(Statement statement, CompanyKind market) {
  switch (statement) {
    case Statement::cash:
      if (market == CompanyKind::mainland) return kMainlandCash;
      if (market == CompanyKind::us) return kUsCash;
      return kHkCash;
    case Statement::balance:
      switch (market) {
        case CompanyKind::hkGeneral: return kHkBalanceGeneral;
        case CompanyKind::hkBank: return kHkBalanceBank;
        case CompanyKind::hkInsurer: return kHkBalanceInsurer;
        case CompanyKind::mainland: return kMainlandBalance;
        case CompanyKind::us: return kUsBalance;
      }
      break;
    case Statement::income:
      switch (market) {
        case CompanyKind::hkGeneral: return kHkIncomeGeneral;
        case CompanyKind::hkBank: return kHkIncomeBank;
        case CompanyKind::hkInsurer: return kHkIncomeInsurer;
        case CompanyKind::mainland: return kMainlandIncome;
        case CompanyKind::us: return kUsIncome;
      }
      break;
  }
  return {};
}

const char* kindOf(CompanyKind market) {
  switch (market) {
    case CompanyKind::hkGeneral: return "0";
    case CompanyKind::hkBank: return "1";
    case CompanyKind::hkInsurer: return "2";
    default: return nullptr;
  }
}

Json record(const Company& c, Statement statement, int year, const Period& p) {
  const bool flow = statement != Statement::balance;
  Json r = Json::object();
  r["symbol"] = c.symbol;
  r["secName"] = c.name;
  r["reportDate"] = QDate(year, p.month, p.day).toString(Qt::ISODate).toStdString();
  r["reportType"] = p.type;
  r["currency"] = c.currency;
  r["coverMonths"] = p.months;
  if (c.market != CompanyKind::mainland) {
    if (flow) r["originalCurrency"] = c.currency;
    r["rateHKD"] = c.rateHkd;
    if (statement != Statement::cash) {
      if (const char* kind = kindOf(c.market)) r["reportKind"] = kind;
    }
  }
  for (const LayoutItem& item : layoutOf(statement, c.market)) {
    const double now = figure(c, item.key, year, p, flow);
    r[item.key] = now;
    if (!item.yoy) continue;
    const double before = figure(c, item.key, year - 1, p, flow);
    r[std::string(item.key) + "YoY"] = before == 0.0 ? 0.0 : cents((now - before) / std::abs(before) * 100.0);
  }
  return r;
}

std::optional<QDate> rangeDate(const Json& body, const char* key, bool* bad) {
  const auto it = body.find(key);
  if (it == body.end() || it->is_null()) return std::nullopt;
  const QDate date = QDate::fromString(json::qstr(*it), QStringLiteral("yyyy-M-d"));
  if (!date.isValid()) *bad = true;
  return date;
}

QString symbolOf(const RecordedRequest& r, const char* key = "symbol") {
  const Json body = r.json().value_or(Json::object());
  return body.is_object() ? json::qstr(body.value(key, Json())) : QString();
}

bool isHk(const QString& symbol) { return symbol.endsWith(QLatin1String(".hk"), Qt::CaseInsensitive); }

}  // namespace

Json CompanyDataBook::statements(Statement statement, const QString& symbol) {
  Json list = Json::array();
  const Company* c = companyOf(symbol);
  if (!c) return list;
  for (int year = kLastYear; year >= kFirstYear; --year) {
    for (const Period& p : kPeriods) list.push_back(record(*c, statement, year, p));
  }
  return list;
}

HttpReply CompanyDataBook::scripted(Statement statement, StatementScript script, const QString& symbol) {
  Json list = statements(statement, symbol);
  const auto firstAmount = [&list]() -> Json* {
    if (list.empty()) return nullptr;
    for (auto& [key, value] : list.front().items()) {
      if (value.is_number_float() && key != "rateHKD") return &value;
    }
    return nullptr;
  };
  switch (script) {
    case StatementScript::integerAmount:
      if (Json* v = firstAmount()) *v = static_cast<std::int64_t>(std::llround(v->get<double>()));
      break;
    case StatementScript::stringAmount:
      if (Json* v = firstAmount()) *v = json::dump(*v);
      break;
    case StatementScript::missingReportDate:
      if (!list.empty()) list.front().erase("reportDate");
      break;
    case StatementScript::emptyList:
      list = Json::array();
      break;
    case StatementScript::brokerFailure:
      return HttpReply::failure(QStringLiteral("500"), QStringLiteral("财务数据服务暂不可用"));
    case StatementScript::delayed:
      return HttpReply::success(Json{{"data", list}}).after(1500);
    case StatementScript::notJson:
      return HttpReply::malformed();
  }
  return HttpReply::success(Json{{"data", list}});
}

HttpReply CompanyDataBook::scripted(SummaryScript script) {
  switch (script) {
    case SummaryScript::arrayResult:
      return HttpReply::success(Json::array({Json{{"cnComName", "腾讯控股有限公司"}}}));
    case SummaryScript::emptyData:
      return HttpReply::success(Json{{"data", Json::array()}});
    case SummaryScript::boardCode7: {
      Json b = bond(QLatin1String(kBookBondAssetId));
      b["boardCode"] = 7;
      return HttpReply::success(b);
    }
    case SummaryScript::badMaturity:
      return HttpReply::success(Json{{"data", Json::array({Json{{"symbol", "12345.hk"},
                                                                 {"cnName", "腾讯摩通四七购A"},
                                                                 {"putCallInlineFlag", "C"},
                                                                 {"derivativesMaturityDate", "--"}}})}});
  }
  return HttpReply::success();
}

Json CompanyDataBook::companyInfo(const QString& symbol) {
  const Company* c = companyOf(symbol);
  if (!c) return Json::object();
  const bool hk = isHk(symbol);
  return Json{
      {"symbol", c->symbol},
      {"cnComName", std::string(c->name) + "有限公司"},
      {"enComName", hk ? "Sample Holdings Limited" : "Sample Company"},
      {"listDate", "2004-06-16"},
      {"chairman", "马化腾"},
      {"comBusiness", "互联网增值服务、网络广告及金融科技"},
      {"comType", hk ? "香港上市公司" : "上市公司"},
      {"market", hk ? "香港主板" : "主板"},
      {"foundDate", "1998-11-11"},
      {"companySecretary", "王小明<br>李大华"},
      {"auditors", "罗兵咸永道会计师事务所"},
      {"regAddress", "Cricket Square, Hutchins Drive, Grand Cayman"},
      {"comAddress", "深圳市南山区海天二路33号"},
      {"telephone", "+852 2179 5122"},
      {"email", "ir@example.com"},
      {"website", "https://www.example.com"},
      {"numberOfEmployees", 105417},
      {"comProfile",
       "<p>公司是一家以互联网为基础的科技与文化公司。</p>"
       "<p>详情见<a href=\"https://www.example.com/about\">公司网站</a>。</p>"
       "<img src=\"https://www.example.com/logo.png\">"},
  };
}

Json CompanyDataBook::holders(const QString& symbol) {
  if (!companyOf(symbol)) return Json::array();
  return Json::array({
      Json{{"holderName", "Naspers Limited"}, {"holdingNumber", 2401234567.0}, {"holdingRatio", 25.08},
           {"holdingType", "实益拥有人"}, {"reportDate", "2024-06-30"}, {"changeNumber", -12000000.0}},
      Json{{"holderName", "Naspers Limited"}, {"holdingNumber", 2413234567.0}, {"holdingRatio", 25.21},
           {"holdingType", "实益拥有人"}, {"reportDate", "2023-12-31"}, {"changeNumber", 0.0}},
      Json{{"holderName", "马化腾"}, {"holdingNumber", 804859700.0}, {"holdingRatio", 8.41},
           {"holdingType", "受控法团权益"}, {"reportDate", "2024-06-30"}, {"changeNumber", 0.0}},
      // A ratio written as text, and no holding.
      Json{{"holderName", "JPMorgan Chase & Co."}, {"holdingRatio", "5.2"}, {"holdingType", "投资经理"},
           {"reportDate", "2024-06-30"}},
  });
}

Json CompanyDataBook::dividends(const QString& symbol) {
  if (!companyOf(symbol) && symbol.compare(QLatin1String("02800.hk"), Qt::CaseInsensitive) != 0 &&
      symbol.compare(QLatin1String("SPY.us"), Qt::CaseInsensitive) != 0) {
    return Json::array();
  }
  return Json::array({
      Json{{"plan", "末期股息每股3.40港元<br>以现金派发"}, {"exDate", "2024-05-16"}, {"paymentDate", "2024-05-31"},
           {"reportDate", "2024-03-20"}, {"eventProgress", "已实施"}, {"recordDate", "2024-05-17"}},
      Json{{"plan", "末期股息每股2.40港元"}, {"exDate", "2023-05-19"}, {"paymentDate", "2023-06-02"},
           {"reportDate", "2023-03-22"}, {"eventProgress", "已实施"}, {"recordDate", "2023-05-22"}},
      // A plan not yet announced carries no date.
      Json{{"plan", "中期股息每股1.60港元"}, {"paymentDate", "2024-10-18"}, {"eventProgress", "董事会预案"}},
  });
}

Json CompanyDataBook::repurchases(const QString& symbol) {
  if (!companyOf(symbol)) return Json::array();
  const bool hk = isHk(symbol);
  Json list = Json::array();
  for (int i = 0; i < 3; ++i) {
    Json r{{"tradeDate", QDate(2024, 11, 20 + i).toString(Qt::ISODate).toStdString()},
           {"purchasedNumber", 1000000.0 + 250000.0 * i},
           {"totalAmountPaid", 405123456.78 + 1000000.0 * i},
           {"highestPaidPerShare", 410.2 + i},
           {"lowestPaidPerShare", 401.6 + i}};
    if (hk) {
      r["purchasedSinceResolution"] = 52000000.0 + 1000000.0 * i;
      r["purchasedRateSinceResolution"] = 0.55 + 0.01 * i;
    }
    list.push_back(std::move(r));
  }
  return list;
}

Json CompanyDataBook::splits(const QString& symbol) {
  if (!companyOf(symbol)) return Json::array();
  return Json::array({
      Json{{"exDate", "2014-05-15"}, {"splitType", "拆股"}, {"splitRatio", "0.5"}, {"reportDate", "2014-03-19"},
           {"eventProgress", "已实施"}},
      Json{{"exDate", "2008-07-02"}, {"splitType", "合股"}, {"splitRatio", "1:10"}, {"reportDate", "2008-05-14"},
           {"eventProgress", "已实施"}},
  });
}

Json CompanyDataBook::basicInfo(const QString& symbol) {
  if (symbol.compare(QLatin1String("02800.hk"), Qt::CaseInsensitive) == 0) {
    return Json::array({Json{{"symbol", "02800.hk"}, {"etfName", "盈富基金"}, {"assetClass", "股票"},
                             {"dividendDistribution", "每半年派息"}, {"etfManager", "道富环球投资管理亚洲有限公司"},
                             {"underlyingIndex", "恒生指数"}, {"netAssetValue", 18.2345}, {"netAssetValueDate", "2024-12-31"},
                             {"investmentArea", "香港"}, {"etfListingDate", "1999-11-12"}, {"lotSize", 500},
                             {"issuerName", "道富环球投资管理亚洲有限公司"}, {"outstandingShares", "2500000"},
                             {"outstandingSharesDate", "2024-12-31"}, {"etfCustodian", "汇丰机构信托服务(亚洲)有限公司"},
                             {"managementFee", 0.025}, {"ongoingChargesFigure", 0.09}, {"yearHigh", 21.5}, {"yearLow", 15.1}}});
  }
  if (symbol.compare(QLatin1String("SPY.us"), Qt::CaseInsensitive) == 0) {
    return Json::array({Json{{"symbol", "SPY.us"}, {"etfName", "SPDR S&P 500 ETF Trust"}, {"assetClass", "Equity"},
                             {"dividendDistribution", "Quarterly"}, {"etfManager", "State Street Global Advisors"},
                             {"underlyingIndex", "S&P 500"}, {"netAssetValue", 585.91}, {"netAssetValueDate", "2024-12-31"},
                             {"investmentArea", "United States"}, {"etfListingDate", "1993-01-22"}, {"lotSize", 1},
                             {"issuerName", "State Street"}, {"outstandingShares", "2500000"},
                             {"outstandingSharesDate", "2024-12-31"}, {"etfCustodian", "State Street Bank and Trust"},
                             {"managementFee", 0.0945}, {"ongoingChargesFigure", 0.0945}, {"yearHigh", 609.07}, {"yearLow", 467.85}}});
  }
  return Json::array();
}

Json CompanyDataBook::bond(const QString& assetId) {
  if (assetId != QLatin1String(kBookBondAssetId)) return Json::object();
  return Json{{"assetId", kBookBondAssetId}, {"mktCode", "HK"}, {"secType", 2}, {"subSecType", 1}, {"boardCode", 1},
              {"nameHans", "港铁公司债2030"}, {"nameHant", "港鐵公司債2030"}, {"nameUs", "MTR 2030"},
              {"fullNameHans", "香港铁路有限公司2030年到期债券"}, {"fullNameHant", "香港鐵路有限公司2030年到期債券"},
              {"fullNameUs", "MTR Corporation Limited Notes due 2030"}, {"exNameHans", "港交所"}, {"exNameHant", "港交所"},
              {"exNameUs", "HKEX"}, {"issued", "50亿"}, {"annualRate", 3.25}, {"lotSize", 10000}, {"ccyType", "HKD"},
              {"dividendDate", Json::array({"06-15", "12-15"})}, {"listingDate", 1592179200000LL},
              {"delistDate", 1907798400000LL}};
}

Json CompanyDataBook::basicSymbol(const QString& symbol) {
  const Company* c = companyOf(symbol);
  if (!c) return Json::array();
  return Json::array({Json{{"symbol", c->symbol}, {"subIndustryClassificationcode", c->industry}}});
}

std::optional<Json> CompanyDataBook::industryIndexSnapshot(const QString& symbol) {
  static const QRegularExpression pattern(QStringLiteral("^HY(\\w+)\\.HK$"), QRegularExpression::CaseInsensitiveOption);
  const auto m = pattern.match(symbol);
  if (!m.hasMatch()) return std::nullopt;
  for (const Industry& i : kIndustries) {
    if (m.captured(1) == QLatin1String(i.code)) {
      // The rate drifts by up to 0.25 points with the clock's minute, keeping its sign.
      const int minute = clock::defaultClock().nowUtc().time().msecsSinceStartOfDay() / 60000;
      const double rate = std::round((i.changeRate + 0.05 * (minute % 11 - 5)) * 100.0) / 100.0;
      return Json{{"symbol", symbol.toStdString()}, {"name", i.name}, {"changeRate", rate},
                  {"last", 1000.0 + rate * 10.0}};
    }
  }
  return std::nullopt;
}

void CompanyDataBook::install(const RouteAdder& add) const {
  const auto statementRoute = [&add](const char* path, Statement statement) {
    add(Service::api, QLatin1String(path), [statement](const RecordedRequest& r) {
      const Json body = r.json().value_or(Json::object());
      if (!body.is_object()) return HttpReply::failure(QStringLiteral("400"), QStringLiteral("请求参数错误"));
      bool bad = false;
      const std::optional<QDate> start = rangeDate(body, "startDate", &bad);
      const std::optional<QDate> end = rangeDate(body, "endDate", &bad);
      if (bad) return HttpReply::failure(QStringLiteral("400"), QStringLiteral("日期格式错误"));
      Json list = Json::array();
      for (Json& report : statements(statement, json::qstr(body.value("symbol", Json())))) {
        const QDate date = QDate::fromString(json::qstr(report["reportDate"]), Qt::ISODate);
        if ((start && date < *start) || (end && date > *end)) continue;
        list.push_back(std::move(report));
      }
      return HttpReply::success(Json{{"data", list}});
    });
  };
  statementRoute(kIncomePath, Statement::income);
  statementRoute(kBalancePath, Statement::balance);
  statementRoute(kCashPath, Statement::cash);

  const auto summaryRoute = [&add](const char* path, Json (*build)(const QString&)) {
    add(Service::api, QLatin1String(path),
        [build](const RecordedRequest& r) { return HttpReply::success(Json{{"data", build(symbolOf(r))}}); });
  };
  summaryRoute(kComInfoPath, &CompanyDataBook::companyInfo);
  summaryRoute(kHoldersPath, &CompanyDataBook::holders);
  summaryRoute(kDividendsPath, &CompanyDataBook::dividends);
  summaryRoute(kRepurchasePath, &CompanyDataBook::repurchases);
  summaryRoute(kSplitsPath, &CompanyDataBook::splits);
  summaryRoute(kSummaryBasicPath, &CompanyDataBook::basicInfo);
  summaryRoute(kBasicSymbolPath, &CompanyDataBook::basicSymbol);
  add(Service::api, QLatin1String(kBondBasicPath),
      [](const RecordedRequest& r) { return HttpReply::success(bond(symbolOf(r, "assetId"))); });
  installFinance(add);
}

}  // namespace qorvi::sim
