// The chart's own enumerations. Its period type is not the quote service's
// K-line type of the same name; the component maps one to the other.
#pragma once

#include <QString>

namespace qorvi::kline {

// Chart period: `trend` is the one-day and `trend5` the five-day time sharing.
enum class KlineType {
  trend,
  trend5,
  minute,
  minute3,
  minute5,
  minute15,
  minute30,
  minute60,
  minute120,
  minute240,
  day,
  week,
  month,
  quarter,
  year,
};

// Trading session of the chart data (US securities).
enum class TradeSession { all, before, open, after, eod };

// Price adjustment.
enum class CandleMode { forward, backward, none };

// Kind of security. Only `INDEX` and `plate` change what is drawn, `etf` and
// `bStock` the price decimals; the rest draw as `stock`.
enum class SecurityType { stock, INDEX, etf, plate, bStock, warrant, bond, trust, unknown };

enum class KlineMarket { hk, us, sh, sz };

// Full or half trading day (a half day closes early).
enum class TradeDayType { full, half };

// The value's own name ("day", "minute15"): the text the caches compare.
[[nodiscard]] QString klineTypeName(KlineType type);
[[nodiscard]] bool isTrendType(KlineType type);
[[nodiscard]] bool isMinuteType(KlineType type);

}  // namespace qorvi::kline
