#include "app/quote/models/warrant_models.h"

#include "app/quote/models/model_json.h"

namespace qorvi::quote {

namespace mj = model_json;
using app_core::Failure;
using app_core::Success;

StrictResult<WarrantRankBean> WarrantRankBean::fromJson(const Json& map) {
  StrictReader r(map);
  WarrantRankBean m;
  m.longPositionRate = r.real("longPositionRate");
  m.name = r.text("name");
  m.ownerAmount = r.real("ownerAmount");
  m.shortPositionRate = r.real("shortPositionRate");
  m.symbol = r.text("symbol");
  m.time = r.text("time");
  m.warrantAmount = r.real("warrantAmount");
  if (r.error()) return Failure(*r.error());
  return Success(std::move(m));
}

Json WarrantRankBean::toJson() const {
  return Json{{"longPositionRate", mj::of(longPositionRate)},
              {"name", mj::of(name)},
              {"ownerAmount", mj::of(ownerAmount)},
              {"shortPositionRate", mj::of(shortPositionRate)},
              {"symbol", mj::of(symbol)},
              {"time", mj::of(time)},
              {"warrantAmount", mj::of(warrantAmount)}};
}

StrictResult<WarrantStatisticsModel> WarrantStatisticsModel::fromJson(const Json& map) {
  StrictReader r(map);
  WarrantStatisticsModel m;
  m.amountPercent = r.real("amountPercent");
  m.marketAmount = r.real("marketAmount");
  m.netTurnoverIn = r.real("netTurnoverIn");
  m.time = r.text("time");
  m.type = r.text("type");
  m.warrantAmount = r.real("warrantAmount");
  if (r.error()) return Failure(*r.error());
  return Success(std::move(m));
}

Json WarrantStatisticsModel::toJson() const {
  return Json{{"amountPercent", mj::of(amountPercent)}, {"marketAmount", mj::of(marketAmount)},
              {"netTurnoverIn", mj::of(netTurnoverIn)}, {"time", mj::of(time)},
              {"type", mj::of(type)},                   {"warrantAmount", mj::of(warrantAmount)}};
}

}  // namespace qorvi::quote
