// One drawn slot of a chart: a candle, a time-sharing point, or a placeholder
// that only extends the time axis; with the indicator values computed for it
// and the user's own trade on it.
//
// A bar is immutable once made and shared by pointer: the chart lays a pushed
// bar on the loaded list without copying the list, and the painter writes
// nothing into a bar. Bar times are the market's wall times as the server
// writes them, carried as naive times (UTC as the carrier, see klineTime) so
// that minute arithmetic, day keys and equality never move with the machine's
// zone or summer time.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::kline {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A wall time of the market as a naive date-time.
[[nodiscard]] QDateTime klineTime(QDate date, QTime time);
// "yyyy-MM-dd", "yyyy-MM-dd HH:mm" or "yyyy-MM-dd HH:mm:ss" read by position
// as a bar time (every bar of an answer and every push goes through here);
// nothing for any other text.
[[nodiscard]] std::optional<QDateTime> fixedFormatKlineTime(QStringView text);
// The machine's current wall time as a naive date-time.
[[nodiscard]] QDateTime currentKlineTime();

// Moving-average values by period. Only the periods 5, 10, 20, 30, 60 and 120
// exist, each in a fixed slot; an empty slot is not in the map.
class PeriodValues {
public:
  static constexpr std::array<int, 6> kPeriods{5, 10, 20, 30, 60, 120};

  // Nothing for an empty slot or a period that has none.
  [[nodiscard]] std::optional<double> get(int period) const;
  // The value, or `fallback` when the period has none.
  [[nodiscard]] double valueOr(int period, double fallback) const;
  [[nodiscard]] bool contains(int period) const { return get(period).has_value(); }
  // False for a period that has no slot.
  bool set(int period, double value);
  void remove(int period);
  [[nodiscard]] bool empty() const { return _present == 0; }
  [[nodiscard]] int size() const;

  friend bool operator==(const PeriodValues& a, const PeriodValues& b);

private:
  [[nodiscard]] static int slotOf(int period);

  std::array<double, kPeriods.size()> _values{};
  std::uint8_t _present = 0;
};

// The indicator records of a bar. Their numbers are NaN where the computation
// has no value.
struct BOLL {
  double mid = kNaN;
  double upper = kNaN;
  double lower = kNaN;
  friend bool operator==(const BOLL&, const BOLL&) = default;
};

struct SAR {
  double sar = kNaN;
  bool isGain = false;
  bool isInvert = false;
  friend bool operator==(const SAR&, const SAR&) = default;
};

struct MACD {
  double diff = kNaN;
  double dea = kNaN;
  double macd = kNaN;
  // Written as 0 with every result; no pane reads them.
  double ema12 = 0;
  double ema26 = 0;
  double preDiff = 0;
  double preDea = 0;
};

struct KDJ {
  double k = kNaN;
  double d = kNaN;
  double j = kNaN;
};

// Over 6, 12 and 24 bars.
struct RSI {
  double rsi1 = kNaN;
  double rsi2 = kNaN;
  double rsi3 = kNaN;
};

struct DMI {
  double pdi = kNaN;
  double mdi = kNaN;
  double adx = kNaN;
  double adxr = kNaN;
};

// Williams %R, from -100 to 0.
struct WR {
  double r = kNaN;
};

struct OBV {
  double obv = kNaN;
};

[[nodiscard]] std::size_t qHash(const BOLL& value, std::size_t seed = 0) noexcept;
[[nodiscard]] std::size_t qHash(const SAR& value, std::size_t seed = 0) noexcept;

// One of the user's own trades on a bar.
struct BSTPointVO {
  QString accountNo;
  QString ccy;
  // "S" a sale, "T" a buy and a sale on the bar, anything else a buy.
  QString orderSide;
  QDateTime orderTime;
  QString stockCode;

  [[nodiscard]] bool isSalePoint() const { return orderSide == QLatin1String("S"); }
  [[nodiscard]] bool isBySalePoint() const { return orderSide == QLatin1String("T"); }
};

struct KlineVO {
  QDateTime time;
  double high = kNaN;
  double low = kNaN;
  double open = kNaN;
  double close = kNaN;
  // A candle's previous close; for a time-sharing point the price before it.
  double preClose = kNaN;
  // Time-sharing price; for a live candle the latest price.
  double price = kNaN;
  double change = kNaN;
  double changeRate = kNaN;
  double turnoverRate = kNaN;
  double avgPrice = kNaN;
  double volume = kNaN;
  double amount = kNaN;
  bool isTrendPoint = false;
  // Carries only a time; every search for the last real bar skips it.
  bool isPlaceholder = false;

  PeriodValues ma;
  PeriodValues ema;
  PeriodValues volumeMa;
  std::optional<BOLL> boll;
  std::optional<SAR> sar;
  std::optional<MACD> macd;
  std::optional<KDJ> kdj;
  std::optional<RSI> rsi;
  std::optional<DMI> dmi;
  std::optional<WR> wr;
  std::optional<OBV> obv;
  std::optional<BSTPointVO> bstPoint;
  // Names the computation that wrote the indicator values (0: none), so that
  // the state it kept for this bar is found again; a copy keeps it, taking
  // the values over (`copyIndicators`) does not.
  std::uint64_t indicatorStamp = 0;

  KlineVO() = default;
  // A candle.
  KlineVO(QDateTime time, double high, double low, double open, double close, double preClose, double volume,
          double amount);

  [[nodiscard]] static KlineVO fromTrend(QDateTime time, double price, double change, double changeRate,
                                         double avgPrice, double volume, double amount, double preClose);
  // Only a time.
  [[nodiscard]] static KlineVO fromTime(QDateTime time);
  // An empty slot of the time axis.
  [[nodiscard]] static KlineVO fillXAxis(QDateTime time);
  // The latest price as a time-sharing point stamped now.
  [[nodiscard]] static KlineVO fromTrendPrice(double price, double preClose);

  // `price` for a time-sharing point, else `close`.
  [[nodiscard]] double priceOrClose() const { return isTrendPoint ? price : close; }
  // Against the previous close, or the open where that is unknown or 0.
  [[nodiscard]] double getChange() const;
  [[nodiscard]] double getChangePercent() const;
  // False when open or close is NaN.
  [[nodiscard]] bool isGain() const { return open < close; }
  [[nodiscard]] bool isLoss() const { return open > close; }
  [[nodiscard]] bool isEqual() const { return open == close; }
  [[nodiscard]] double getMaxOfOpenAndClose() const { return isGain() ? close : open; }
  [[nodiscard]] double getDiffOfHighAndLow() const;

  // Takes over the average maps and the indicator records (not the trade).
  void copyIndicators(const KlineVO& other);

  // "[KLineVO: time:… open: …, high: …]" for logs.
  [[nodiscard]] QString toString() const;
};

using KlineVOPtr = std::shared_ptr<const KlineVO>;
using KlineList = std::vector<KlineVOPtr>;

}  // namespace qorvi::kline
