// One row of the fund screener, as "/fundInfo/basic" answers it. Texts and
// integers are read leniently; a figure that is missing, null or not a
// number is none (shown "--", sorted as 0), so a fund without a NAV never
// shows 0.0000. A period return the answer leaves out shows the return
// since inception.
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::module::main {

struct FundBasicInfo {
  QString assetId;
  int baseType = 0;
  QString ccyType;
  std::optional<double> dayEndNav;
  QString distributionStatus;
  QString fundNameHans;
  QString fundNameHant;
  QString fundNameUs;
  QString isin;
  int isStatus = 0;
  std::optional<double> return1Day;
  std::optional<double> return1Week;
  std::optional<double> return1Mth;
  std::optional<double> return3Mth;
  std::optional<double> return6Mth;
  std::optional<double> return1Yr;
  std::optional<double> return3Yr;
  std::optional<double> return5Yr;
  std::optional<double> returnSinceInception;
  std::optional<double> asset;
  std::optional<double> maximumManagementFee;
  std::optional<double> minimumInitial;
  std::optional<double> weekToYearIncome;

  // An element that is not an object gives an empty row.
  [[nodiscard]] static FundBasicInfo fromJson(const Json& map);
  [[nodiscard]] Json toJson() const;

  // The name for the locale's country ("HK" traditional, "US" English, else
  // simplified), full-width characters narrowed.
  [[nodiscard]] QString displayName() const;
  [[nodiscard]] QString displayNameFor(const QString& countryCode) const;

  // The member a sortable column names; none for any other field.
  [[nodiscard]] static std::optional<double> FundBasicInfo::*sortMember(const QString& field);

  friend bool operator==(const FundBasicInfo&, const FundBasicInfo&) = default;
};

}  // namespace qorvi::module::main
