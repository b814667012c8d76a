// One chart data request, which is also the chart's current selection: period,
// session, adjustment, symbol and the reference date, with the codes the quote
// servers expect and the request body they take.
#pragma once

#include "app/module/utils/kline_chart/model/kline_enums.h"
#include "json/json.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace qorvi::kline {

// Only `rt` and `all` are in use; kept as types so the request reads as sent.
enum class TimeMode { rt };
enum class SearchMode { all };

// The market a symbol names by the text after its last point; nothing for
// other texts.
[[nodiscard]] std::optional<KlineMarket> klineMarketOf(const QString& symbol);

struct KlineReq {
  // A switch between time sharing and candles is reloading: the chart shows a
  // progress indicator in place of the drawing.
  bool isLoading = false;
  KlineType type = KlineType::day;
  // Session filter of US time sharing.
  TradeSession tradeSession = TradeSession::open;
  // Reference time, a naive wall time of the market (see klineTime).
  QDateTime dateTime;
  CandleMode candleMode = CandleMode::none;
  // Code and market joined by a point, any case: "00700.hk".
  QString symbol;
  SecurityType securityType = SecurityType::stock;
  TimeMode timeMode = TimeMode::rt;
  int pageNum = 1;
  int pageSize = 150;
  SearchMode searchMode = SearchMode::all;

  [[nodiscard]] bool isTrend() const { return type == KlineType::trend; }
  [[nodiscard]] bool isTrendFive() const { return type == KlineType::trend5; }
  [[nodiscard]] bool isTrendOrTrendFive() const { return isTrend() || isTrendFive(); }
  [[nodiscard]] bool isMinute() const { return isMinuteType(type); }
  [[nodiscard]] bool isTrendOrTrendFiveOrMinute() const { return isTrendOrTrendFive() || isMinute(); }
  [[nodiscard]] bool isDayKLine() const { return type == KlineType::day; }
  [[nodiscard]] bool isIndex() const { return securityType == SecurityType::INDEX; }
  [[nodiscard]] bool isUs() const;
  [[nodiscard]] bool isHk() const;
  [[nodiscard]] bool isSh() const;
  [[nodiscard]] bool isSz() const;

  // Days of a time-sharing request, else the candle period code.
  [[nodiscard]] QString typeValue() const;
  // forward 1, backward 2, none 0.
  [[nodiscard]] int candleModeValue() const;
  // The quote service's US session codes: all 2, before -1, open 1, after -2, eod 3.
  [[nodiscard]] int tradeSessionValue() const;
  [[nodiscard]] int searchModeValue() const { return 0; }
  // "yyyy-MM-dd HH:mm:ss" for time sharing and minute periods, else "yyyy-MM-dd".
  [[nodiscard]] QString dateTimeValue() const;

  // The request body: "searchMode", "symbol", "trendType" (and "sessionId" for
  // US) for time sharing; "candleMode", "date", "pageNum", "pageSize",
  // "symbol", "type" for candles, in that order.
  [[nodiscard]] Json toJson() const;

  // A fresh request for the same selection: not loading, page 1.
  [[nodiscard]] static KlineReq clone(const KlineReq& source);

  friend bool operator==(const KlineReq&, const KlineReq&) = default;
};

// The text code of a period: "1"/"5" days for time sharing, else the candle
// period code ("0" day … "12" 240 minutes).
[[nodiscard]] QString klineTypeValue(KlineType type);
// Minutes per bar of a minute period; 0 for others.
[[nodiscard]] int minutesOf(KlineType type);

// IANA id of the market's zone.
[[nodiscard]] QByteArray marketZone(KlineMarket market);
// The market's wall time now on the process clock (Asia/Hong_Kong,
// Asia/Shanghai, America/New_York), as a naive time: whatever the machine's
// zone, "now" and "today" are the market's.
[[nodiscard]] QDateTime marketNow(KlineMarket market);
// Whether two requests ask for the same bars (security, period, adjustment,
// session): an answer to one is stale for the other.
[[nodiscard]] bool sameSelection(const KlineReq& a, const KlineReq& b);
// The reference date of a load: the market's now + 1 day.
[[nodiscard]] QDateTime loadDateTime(KlineMarket market);

}  // namespace qorvi::kline
