// The intraday model of the universe: minute prices and volumes drawn from
// each day's bar, the same for any seed on any machine.
#include "simulator/universe.h"

#include "clock/clock.h"

#include <algorithm>
#include <cmath>

namespace qorvi::sim {

namespace {

// Salts of the intraday draws, apart from those of the daily bar.
constexpr quint64 kHighAt = 101;
constexpr quint64 kLowAt = 102;
constexpr quint64 kNoise = 1000;

}  // namespace

QList<Universe::Session> Universe::sessions(Exchange exchange, bool halfDay) {
  const auto t = [](int h, int m) { return QTime(h, m); };
  switch (exchange) {
    case Exchange::hk:
      if (halfDay) return {{t(9, 30), t(12, 0), 1}};
      return {{t(9, 30), t(12, 0), 1}, {t(13, 0), t(16, 0), 1}};
    case Exchange::sh:
    case Exchange::sz: return {{t(9, 30), t(11, 30), 1}, {t(13, 0), t(15, 0), 1}};
    case Exchange::us:
      if (halfDay) return {{t(4, 0), t(9, 30), 0}, {t(9, 30), t(13, 0), 1}, {t(13, 0), t(17, 0), 2}};
      return {{t(4, 0), t(9, 30), 0}, {t(9, 30), t(16, 0), 1}, {t(16, 0), t(20, 0), 2}};
  }
  return {};
}

const char* Universe::zoneOf(Exchange exchange) {
  switch (exchange) {
    case Exchange::hk: return clock::kHongKong;
    case Exchange::sh:
    case Exchange::sz: return clock::kShanghai;
    case Exchange::us: return clock::kNewYork;
  }
  return clock::kHongKong;
}

bool Universe::isHalfDay(Exchange exchange, QDate date) const { return _halfDay && _halfDay(exchange, date); }

int Universe::marketStatus(Exchange exchange, const QDateTime& nowUtc) const {
  enum Code { noOpen = 0, preMarketBidding = 1, waitingOpen = 2, trading = 3, lunchBreak = 4, afterHourBidding = 5,
              closed = 6, afterHourTrade = 8, preMarketTrade = 9 };
  const QDateTime local = nowUtc.toTimeZone(clock::timeZone(zoneOf(exchange)));
  const QDate day = local.date();
  const QTime t = local.time();
  if (!isTradingDay(day)) return closed;
  const QList<Session> parts = sessions(exchange, isHalfDay(exchange, day));
  if (parts.isEmpty()) return closed;
  if (exchange == Exchange::us) {
    for (const Session& p : parts) {
      if (t >= p.open && t < p.close) return p.kind == 0 ? preMarketTrade : p.kind == 2 ? afterHourTrade : trading;
    }
    return closed;
  }
  const bool hk = exchange == Exchange::hk;
  const QTime auctionStart = hk ? QTime(9, 0) : QTime(9, 15);
  const QTime auctionEnd = hk ? QTime(9, 20) : QTime(9, 25);
  const QTime lastClose = parts.back().close;
  // Hong Kong's closing auction follows the last session; the mainland's
  // takes its last three minutes.
  const QTime closingFrom = hk ? lastClose : lastClose.addSecs(-3 * 60);
  const QTime closingTo = hk ? lastClose.addSecs(10 * 60) : lastClose;
  if (t < auctionStart) return noOpen;
  if (t < auctionEnd) return preMarketBidding;
  if (t < parts.front().open) return waitingOpen;
  if (t >= closingFrom && t < closingTo) return afterHourBidding;
  if (t >= closingTo) return closed;
  for (const Session& p : parts) {
    if (t >= p.open && t < p.close) return trading;
  }
  return lunchBreak;
}

QList<IntradayMinute> Universe::intraday(QStringView symbol, QDate date) const {
  QList<IntradayMinute> out;
  const Security* s = lookup(symbol);
  const auto day = bar(symbol, date);
  if (!s || !day) return out;
  QDate prev = date.addDays(-1);
  while (!isTradingDay(prev)) prev = prev.addDays(-1);
  const qint64 preClose = closeOn(*s, prev);

  const QList<Session> parts = sessions(s->exchange, isHalfDay(s->exchange, date));
  int regular = 0;
  int total = 0;
  for (const Session& p : parts) {
    const int n = int(p.open.secsTo(p.close) / 60);
    total += n;
    if (p.kind == 1) regular += n;
  }
  // Regular minutes run open -> extreme -> extreme -> close; the order of the
  // high and the low, and where they fall, come from the seed.
  const int last = regular - 1;
  const int highAt = regular > 2 ? int(draw(*s, date, kHighAt, 1, last - 1)) : 0;
  int lowAt = regular > 2 ? int(draw(*s, date, kLowAt, 1, last - 1)) : last;
  if (lowAt == highAt && regular > 3) lowAt = highAt + 1 <= last - 1 ? highAt + 1 : highAt - 1;
  struct Anchor {
    int at;
    qint64 price;
  };
  std::vector<Anchor> anchors{{0, day->open}, {highAt, day->high}, {lowAt, day->low}, {last, day->close}};
  std::stable_sort(anchors.begin(), anchors.end(), [](const Anchor& a, const Anchor& b) { return a.at < b.at; });
  const qint64 amplitude = std::max<qint64>((day->high - day->low) / 12, tickOf(*s, day->close));
  const auto regularPrice = [&](int i) {
    for (const Anchor& a : anchors) {
      if (a.at == i) return a.price;
    }
    std::size_t k = 0;
    while (k + 1 < anchors.size() && anchors[k + 1].at < i) ++k;
    const Anchor& a = anchors[k];
    const Anchor& b = anchors[std::min(k + 1, anchors.size() - 1)];
    const double f = b.at == a.at ? 0.0 : double(i - a.at) / double(b.at - a.at);
    const double base = double(a.price) + (double(b.price) - double(a.price)) * f;
    const double noise = double(draw(*s, date, kNoise + quint64(i), -amplitude, amplitude));
    return std::clamp(onTick(*s, base + noise), day->low, day->high);
  };
  // Outside the regular session: from the previous close towards the open
  // before it, around the close after it.
  const auto extendedPrice = [&](int kind, int i, int n) {
    const double f = n > 1 ? double(i) / double(n - 1) : 1.0;
    const double base = kind == 0 ? double(preClose) + (double(day->open) - double(preClose)) * f : double(day->close);
    const double noise = double(draw(*s, date, kNoise + 5000 + quint64(kind * 1000 + i), -amplitude / 3, amplitude / 3));
    return onTick(*s, base + noise);
  };

  // U-shaped weights: busy at each end of the regular session, quiet at noon;
  // a trickle outside it.
  std::vector<double> weights;
  weights.reserve(std::size_t(total));
  int r = 0;
  for (const Session& p : parts) {
    const int n = int(p.open.secsTo(p.close) / 60);
    for (int i = 0; i < n; ++i) {
      if (p.kind == 1) {
        const double mid = std::max(1.0, last / 2.0);
        const double x = (r++ - mid) / mid;
        weights.push_back(1.0 + 3.0 * x * x);
      } else {
        weights.push_back(0.05);
      }
    }
  }
  double weightSum = 0;
  for (double w : weights) weightSum += w;

  out.reserve(total);
  qint64 given = 0;
  qint64 cumVolume = 0;
  double cumAmount = 0;
  int index = 0;
  r = 0;
  for (const Session& p : parts) {
    const int n = int(p.open.secsTo(p.close) / 60);
    for (int i = 0; i < n; ++i, ++index) {
      IntradayMinute m;
      m.end = QDateTime(date, p.open.addSecs(60 * (i + 1)));
      m.session = p.kind;
      m.price = p.kind == 1 ? regularPrice(r++) : extendedPrice(p.kind, i, n);
      m.volume = index + 1 == total ? day->volume - given
                                    : qint64(double(day->volume) * weights[std::size_t(index)] / weightSum);
      given += m.volume;
      cumVolume += m.volume;
      cumAmount += double(m.volume) * double(m.price) / 1000.0;
      m.amount = cumAmount;
      m.avgPrice = cumVolume > 0 ? std::llround(cumAmount * 1000.0 / double(cumVolume)) : m.price;
      out.push_back(m);
    }
  }
  return out;
}

QList<IntradayBar> Universe::intradayBars(QStringView symbol, QDate date, int minutes, std::optional<QDateTime> until,
                                          QList<int> kinds) const {
  QList<IntradayBar> out;
  const Security* s = lookup(symbol);
  if (!s || minutes <= 0) return out;
  const QList<Session> parts = sessions(s->exchange, isHalfDay(s->exchange, date));
  const QList<IntradayMinute> all = intraday(symbol, date);
  if (all.isEmpty()) return out;
  qsizetype at = 0;
  double amountBefore = 0;
  for (const Session& p : parts) {
    const int n = int(p.open.secsTo(p.close) / 60);
    for (int first = 0; first < n; first += minutes) {
      IntradayBar b;
      b.session = p.kind;
      b.end = QDateTime(date, p.open.addSecs(60 * std::min(first + minutes, n)));
      bool any = false;
      for (int i = first; i < std::min(first + minutes, n); ++i) {
        const IntradayMinute& m = all[at + i];
        // The running minute counts: its price is the latest.
        if (until && m.end.addSecs(-60) >= *until) break;
        if (!any) {
          b.open = b.high = b.low = m.price;
          any = true;
        }
        b.high = std::max(b.high, m.price);
        b.low = std::min(b.low, m.price);
        b.close = m.price;
        b.volume += m.volume;
        b.amount = m.amount - amountBefore;
      }
      if (any) {
        amountBefore += b.amount;
        if (kinds.contains(p.kind)) out.push_back(b);
      }
    }
    at += n;
  }
  return out;
}

}  // namespace qorvi::sim
