#include "app/quote/models/capital_models.h"

#include "app/providers/l10n/l10n.h"
#include "app/quote/models/model_json.h"

#include <algorithm>
#include <cmath>

namespace qorvi::quote {

namespace mj = model_json;

QString MoneyUnit::str(MoneyUnitEnum unit, const l10n::L10n& texts) {
  return unit == MoneyUnitEnum::hundredMillion ? texts.amountFormat_unit_money_hundred_million()
                                               : texts.amountFormat_unit_money_ten_thousand();
}

CapitalFlowModel CapitalFlowModel::fromJson(const Json& map) {
  CapitalFlowModel m;
  m.symbol = mj::text(map, "symbol");
  m.capitalBigFunds = mj::real(map, "capitalBigFunds");
  m.capitalLargeFunds = mj::real(map, "capitalLargeFunds");
  m.capitalMidFunds = mj::real(map, "capitalMidFunds");
  m.capitalSmallFunds = mj::real(map, "capitalSmallFunds");
  m.date = mj::text(map, "date");
  m.totalFunds = mj::real(map, "totalFunds");
  m.close = mj::real(map, "close");
  m.changeRate = mj::real(map, "changeRate");
  return m;
}

Json CapitalFlowModel::toJson() const {
  return Json{{"symbol", mj::of(symbol)},
              {"capitalBigFunds", mj::of(capitalBigFunds)},
              {"capitalLargeFunds", mj::of(capitalLargeFunds)},
              {"capitalMidFunds", mj::of(capitalMidFunds)},
              {"capitalSmallFunds", mj::of(capitalSmallFunds)},
              {"date", mj::of(date)},
              {"totalFunds", mj::of(totalFunds)},
              {"close", mj::of(close)},
              {"changeRate", mj::of(changeRate)}};
}

CapitalDistributionModel CapitalDistributionModel::fromJson(const Json& map) {
  CapitalDistributionModel m(mj::text(map, "symbol"));
  m.capitalInBig = mj::real(map, "capitalInBig");
  m.capitalInLarge = mj::real(map, "capitalInLarge");
  m.capitalInMid = mj::real(map, "capitalInMid");
  m.capitalInSmall = mj::real(map, "capitalInSmall");
  m.capitalInTotal = mj::real(map, "capitalInTotal");
  m.capitalOutBig = mj::real(map, "capitalOutBig");
  m.capitalOutLarge = mj::real(map, "capitalOutLarge");
  m.capitalOutMid = mj::real(map, "capitalOutMid");
  m.capitalOutSmall = mj::real(map, "capitalOutSmall");
  m.capitalOutTotal = mj::real(map, "capitalOutTotal");
  m.time = mj::text(map, "time");
  return m;
}

Json CapitalDistributionModel::toJson() const {
  return Json{{"capitalInBig", mj::of(capitalInBig)},       {"capitalInLarge", mj::of(capitalInLarge)},
              {"capitalInMid", mj::of(capitalInMid)},       {"capitalInSmall", mj::of(capitalInSmall)},
              {"capitalInTotal", mj::of(capitalInTotal)},   {"capitalOutBig", mj::of(capitalOutBig)},
              {"capitalOutLarge", mj::of(capitalOutLarge)}, {"capitalOutMid", mj::of(capitalOutMid)},
              {"capitalOutSmall", mj::of(capitalOutSmall)}, {"capitalOutTotal", mj::of(capitalOutTotal)},
              {"time", mj::of(time)},                       {"symbol", mj::of(symbol)}};
}

MoneyUnitEnum CapitalDistributionModel::suitableUnit() const {
  const double largest = std::max(std::abs(capitalInTotal.value_or(0.0)), std::abs(capitalOutTotal.value_or(0.0)));
  return largest >= 1e8 ? MoneyUnitEnum::hundredMillion : MoneyUnitEnum::tenThousand;
}

}  // namespace qorvi::quote
