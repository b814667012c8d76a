// Trade ticks and the trade volume by price. Coded fields keep the codes as
// received; the getters decode them.
#pragma once

#include "app/core/utils/model_date_time.h"
#include "app/quote/data/quote_enums.h"
#include "app/quote/models/trade_direction.h"
#include "json/json.h"
#include "utils/enum_support.h"

#include <QString>
#include <optional>

namespace qorvi::quote {

namespace pb::common {
class TradeStatistics;
}

// The kind of a tick. `auto_` is the code "0" (the trailing underscore only
// because the plain word is reserved).
QORVI_ENUM(TradeType, auto_, before, nonAuto, sameBrokerAuto, sameBrokerNonAuto, ot, at, none);

namespace TradeTypeConvert {
[[nodiscard]] TradeType fromValue(const std::optional<QString>& code);
}

struct TradeModel final : core::ModelDateTime<TradeModel> {
  std::optional<double> price;
  std::optional<qint64> volume;
  std::optional<QString> symbol;
  std::optional<QString> name;
  std::optional<QString> time;
  std::optional<qint64> tickerId;
  std::optional<QString> typeCode;        // "type"
  std::optional<QString> cancelFlagCode;  // "cancelFlag"
  std::optional<QString> directionCode;   // "direction"
  std::optional<qint64> sessionCode;      // "sessionId"

  [[nodiscard]] TradeType type() const { return TradeTypeConvert::fromValue(typeCode); }
  [[nodiscard]] TradeCancelFlag cancelFlag() const { return TradeCancelFlagConvert::fromValue(cancelFlagCode); }
  // "B" buy, "-" neutral, "S" sell, anything else none.
  [[nodiscard]] TradeDirection direction() const;
  [[nodiscard]] USTradePhaseType sessionId() const { return USTradePhaseTypeExtend::fromValue(sessionCode); }

  [[nodiscard]] static TradeModel fromJson(const Json& map);
  // The coded fields are written decoded, as their text form ("TradeType.nonAuto").
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const TradeModel& a, const TradeModel& b) {
    return a.price == b.price && a.volume == b.volume && a.symbol == b.symbol && a.name == b.name &&
           a.time == b.time && a.tickerId == b.tickerId && a.typeCode == b.typeCode &&
           a.cancelFlagCode == b.cancelFlagCode && a.directionCode == b.directionCode &&
           a.sessionCode == b.sessionCode;
  }
};

// The volume traded at one price.
struct TradeStatisticsModel final : core::ModelDateTime<TradeStatisticsModel> {
  QString symbol;
  std::optional<QString> date;
  double price = 0.0;
  double volume = 0.0;
  double buyVolume = 0.0;
  double sellVolume = 0.0;
  double neutralVolume = 0.0;
  double buyPercent = 0.0;
  double sellPercent = 0.0;
  double neutralPercent = 0.0;
  double totalPercent = 0.0;

  // The nine figures of the pushed row (0 when the row lacks one); no date.
  [[nodiscard]] static TradeStatisticsModel fromGM(QString symbol, const pb::common::TradeStatistics& row);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const TradeStatisticsModel& a, const TradeStatisticsModel& b) {
    return a.toJson() == b.toJson();
  }
};

}  // namespace qorvi::quote
