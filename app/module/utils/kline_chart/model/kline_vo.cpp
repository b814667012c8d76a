#include "app/module/utils/kline_chart/model/kline_vo.h"

#include "clock/clock.h"
#include "decimal/decimal.h"

#include <bit>
#include <cmath>
#include <functional>

namespace qorvi::kline {

QDateTime klineTime(QDate date, QTime time) { return QDateTime(date, time, Qt::UTC); }

std::optional<QDateTime> fixedFormatKlineTime(QStringView t) {
  const qsizetype n = t.size();
  if ((n != 10 && n != 16 && n != 19) || t[4] != u'-' || t[7] != u'-') return std::nullopt;
  if (n > 10 && (t[10] != u' ' || t[13] != u':')) return std::nullopt;
  if (n == 19 && t[16] != u':') return std::nullopt;
  const auto digits = [&](qsizetype from, qsizetype count) {
    int v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
      const char16_t c = t[i].unicode();
      if (c < u'0' || c > u'9') return -1;
      v = v * 10 + int(c - u'0');
    }
    return v;
  };
  const int y = digits(0, 4), mo = digits(5, 2), d = digits(8, 2);
  const int h = n > 10 ? digits(11, 2) : 0, mi = n > 10 ? digits(14, 2) : 0, sec = n == 19 ? digits(17, 2) : 0;
  if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || sec < 0) return std::nullopt;
  const QDate date(y, mo, d);
  const QTime time(h, mi, sec);
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  return klineTime(date, time);
}

QDateTime currentKlineTime() {
  const QDateTime now = clock::defaultClock().nowUtc().toLocalTime();
  return klineTime(now.date(), now.time());
}

int PeriodValues::slotOf(int period) {
  for (std::size_t i = 0; i < kPeriods.size(); ++i) {
    if (kPeriods[i] == period) return int(i);
  }
  return -1;
}

std::optional<double> PeriodValues::get(int period) const {
  const int slot = slotOf(period);
  if (slot < 0 || !(_present & (1u << slot))) return std::nullopt;
  return _values[std::size_t(slot)];
}

double PeriodValues::valueOr(int period, double fallback) const { return get(period).value_or(fallback); }

bool PeriodValues::set(int period, double value) {
  const int slot = slotOf(period);
  if (slot < 0) return false;
  _values[std::size_t(slot)] = value;
  _present = std::uint8_t(_present | (1u << slot));
  return true;
}

void PeriodValues::remove(int period) {
  const int slot = slotOf(period);
  if (slot >= 0) _present = std::uint8_t(_present & ~(1u << slot));
}

int PeriodValues::size() const { return std::popcount(unsigned(_present)); }

bool operator==(const PeriodValues& a, const PeriodValues& b) {
  if (a._present != b._present) return false;
  for (std::size_t i = 0; i < PeriodValues::kPeriods.size(); ++i) {
    if ((a._present & (1u << i)) && a._values[i] != b._values[i]) return false;
  }
  return true;
}

std::size_t qHash(const BOLL& value, std::size_t seed) noexcept {
  const std::hash<double> h;
  return seed ^ h(value.mid) ^ h(value.upper) ^ h(value.lower);
}

std::size_t qHash(const SAR& value, std::size_t seed) noexcept {
  return seed ^ std::hash<double>{}(value.sar) ^ std::hash<bool>{}(value.isGain) ^
         (std::hash<bool>{}(value.isInvert) << 1);
}

KlineVO::KlineVO(QDateTime time, double high, double low, double open, double close, double preClose, double volume,
                 double amount)
    : time(std::move(time)),
      high(high),
      low(low),
      open(open),
      close(close),
      preClose(preClose),
      volume(volume),
      amount(amount) {}

KlineVO KlineVO::fromTrend(QDateTime time, double price, double change, double changeRate, double avgPrice,
                           double volume, double amount, double preClose) {
  KlineVO vo;
  vo.time = std::move(time);
  vo.price = price;
  vo.change = change;
  vo.changeRate = changeRate;
  vo.avgPrice = avgPrice;
  vo.volume = volume;
  vo.amount = amount;
  vo.preClose = preClose;
  vo.isTrendPoint = true;
  return vo;
}

KlineVO KlineVO::fromTime(QDateTime time) {
  KlineVO vo;
  vo.time = std::move(time);
  return vo;
}

KlineVO KlineVO::fillXAxis(QDateTime time) {
  KlineVO vo = fromTime(std::move(time));
  vo.isPlaceholder = true;
  return vo;
}

KlineVO KlineVO::fromTrendPrice(double price, double preClose) {
  KlineVO vo = fromTime(currentKlineTime());
  vo.price = price;
  vo.preClose = preClose;
  vo.isTrendPoint = true;
  return vo;
}

namespace {

// The price a candle's change is measured from: its previous close, or its
// open where the previous close is unknown. A previous close of 0 is a
// missing one (no traded security closes at 0); measuring from it would
// show the whole price as the change.
double changeBase(const KlineVO& vo) { return std::isnan(vo.preClose) || vo.preClose == 0 ? vo.open : vo.preClose; }

}  // namespace

double KlineVO::getChange() const {
  if (isTrendPoint) return change;
  return close - changeBase(*this);
}

double KlineVO::getChangePercent() const {
  if (isTrendPoint) return changeRate;
  const double base = changeBase(*this);
  if (base == 0) return changeRate;
  return getChange() / base * 100;
}

double KlineVO::getDiffOfHighAndLow() const { return std::abs(high - low); }

void KlineVO::copyIndicators(const KlineVO& other) {
  ma = other.ma;
  ema = other.ema;
  volumeMa = other.volumeMa;
  boll = other.boll;
  sar = other.sar;
  macd = other.macd;
  kdj = other.kdj;
  rsi = other.rsi;
  dmi = other.dmi;
  wr = other.wr;
  obv = other.obv;
}

QString KlineVO::toString() const {
  const auto num = [](double v) { return QString::fromStdString(shortestRealText(v)); };
  return QStringLiteral("[KLineVO: time:") + time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
         QStringLiteral(" open: ") + num(open) + QStringLiteral(", high: ") + num(high) + QStringLiteral(", low: ") +
         num(low) + QStringLiteral(", close: ") + num(close) + QStringLiteral(", price: ") + num(price) +
         QStringLiteral(", preClose: ") + num(preClose) + QStringLiteral("]");
}

}  // namespace qorvi::kline
