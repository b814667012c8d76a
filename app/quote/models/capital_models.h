// Capital flow of a security on one date, and its capital in and out by order
// size, with the unit the pages show the amounts in.
#pragma once

#include "app/core/utils/model_date_time.h"
#include "json/json.h"
#include "utils/enum_support.h"

#include <QString>
#include <optional>

namespace qorvi::l10n {
class L10n;
}

namespace qorvi::quote {

QORVI_ENUM(MoneyUnitEnum, tenThousand, hundredMillion);

namespace MoneyUnit {
// The unit's localised label ("万", "亿").
[[nodiscard]] QString str(MoneyUnitEnum unit, const l10n::L10n& texts);
}  // namespace MoneyUnit

struct CapitalFlowModel final : core::ModelDateTime<CapitalFlowModel> {
  std::optional<QString> symbol;
  std::optional<double> capitalBigFunds;
  std::optional<double> capitalLargeFunds;
  std::optional<double> capitalMidFunds;
  std::optional<double> capitalSmallFunds;
  std::optional<QString> date;
  std::optional<double> totalFunds;
  std::optional<double> close;
  std::optional<double> changeRate;

  [[nodiscard]] static CapitalFlowModel fromJson(const Json& map);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const CapitalFlowModel& a, const CapitalFlowModel& b) { return a.toJson() == b.toJson(); }
};

struct CapitalDistributionModel final : core::ModelDateTime<CapitalDistributionModel> {
  std::optional<double> capitalInBig;
  std::optional<double> capitalInLarge;
  std::optional<double> capitalInMid;
  std::optional<double> capitalInSmall;
  std::optional<double> capitalInTotal;
  std::optional<double> capitalOutBig;
  std::optional<double> capitalOutLarge;
  std::optional<double> capitalOutMid;
  std::optional<double> capitalOutSmall;
  std::optional<double> capitalOutTotal;
  std::optional<QString> time;
  std::optional<QString> symbol;
  // Chosen by the pages that show the model; not part of the JSON form.
  MoneyUnitEnum unit = MoneyUnitEnum::tenThousand;

  CapitalDistributionModel() = default;
  explicit CapitalDistributionModel(std::optional<QString> symbol) : symbol(std::move(symbol)) {}

  [[nodiscard]] static CapitalDistributionModel fromJson(const Json& map);
  [[nodiscard]] Json toJson() const;
  // hundredMillion when the larger of |in total| and |out total| reaches 1e8.
  [[nodiscard]] MoneyUnitEnum suitableUnit() const;
};

}  // namespace qorvi::quote
