#include "simulator/capital_flow_book.h"

#include "clock/clock.h"
#include "simulator/universe.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace qorvi::sim::capital_flow {

namespace {

// Shares of the day's turnover per order size, extra large to small.
constexpr double kShare[4] = {0.15, 0.25, 0.3, 0.3};
// The largest net of one size in one minute, as a share of its gross.
constexpr double kMaxNet = 0.4;
// The terminal's money unit turns from 万 to 亿 here.
constexpr double kHundredMillion = 1e8;

quint64 mix(quint64 x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A number in [-1, 1] fixed by the seed, the security, the day, the minute and the size.
double unit(quint64 seed, const QString& symbol, QDate date, int minute, int size) {
  quint64 h = mix(seed ^ qHash(symbol.toLower()));
  h = mix(h ^ static_cast<quint64>(date.toJulianDay()));
  h = mix(h ^ (static_cast<quint64>(minute) << 8) ^ static_cast<quint64>(size));
  return static_cast<double>(h % 2'000'001) / 1'000'000.0 - 1.0;
}

const QString kStamp = QStringLiteral("yyyy-MM-dd HH:mm:ss");

}  // namespace

QList<Minute> minutes(const Universe& universe, const QString& symbol, const QDateTime& nowUtc) {
  QList<Minute> out;
  const Security* s = universe.lookup(symbol);
  if (!s) return out;
  const QDateTime now = nowUtc.toTimeZone(clock::timeZone(Universe::zoneOf(s->exchange)));
  const QDateTime local(now.date(), now.time());  // the market's clock, as the minutes are labelled
  const auto firstRegular = [](const QList<IntradayMinute>& all) {
    for (qsizetype i = 0; i < all.size(); ++i) {
      if (all[i].session == 1) return i;
    }
    return qsizetype(-1);
  };
  QDate day = now.date();
  QList<IntradayMinute> all = universe.intraday(s->symbol, day);
  qsizetype r0 = firstRegular(all);
  // Before the open, or without trading: the latest full day.
  const bool open = r0 >= 0 && local >= all[r0].end.addSecs(-60);
  if (!open) {
    do day = day.addDays(-1);
    while (!Universe::isTradingDay(day));
    all = universe.intraday(s->symbol, day);
    r0 = firstRegular(all);
  }
  if (r0 < 0) return out;
  QDate prev = day.addDays(-1);
  while (!Universe::isTradingDay(prev)) prev = prev.addDays(-1);
  const auto prevBar = universe.bar(s->symbol, prev);
  const double preClose = prevBar ? static_cast<double>(prevBar->close) / 1000.0 : 0;
  // The day leans one way or the other.
  const double lean = 0.3 * unit(universe.seed(), s->symbol, day, -1, 9);

  double cumulative[4] = {0, 0, 0, 0};
  double amount = 0;
  const auto emit = [&](const QDateTime& at, qint64 price) {
    Minute m;
    m.at = at;
    m.large = cumulative[0];
    m.big = cumulative[1];
    m.mid = cumulative[2];
    m.small = cumulative[3];
    m.total = m.large + m.big + m.mid + m.small;
    m.close = static_cast<double>(price) / 1000.0;
    m.changeRate = preClose > 0 ? (m.close - preClose) / preClose * 100 : 0;
    for (int k = 0; k < 4; ++k) {
      const double gross = kShare[k] * amount;
      m.in[k] = (gross + cumulative[k]) / 2;
      m.out[k] = (gross - cumulative[k]) / 2;
    }
    out.append(m);
  };
  const auto add = [&](double turnover, int index) {
    amount += turnover;
    for (int k = 0; k < 4; ++k) {
      const double f = std::clamp(lean + 0.7 * unit(universe.seed(), s->symbol, day, index, k), -1.0, 1.0);
      cumulative[k] += kShare[k] * turnover * kMaxNet * f;
    }
  };
  double previous = r0 > 0 ? all[r0 - 1].amount : 0;
  // Point 0: the opening auction, half a first minute's turnover.
  add(std::max(0.0, all[r0].amount - previous) * 0.5, 0);
  emit(all[r0].end.addSecs(-60), all[r0].price);
  int index = 1;
  for (qsizetype i = r0; i < all.size(); ++i) {
    const IntradayMinute& m = all[i];
    const double turnover = std::max(0.0, m.amount - previous);
    previous = m.amount;
    if (m.session != 1) continue;
    if (open && m.end > local) {
      // The minute in progress: what of it has traded so far.
      const double part = std::clamp(static_cast<double>(m.end.addSecs(-60).secsTo(local)) / 60.0, 0.0, 1.0);
      add(turnover * part, index);
      emit(m.end, m.price);
      break;
    }
    add(turnover, index++);
    emit(m.end, m.price);
  }
  return out;
}

Json flowJson(const Universe& universe, const QString& symbol, const QDateTime& nowUtc) {
  Json list = Json::array();
  const Security* s = universe.lookup(symbol);
  for (const Minute& m : minutes(universe, symbol, nowUtc)) {
    list.push_back({{"symbol", s->symbol.toStdString()},
                    {"date", m.at.toString(kStamp).toStdString()},
                    {"totalFunds", m.total},
                    {"capitalLargeFunds", m.large},
                    {"capitalBigFunds", m.big},
                    {"capitalMidFunds", m.mid},
                    {"capitalSmallFunds", m.small},
                    {"close", m.close},
                    {"changeRate", m.changeRate}});
  }
  return list;
}

Json dailyJson(const Universe& universe, const QString& symbol, const QDateTime& nowUtc) {
  Json list = Json::array();
  const Security* s = universe.lookup(symbol);
  const QList<Minute> today = minutes(universe, symbol, nowUtc);
  if (!s || today.isEmpty()) return list;
  const Minute& last = today.last();
  const QDate lastDay = last.at.date();
  // One more bar than shown: the oldest day's change needs its previous close.
  const QList<DailyBar> bars = universe.dailyHistory(s->symbol, lastDay, kDailyDays + 1);
  const auto round2 = [](double v) { return std::round(v * 100) / 100; };
  for (qsizetype i = bars.size() - 1, row = 0; i >= 1 && row < kDailyDays; --i, ++row) {
    const DailyBar& bar = bars[i];
    const double close = static_cast<double>(bar.close) / 1000.0;
    const double preClose = static_cast<double>(bars[i - 1].close) / 1000.0;
    Json r{{"symbol", s->symbol.toStdString()}, {"date", bar.date.toString(Qt::ISODate).toStdString()}};
    double funds[4];
    if (bar.date == lastDay) {
      // The day's last minute of the intraday flow.
      funds[0] = last.large;
      funds[1] = last.big;
      funds[2] = last.mid;
      funds[3] = last.small;
      r["close"] = last.close;
      r["changeRate"] = last.changeRate;
    } else {
      for (int size = 0; size < 4; ++size) {
        funds[size] = round2(kMaxNet * 0.25 * kShare[size] * static_cast<double>(bar.turnover) *
                             unit(universe.seed(), s->symbol, bar.date, -2, size));
      }
      r["close"] = close;
      r["changeRate"] = preClose > 0 ? round2((close - preClose) / preClose * 100) : 0.0;
    }
    r["capitalLargeFunds"] = funds[0];
    r["capitalBigFunds"] = funds[1];
    r["capitalMidFunds"] = funds[2];
    r["capitalSmallFunds"] = funds[3];
    // One day of the series comes without its net figure.
    if (row != kDailyWithoutTotal) r["totalFunds"] = funds[0] + funds[1] + funds[2] + funds[3];
    list.push_back(std::move(r));
  }
  return list;
}

Json distributionJson(const Universe& universe, const QString& symbol, const QDateTime& nowUtc) {
  const QList<Minute> all = minutes(universe, symbol, nowUtc);
  const Security* s = universe.lookup(symbol);
  if (all.isEmpty() || !s) return Json{{"symbol", symbol.toStdString()}};
  const Minute& m = all.last();
  const char* inKeys[] = {"capitalInLarge", "capitalInBig", "capitalInMid", "capitalInSmall"};
  const char* outKeys[] = {"capitalOutLarge", "capitalOutBig", "capitalOutMid", "capitalOutSmall"};
  double in[4], outs[4];
  double grossIn = 0, grossOut = 0;
  for (int k = 0; k < 4; ++k) {
    in[k] = m.in[k];
    outs[k] = m.out[k];
    grossIn += in[k];
    grossOut += outs[k];
  }
  // A thin small cap: one side of its small orders has all but stopped, a
  // few dozen in the day (the net of the size kept). A security that has not
  // traded keeps its zeros.
  const double larger = std::max(std::abs(grossIn), std::abs(grossOut));
  if (larger > 0 && larger < kHundredMillion) {
    const double trickle = 7 + 90 * (unit(universe.seed(), s->symbol, m.at.date(), -2, 3) + 1) / 2;
    const double net = in[3] - outs[3];
    if (net >= 0) {
      outs[3] = trickle;
      in[3] = trickle + net;
    } else {
      in[3] = trickle;
      outs[3] = trickle - net;
    }
  }
  Json out = Json::object();
  double inTotal = 0;
  double outTotal = 0;
  for (int k = 0; k < 4; ++k) {
    out[inKeys[k]] = in[k];
    out[outKeys[k]] = outs[k];
    inTotal += in[k];
    outTotal += outs[k];
  }
  out["capitalInTotal"] = inTotal;
  out["capitalOutTotal"] = outTotal;
  out["time"] = m.at.toString(kStamp).toStdString();
  out["symbol"] = s->symbol.toStdString();
  return out;
}

frames::Fields pushFields(const Universe& universe, const QString& symbol, const QDateTime& nowUtc) {
  const QList<Minute> all = minutes(universe, symbol, nowUtc);
  if (all.isEmpty()) return {};
  const Minute& m = all.last();
  return {{"date", m.at.toString(kStamp)},       {"totalFunds", m.total},         {"capitalLargeFunds", m.large},
          {"capitalBigFunds", m.big},            {"capitalMidFunds", m.mid},      {"capitalSmallFunds", m.small}};
}

}  // namespace qorvi::sim::capital_flow
