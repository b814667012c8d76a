// The funds the broker distributes and their companies, beside the security
// listing: 30 fund companies named in simplified and traditional Chinese and
// English, and the 5,000 funds they manage. A fund's id is an ISIN (two
// letters, nine letters or digits, a check digit); the search answers it as
// "<ISIN>.fund" (security type 3, sub-type 307), the quote side as
// "<ISIN>.<currency in lower case>". Drawn from the seed; read-only afterwards
// but for the scripted replies of the screener and the company list.
#pragma once

#include "json/json.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <atomic>
#include <optional>

namespace qorvi::sim {

struct FundCompany {
  QString hans;
  QString hant;
  QString us;
  QString initials;
};

// The periods of the screener's returns, shortest first, with the days a
// fund must have lived for each.
inline constexpr std::array<const char*, 8> kFundReturnKeys = {"return1Day", "return1Week", "return1Mth", "return3Mth",
                                                               "return6Mth", "return1Yr",   "return3Yr",  "return5Yr"};
inline constexpr std::array<int, 8> kFundReturnDays = {1, 7, 30, 91, 182, 365, 1095, 1826};

// The screener's texts for a fund's risk (index 0 lowest) and age.
inline constexpr std::array<const char*, 5> kFundRiskLevels = {"Low", "Relatively Low", "Moderate", "Relatively High", "High"};
inline constexpr std::array<const char*, 5> kFundDurations = {"LE_ONE", "ONE_TO_THREE", "FOUR_TO_SIX", "SEVEN_TO_TEN", "GT_TEN"};

struct ListedFund {
  QString isin;
  QString nameSc;
  QString nameTc;
  QString nameEn;
  QString initials;
  int company = 0;  // index into companies()
  QString currency;  // "HKD", "USD" or "CNY"
  int baseType = 0;  // 1 money market, 2 equity, 3 bond, 4 mixed
  int risk = 0;      // index into kFundRiskLevels
  bool income = false;  // "Income" (pays out) or "Accumulated"
  int ageDays = 0;      // since launch, counted back from the day asked
  double nav = 0;
  double navChange = 0;
  // Percent per kFundReturnKeys; a period longer than the fund's life has none.
  std::array<std::optional<double>, 8> returns;
  double returnSinceInception = 0;  // percent
  double asset = 0;                 // in the fund's currency
  double managementFee = 0;         // percent a year
  double minimumInitial = 0;
  std::optional<double> weekToYearIncome;  // money-market funds only, a fraction
  quint8 boards = 0;                       // bit b-1 set: on board b (1 to 4)

  [[nodiscard]] QString assetId() const { return isin + QStringLiteral(".fund"); }
  [[nodiscard]] QString quoteAssetId() const { return isin + u'.' + currency.toLower(); }
  [[nodiscard]] bool onBoard(int board) const { return board >= 1 && board <= 4 && (boards >> (board - 1)) & 1; }
  [[nodiscard]] QDate launchDate(QDate today) const { return today.addDays(-ageDays); }
  // Index into kFundDurations by whole years since launch.
  [[nodiscard]] int durationIndex() const;
};

// The ISIN check digit of the first eleven characters (letters count as
// 10 to 35, then the Luhn sum over the digits); -1 when one is neither.
[[nodiscard]] int isinCheckDigit(const QString& first11);
[[nodiscard]] bool isIsin(const QString& text);

class FundListing final {
public:
  explicit FundListing(quint64 seed);

  [[nodiscard]] const QList<FundCompany>& companies() const { return _companies; }
  [[nodiscard]] const QList<ListedFund>& funds() const { return _funds; }
  [[nodiscard]] const ListedFund* fund(const QString& isin) const;
  // The screener's rows for a filter body: every list narrows (any option
  // within a list, all lists together), a board code 1 to 4 keeps that
  // board's funds (another code none); periods longer than a fund's life left out.
  [[nodiscard]] Json screen(const Json& body) const;

  // Scripting: the next `count` screener answers wait `ms` each before they
  // go out; the next `count` company requests fail with the broker's error.
  void holdScreener(int ms, int count = 1) const;
  void failCompanies(int count = 1) const;
  [[nodiscard]] int takeScreenerHold() const;
  [[nodiscard]] bool takeCompanyFailure() const;

private:
  QList<FundCompany> _companies;
  QList<ListedFund> _funds;
  QHash<QString, int> _byIsin;
  mutable std::atomic<int> _holdMs{0};
  mutable std::atomic<int> _holds{0};
  mutable std::atomic<int> _companyFailures{0};
};

}  // namespace qorvi::sim
