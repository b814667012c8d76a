// Chart series of a security: K-line bars, intraday points and the small
// intraday series of sparklines. Coded fields keep the codes as received; the
// getters decode them.
#pragma once

#include "app/core/utils/model_date_time.h"
#include "app/quote/data/quote_enums.h"
#include "json/json.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace qorvi::quote {

struct KlineModel final : core::ModelDateTime<KlineModel> {
  std::optional<QString> symbol;
  std::optional<QString> date;
  std::optional<double> open;
  std::optional<double> high;
  std::optional<double> low;
  std::optional<double> close;
  std::optional<double> preClose;
  std::optional<double> change;
  std::optional<double> changeRate;
  std::optional<qint64> volume;
  std::optional<double> amount;
  std::optional<double> turnoverRate;
  std::optional<qint64> typeCode;        // "type"
  std::optional<qint64> candleModeCode;  // "candleMode"

  [[nodiscard]] std::optional<KlineType> type() const { return KlineTypeConvert::fromValue(typeCode); }
  [[nodiscard]] std::optional<AdjustedMode> candleMode() const {
    return AdjustedModeConvert::fromValue(candleModeCode);
  }

  [[nodiscard]] static KlineModel fromJson(const Json& map);
  // "type" and "candleMode" written decoded, as their text form.
  [[nodiscard]] Json toJson() const;
};

struct TimeSharingModel final : core::ModelDateTime<TimeSharingModel> {
  std::optional<QString> symbol;
  std::optional<qint64> sessionId;
  std::optional<qint64> trendTypeCode;  // "trendType"
  std::optional<QString> time;
  std::optional<double> price;
  std::optional<double> change;
  std::optional<double> changeRate;
  std::optional<double> avgPrice;
  std::optional<qint64> volume;
  std::optional<double> amount;

  [[nodiscard]] std::optional<TrendType> trendType() const { return TrendTypeConvert::fromValue(trendTypeCode); }
  [[nodiscard]] USTradePhaseType phaseType() const { return USTradePhaseTypeExtend::fromValue(sessionId); }

  [[nodiscard]] static TimeSharingModel fromJson(const Json& map);
  // "trendType" written decoded, as its text form.
  [[nodiscard]] Json toJson() const;
};

// One point of a sparkline series.
struct Trend final {
  std::optional<double> change;
  std::optional<double> price;
  std::optional<QString> time;

  // The time read as a date-time; nothing when absent, empty or unreadable.
  [[nodiscard]] std::optional<QDateTime> dateTime() const;

  [[nodiscard]] static Trend fromJson(const Json& map);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const Trend&, const Trend&) = default;
};

struct MiniTimeSharingModel final {
  std::optional<double> preClose;
  std::optional<QString> symbol;
  std::optional<std::vector<Trend>> trends;  // absent unless "trends" is a list

  [[nodiscard]] static MiniTimeSharingModel fromJson(const Json& map);
  [[nodiscard]] Json toJson() const;
};

}  // namespace qorvi::quote
