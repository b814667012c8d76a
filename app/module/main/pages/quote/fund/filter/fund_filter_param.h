// The filter the fund screener sends with "/fundInfo/basic": a board (a
// preset list of funds) and one list of option keys per filter group; an
// empty list does not restrict.
#pragma once

#include "json/json.h"

#include <QStringList>
#include <optional>

namespace qorvi::module::main {

struct FundFilterParam {
  std::optional<int> boardCode;
  QStringList baseTypes;  // "1" money market, "2" equity, "3" bond, "4" mixed
  QStringList fundRatingIndexs;
  QStringList ccyTypes;
  QStringList distributionStatuses;
  QStringList fundDurations;
  QStringList fundCompanies;  // names as listed under "zh_hk"

  [[nodiscard]] static FundFilterParam defaultFundFilterParam() { return {}; }
  [[nodiscard]] FundFilterParam copyWith(std::optional<int> board) const {
    FundFilterParam p = *this;
    p.boardCode = board;
    return p;
  }
  // Money-market funds alone: the table adds the seven-day yield column.
  [[nodiscard]] bool isCurrencyFund() const { return baseTypes.size() == 1 && baseTypes.front() == u"1"; }
  // Fund types go out as integers (null for a code that is not one).
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const FundFilterParam&, const FundFilterParam&) = default;
};

}  // namespace qorvi::module::main
