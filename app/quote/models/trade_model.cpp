#include "app/quote/models/trade_model.h"

#include "app/quote/models/model_json.h"
#include "app/quote/_proto/common/common_push.pb.h"

#include <array>

namespace qorvi::quote {

namespace mj = model_json;

TradeType TradeTypeConvert::fromValue(const std::optional<QString>& code) {
  static constexpr std::array<std::pair<const char16_t*, TradeType>, 7> table{{
      {u"0", TradeType::auto_},
      {u"4", TradeType::before},
      {u"22", TradeType::nonAuto},
      {u"100", TradeType::sameBrokerAuto},
      {u"101", TradeType::sameBrokerNonAuto},
      {u"102", TradeType::ot},
      {u"103", TradeType::at},
  }};
  if (!code) return TradeType::none;
  for (const auto& [text, type] : table) {
    if (*code == QStringView(text)) return type;
  }
  return TradeType::none;
}

TradeDirection TradeModel::direction() const {
  if (!directionCode) return TradeDirection::none;
  if (*directionCode == u"B") return TradeDirection::buy;
  if (*directionCode == u"-") return TradeDirection::neutral;
  if (*directionCode == u"S") return TradeDirection::sell;
  return TradeDirection::none;
}

TradeModel TradeModel::fromJson(const Json& map) {
  TradeModel m;
  m.price = mj::real(map, "price");
  m.volume = mj::integer(map, "volume");
  m.symbol = mj::text(map, "symbol");
  m.name = mj::text(map, "name");
  m.time = mj::text(map, "time");
  m.tickerId = mj::integer(map, "tickerId");
  m.typeCode = mj::text(map, "type");
  m.cancelFlagCode = mj::text(map, "cancelFlag");
  m.directionCode = mj::text(map, "direction");
  m.sessionCode = mj::integer(map, "sessionId");
  return m;
}

Json TradeModel::toJson() const {
  return Json{{"price", mj::of(price)},
              {"volume", mj::of(volume)},
              {"symbol", mj::of(symbol)},
              {"name", mj::of(name)},
              {"time", mj::of(time)},
              {"tickerId", mj::of(tickerId)},
              {"type", mj::of(utils::enumText(type()))},
              {"cancelFlag", mj::of(utils::enumText(cancelFlag()))},
              {"direction", mj::of(utils::enumText(direction()))},
              {"sessionId", mj::of(utils::enumText(sessionId()))}};
}

TradeStatisticsModel TradeStatisticsModel::fromGM(QString symbol, const pb::common::TradeStatistics& row) {
  TradeStatisticsModel m;
  m.symbol = std::move(symbol);
  m.price = row.price();
  m.buyVolume = row.buyvolume();
  m.sellVolume = row.sellvolume();
  m.neutralVolume = row.neutralvolume();
  m.volume = row.volume();
  m.totalPercent = row.totalpercent();
  m.buyPercent = row.buypercent();
  m.sellPercent = row.sellpercent();
  m.neutralPercent = row.neutralpercent();
  return m;
}

Json TradeStatisticsModel::toJson() const {
  return Json{{"date", mj::of(date)},
              {"symbol", mj::of(symbol)},
              {"price", price},
              {"volume", volume},
              {"buyVolume", buyVolume},
              {"sellVolume", sellVolume},
              {"neutralVolume", neutralVolume},
              {"buyPercent", buyPercent},
              {"sellPercent", sellPercent},
              {"neutralPercent", neutralPercent},
              {"totalPercent", totalPercent}};
}

}  // namespace qorvi::quote
