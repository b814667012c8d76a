#include "app/quote/models/broker_models.h"

#include "app/quote/models/model_json.h"

#include <functional>

namespace qorvi::quote {

namespace mj = model_json;

namespace {

// The entries of a list member that are objects, each read by T::fromJson.
template <typename T>
std::vector<T> objects(const Json& map, std::string_view key) {
  std::vector<T> out;
  if (const Json* list = mj::list(map, key)) {
    for (const Json& entry : *list) {
      if (entry.is_object()) out.push_back(T::fromJson(entry));
    }
  }
  return out;
}

template <typename T>
Json listJson(const std::vector<T>& list) {
  Json out = Json::array();
  for (const T& e : list) out.push_back(e.toJson());
  return out;
}

std::optional<BrokerModel> side(const Json& map, std::string_view key) {
  if (const Json* e = core::JsonSafeConvert(map).getMapOrNull(key)) return BrokerModel::fromJson(*e);
  return std::nullopt;
}

}  // namespace

BrokerDetail BrokerDetail::fromJson(const Json& map) { return {mj::text(map, "symbol"), mj::text(map, "name")}; }

Json BrokerDetail::toJson() const { return Json{{"symbol", mj::of(symbol)}, {"name", mj::of(name)}}; }

std::size_t BrokerDetail::hashCode() const {
  return std::hash<std::optional<QString>>()(symbol) ^ std::hash<std::optional<QString>>()(name);
}

BrokerModel BrokerModel::fromJson(const Json& map) {
  BrokerModel m;
  m.time = mj::text(map, "time");
  m.detail = objects<BrokerDetail>(map, "detail");
  return m;
}

Json BrokerModel::toJson() const { return Json{{"time", mj::of(time)}, {"detail", listJson(detail)}}; }

BrokerListModel BrokerListModel::fromJson(const Json& map) {
  return {mj::text(map, "symbol"), side(map, "buy"), side(map, "sell")};
}

BSItem BSItem::fromJson(const Json& map) {
  BSItem m;
  m.brokerId = mj::text(map, "brokerId");
  m.brokerName = mj::text(map, "brokerName");
  m.time = mj::text(map, "time");
  m.volume = mj::integer(map, "volume");
  m.volumeRatio = mj::real(map, "volumeRatio");
  m.netVolume = mj::integer(map, "netVolume");
  m.amount = mj::real(map, "amount");
  m.amountRatio = mj::real(map, "amountRatio");
  m.avgPrice = mj::real(map, "avgPrice");
  return m;
}

Json BSItem::toJson() const {
  return Json{{"brokerId", mj::of(brokerId)},       {"brokerName", mj::of(brokerName)},
              {"time", mj::of(time)},               {"volume", mj::of(volume)},
              {"volumeRatio", mj::of(volumeRatio)}, {"netVolume", mj::of(netVolume)},
              {"amount", mj::of(amount)},           {"amountRatio", mj::of(amountRatio)},
              {"avgPrice", mj::of(avgPrice)}};
}

BrokerStatistics BrokerStatistics::fromJson(const Json& map) {
  BrokerStatistics m;
  m.buy = objects<BSItem>(map, "buy");
  m.sell = objects<BSItem>(map, "sell");
  m.symbol = mj::text(map, "symbol").value_or(QString());
  m.updateTime = mj::text(map, "updateTime");
  return m;
}

Json BrokerStatistics::toJson() const {
  return Json{{"buy", listJson(buy)},
              {"sell", listJson(sell)},
              {"symbol", mj::of(symbol)},
              {"updateTime", mj::of(updateTime)}};
}

}  // namespace qorvi::quote
