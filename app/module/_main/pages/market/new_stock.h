// A row of the new-listing ranking of the Hong Kong tab. fromJson throws on
// a missing "symbol", "time" or "listingDate" or a field of the wrong kind.
#pragma once

#include "json/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

class QWidget;

namespace qorvi::module::main2::market {

struct NewStock final {
  QString symbol;
  std::optional<QString> name;
  std::optional<double> price;
  QDateTime time;
  QDateTime listingDate;
  std::optional<double> firstDayChangeRate;
  std::optional<double> totalChangeRate;
  std::optional<double> issuePrice;
  std::optional<double> changeRate;
  std::optional<double> volume;
  std::optional<double> amount;
  std::optional<double> continuousRiseDays;
  std::optional<double> yearChangeRate;
  std::optional<double> oneLotSuccRate;
  std::optional<double> applyLotsFor1Lot;
  std::optional<double> subMultiple;
  std::optional<double> htOneLotProfitFD;

  [[nodiscard]] static NewStock fromJson(const Json& json);
  // The keys in the order above; "time" ISO-8601, "listingDate" "yyyy-MM-dd".
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const NewStock&, const NewStock&) = default;
};

namespace NewStockExt {
[[nodiscard]] std::optional<QString> getDisplayName(const NewStock& row, QWidget* context);
}

}  // namespace qorvi::module::main2::market
