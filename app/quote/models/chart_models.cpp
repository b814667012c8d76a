#include "app/quote/models/chart_models.h"

#include "app/core/utils/date_time_utils.h"
#include "app/quote/models/model_json.h"

namespace qorvi::quote {

namespace mj = model_json;

namespace {

template <typename E>
Json decoded(const std::optional<E>& value) {
  return value ? mj::of(utils::enumText(*value)) : Json();
}

}  // namespace

KlineModel KlineModel::fromJson(const Json& map) {
  KlineModel m;
  m.symbol = mj::text(map, "symbol");
  m.date = mj::text(map, "date");
  m.open = mj::real(map, "open");
  m.high = mj::real(map, "high");
  m.low = mj::real(map, "low");
  m.close = mj::real(map, "close");
  m.preClose = mj::real(map, "preClose");
  m.change = mj::real(map, "change");
  m.changeRate = mj::real(map, "changeRate");
  m.volume = mj::integer(map, "volume");
  m.amount = mj::real(map, "amount");
  m.turnoverRate = mj::real(map, "turnoverRate");
  m.typeCode = mj::integer(map, "type");
  m.candleModeCode = mj::integer(map, "candleMode");
  return m;
}

Json KlineModel::toJson() const {
  return Json{{"symbol", mj::of(symbol)},         {"date", mj::of(date)},
              {"open", mj::of(open)},             {"high", mj::of(high)},
              {"low", mj::of(low)},               {"close", mj::of(close)},
              {"preClose", mj::of(preClose)},     {"change", mj::of(change)},
              {"changeRate", mj::of(changeRate)}, {"volume", mj::of(volume)},
              {"amount", mj::of(amount)},         {"turnoverRate", mj::of(turnoverRate)},
              {"type", decoded(type())},          {"candleMode", decoded(candleMode())}};
}

TimeSharingModel TimeSharingModel::fromJson(const Json& map) {
  TimeSharingModel m;
  m.symbol = mj::text(map, "symbol");
  m.sessionId = mj::integer(map, "sessionId");
  m.trendTypeCode = mj::integer(map, "trendType");
  m.time = mj::text(map, "time");
  m.price = mj::real(map, "price");
  m.change = mj::real(map, "change");
  m.changeRate = mj::real(map, "changeRate");
  m.avgPrice = mj::real(map, "avgPrice");
  m.volume = mj::integer(map, "volume");
  m.amount = mj::real(map, "amount");
  return m;
}

Json TimeSharingModel::toJson() const {
  return Json{{"symbol", mj::of(symbol)},     {"sessionId", mj::of(sessionId)},
              {"trendType", decoded(trendType())}, {"time", mj::of(time)},
              {"price", mj::of(price)},       {"change", mj::of(change)},
              {"changeRate", mj::of(changeRate)}, {"avgPrice", mj::of(avgPrice)},
              {"volume", mj::of(volume)},     {"amount", mj::of(amount)}};
}

std::optional<QDateTime> Trend::dateTime() const {
  if (!time || time->isEmpty()) return std::nullopt;
  return core::parseIso8601(*time);
}

Trend Trend::fromJson(const Json& map) { return {mj::real(map, "change"), mj::real(map, "price"), mj::text(map, "time")}; }

Json Trend::toJson() const {
  return Json{{"change", mj::of(change)}, {"price", mj::of(price)}, {"time", mj::of(time)}};
}

MiniTimeSharingModel MiniTimeSharingModel::fromJson(const Json& map) {
  MiniTimeSharingModel m;
  m.preClose = mj::real(map, "preClose");
  m.symbol = mj::text(map, "symbol");
  if (const Json* list = mj::list(map, "trends")) {
    m.trends.emplace();
    for (const Json& entry : *list) {
      if (entry.is_object()) m.trends->push_back(Trend::fromJson(entry));
    }
  }
  return m;
}

Json MiniTimeSharingModel::toJson() const {
  Json trendList;
  if (trends) {
    trendList = Json::array();
    for (const Trend& t : *trends) trendList.push_back(t.toJson());
  }
  return Json{{"preClose", mj::of(preClose)}, {"symbol", mj::of(symbol)}, {"trends", std::move(trendList)}};
}

}  // namespace qorvi::quote
