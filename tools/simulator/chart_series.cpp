#include "simulator/chart_series.h"

#include "clock/clock.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <limits>

namespace qorvi::sim::chart {

namespace {

constexpr int kMaxPage = 500;
// About twelve years of trading days: the deepest history a page may need.
constexpr int kMaxDays = 3000;

double px(qint64 thousandths) { return double(thousandths) / 1000.0; }
double round3(double v) { return std::round(v * 1000.0) / 1000.0; }
QString wire(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QDate tradingDayBefore(QDate day) {
  QDate prev = day.addDays(-1);
  while (!Universe::isTradingDay(prev)) prev = prev.addDays(-1);
  return prev;
}

QDate tradingDayAtOrBefore(QDate day) {
  while (!Universe::isTradingDay(day)) day = day.addDays(-1);
  return day;
}

bool isIndexLike(const Security& s) { return s.kind == SecurityKind::index || s.kind == SecurityKind::plate; }

// Circulating shares: two hundred days of the base volume.
double sharesOf(const Security& s) { return double(std::max<qint64>(s.baseVolume, 1)) * 200.0; }

QTime firstOpen(const Universe& universe, const Security& s, QDate day) {
  const auto parts = Universe::sessions(s.exchange, universe.isHalfDay(s.exchange, day));
  return parts.isEmpty() ? QTime(9, 30) : parts.front().open;
}

// The day the market shows now: today once its first session opened, else
// the last trading day before.
QDate shownDay(const Universe& universe, const Security& s, const QDateTime& now) {
  const QDate today = now.date();
  if (Universe::isTradingDay(today) && now.time() > firstOpen(universe, s, today)) return today;
  return tradingDayBefore(today);
}

double factorOf(const std::optional<CorporateAction>& action, int candleMode, QDate day) {
  if (!action) return 1;
  switch (candleMode) {
    case 1:  // forward: today's basis
      return 1;
    case 2:  // backward: the old basis throughout
      return action->ratio;
    default:  // none: as traded
      return day < action->exDate ? action->ratio : 1;
  }
}

// Daily bars of the days up to `last` (at most `count`), today's built from
// the minutes begun before now.
QList<ChartBar> dayBars(const Universe& universe, const Security& s, QDate last, int count, const QDateTime& now) {
  QList<ChartBar> out;
  const QDate shown = shownDay(universe, s, now);
  last = tradingDayAtOrBefore(std::min(last, shown));
  const bool withToday = last == now.date();
  const QDate historyEnd = withToday ? tradingDayBefore(last) : last;
  const int historyCount = withToday ? count - 1 : count;
  if (historyCount > 0) {
    for (const DailyBar& b : universe.dailyHistory(s.symbol, historyEnd, historyCount)) {
      ChartBar bar;
      bar.label = QDateTime(b.date, QTime(0, 0));
      bar.open = px(b.open);
      bar.high = px(b.high);
      bar.low = px(b.low);
      bar.close = px(b.close);
      bar.volume = b.volume;
      bar.amount = double(b.turnover);
      out.append(bar);
    }
  }
  if (withToday && count > 0) {
    const QList<IntradayBar> minutes = universe.intradayBars(s.symbol, last, 24 * 60, now, {1});
    if (!minutes.isEmpty()) {
      ChartBar bar;
      bar.label = QDateTime(last, QTime(0, 0));
      bar.open = px(minutes.front().open);
      bar.high = px(minutes.front().high);
      bar.low = px(minutes.front().low);
      bar.close = px(minutes.back().close);
      for (const IntradayBar& m : minutes) {
        bar.high = std::max(bar.high, px(m.high));
        bar.low = std::min(bar.low, px(m.low));
        bar.volume += m.volume;
        bar.amount += m.amount;
      }
      out.append(bar);
    }
  }
  return out;
}

QList<ChartBar> minuteBars(const Universe& universe, const Security& s, int minutes, const QDateTime& until,
                           int count, const QDateTime& now) {
  QList<ChartBar> out;
  QDate day = tradingDayAtOrBefore(std::min(until.date(), shownDay(universe, s, now)));
  for (int guard = 0; out.size() < count && guard < kMaxDays; ++guard, day = tradingDayBefore(day)) {
    const std::optional<QDateTime> cut = day == now.date() ? std::optional<QDateTime>(now) : std::nullopt;
    QList<ChartBar> today;
    for (const IntradayBar& b : universe.intradayBars(s.symbol, day, minutes, cut)) {
      // A bar counts when it began at or before `until`: a date inside a bar
      // (09:54 on five-minute bars) keeps that bar (09:55).
      if (b.end.addSecs(-60 * minutes) > until) continue;
      ChartBar bar;
      bar.label = b.end;
      bar.open = px(b.open);
      bar.high = px(b.high);
      bar.low = px(b.low);
      bar.close = px(b.close);
      bar.volume = b.volume;
      bar.amount = b.amount;
      today.append(bar);
    }
    out = today + out;
  }
  if (out.size() > count) out = out.mid(out.size() - count);
  return out;
}

// Day bars gathered into weeks, months, quarters or years, each labelled by
// its last day.
QList<ChartBar> gather(const QList<ChartBar>& days, int type) {
  const auto keyOf = [type](QDate d) {
    switch (type) {
      case 1: {
        int year = 0;
        const int week = d.weekNumber(&year);
        return year * 100 + week;
      }
      case 2:
        return d.year() * 100 + d.month();
      case 3:
        return d.year() * 100 + (d.month() - 1) / 3;
      default:
        return d.year();
    }
  };
  QList<ChartBar> out;
  int key = std::numeric_limits<int>::min();
  for (const ChartBar& d : days) {
    const int k = keyOf(d.label.date());
    if (out.isEmpty() || k != key) {
      out.append(d);
      key = k;
      continue;
    }
    ChartBar& g = out.back();
    g.label = d.label;
    g.high = std::max(g.high, d.high);
    g.low = std::min(g.low, d.low);
    g.close = d.close;
    g.volume += d.volume;
    g.amount += d.amount;
  }
  return out;
}

int daysPerBar(int type) {
  switch (type) {
    case 1:
      return 5;
    case 2:
      return 23;
    case 3:
      return 65;
    case 4:
      return 260;
    default:
      return 1;
  }
}

}  // namespace

bool isKlineTypeCode(int code) { return code >= 0 && code <= 12; }

int minutesOfType(int code) {
  switch (code) {
    case 5:
      return 1;
    case 11:
      return 3;
    case 6:
      return 5;
    case 7:
      return 15;
    case 8:
      return 30;
    case 9:
      return 60;
    case 10:
      return 120;
    case 12:
      return 240;
    default:
      return 0;
  }
}

std::optional<int> intOf(const Json& value) {
  if (value.is_number_integer()) return int(value.get<qint64>());
  if (value.is_number()) return int(value.get<double>());
  if (value.is_string()) {
    bool ok = false;
    const int v = json::qstr(value).trimmed().toInt(&ok);
    if (ok) return v;
  }
  return std::nullopt;
}

std::optional<CorporateAction> corporateActionOf(const Security& s, QDate today) {
  const QDate exDate = tradingDayAtOrBefore(today.addDays(-90));
  if (s.symbol.compare(QLatin1String("01810.hk"), Qt::CaseInsensitive) == 0) return CorporateAction{exDate, 2.0};
  // A dividend of 2 % of the price.
  if (s.symbol.compare(QLatin1String("MSFT.us"), Qt::CaseInsensitive) == 0) return CorporateAction{exDate, 1.0 / 0.98};
  return std::nullopt;
}

QDateTime marketClock(const Security& s, const QDateTime& nowUtc) {
  const QDateTime local = nowUtc.toTimeZone(clock::timeZone(Universe::zoneOf(s.exchange)));
  return QDateTime(local.date(), local.time());
}

QList<ChartBar> klineBars(const Universe& universe, const Security& s, int type, int candleMode,
                          const QDateTime& until, int count, const QDateTime& nowUtc) {
  const QDateTime now = marketClock(s, nowUtc);
  count = std::clamp(count, 0, kMaxPage);
  if (count == 0 || !isKlineTypeCode(type)) return {};
  // One bar more than asked: the first one's previous close.
  QList<ChartBar> bars;
  if (const int minutes = minutesOfType(type)) {
    bars = minuteBars(universe, s, minutes, until, count + 1, now);
  } else if (type == 0) {
    bars = dayBars(universe, s, until.date(), count + 1, now);
  } else {
    const int days = std::min(kMaxDays, (count + 1) * daysPerBar(type) + daysPerBar(type));
    bars = gather(dayBars(universe, s, until.date(), days, now), type);
  }
  const auto action = isIndexLike(s) ? std::nullopt : corporateActionOf(s, now.date());
  for (ChartBar& b : bars) {
    const double f = factorOf(action, candleMode, b.label.date());
    b.open = round3(b.open * f);
    b.high = round3(b.high * f);
    b.low = round3(b.low * f);
    b.close = round3(b.close * f);
    if (!isIndexLike(s)) b.turnoverRate = round3(double(b.volume) / sharesOf(s) * 100.0);
  }
  for (qsizetype i = 0; i < bars.size(); ++i) {
    bars[i].preClose = i > 0 ? bars[i - 1].close : bars[i].open;
  }
  if (bars.size() > count) bars = bars.mid(bars.size() - count);
  return bars;
}

QList<TrendPoint> trendPoints(const Universe& universe, const Security& s, int days, std::optional<int> sessionCode,
                              const QDateTime& nowUtc) {
  const QDateTime now = marketClock(s, nowUtc);
  QList<QDate> dates{shownDay(universe, s, now)};
  while (dates.size() < std::max(days, 1)) dates.prepend(tradingDayBefore(dates.front()));
  std::optional<int> kind;
  if (s.exchange == Exchange::us && sessionCode) {
    if (*sessionCode == -1) kind = 0;
    if (*sessionCode == 1 || *sessionCode == 3) kind = 1;
    if (*sessionCode == -2) kind = 2;
  }
  QList<TrendPoint> out;
  for (const QDate& day : dates) {
    const auto prev = universe.bar(s.symbol, tradingDayBefore(day));
    const double preClose = prev ? px(prev->close) : px(s.basePrice);
    const QList<IntradayMinute> minutes = universe.intraday(s.symbol, day);
    const auto point = [&](const QDateTime& time, qint64 price, qint64 volume, double amount, qint64 avg, int session) {
      TrendPoint p;
      p.time = time;
      p.price = px(price);
      p.change = round3(p.price - preClose);
      p.changeRate = preClose ? round3(p.change * 100.0 / preClose) : 0;
      p.avgPrice = px(avg);
      p.volume = volume;
      p.amount = amount;
      p.session = session;
      return p;
    };
    // Hong Kong and the mainland open with the auction's point at 09:30.
    if (s.exchange != Exchange::us && !minutes.isEmpty() && (!kind || *kind == 1)) {
      const auto dayBar = universe.bar(s.symbol, day);
      const qint64 open = dayBar ? dayBar->open : minutes.front().price;
      out.append(point(QDateTime(day, firstOpen(universe, s, day)), open, 0, 0, open, 1));
    }
    double cumulative = 0;
    for (const IntradayMinute& m : minutes) {
      // Minutes begun before now.
      if (day == now.date() && m.end.addSecs(-60) >= now) break;
      const double amount = m.amount - cumulative;
      cumulative = m.amount;
      if (kind && m.session != *kind) continue;
      out.append(point(m.end, m.price, m.volume, round3(amount), m.avgPrice, m.session));
    }
  }
  return out;
}

Json klineListBody(const Universe& universe, const Json& request, const QDateTime& nowUtc) {
  Json list = Json::array();
  const Json body = request.is_object() ? request : Json::object();
  const Security* s = universe.lookup(json::qstr(body.value("symbol", Json(""))));
  const std::optional<int> type = intOf(body.value("type", Json(0)));
  if (!s || !type || !isKlineTypeCode(*type)) return Json{{"list", list}};
  const int candleMode = isIndexLike(*s) ? 0 : intOf(body.value("candleMode", Json(0))).value_or(0);
  const int pageSize = intOf(body.value("pageSize", Json(150))).value_or(150);
  const QDateTime now = marketClock(*s, nowUtc);
  QDateTime until = now.addDays(1);
  const QString date = json::qstr(body.value("date", Json(""))).trimmed();
  if (!date.isEmpty()) {
    QDateTime parsed = QDateTime::fromString(date, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!parsed.isValid()) parsed = QDateTime(QDate::fromString(date, QStringLiteral("yyyy-MM-dd")), QTime(23, 59, 59));
    if (parsed.isValid()) until = parsed;
  }
  const bool minute = minutesOfType(*type) > 0;
  for (const ChartBar& b : klineBars(universe, *s, *type, candleMode, until, pageSize, nowUtc)) {
    Json item{{"date", (minute ? wire(b.label) : b.label.date().toString(Qt::ISODate)).toStdString()},
              {"open", b.open},
              {"high", b.high},
              {"low", b.low},
              {"close", b.close},
              {"preClose", b.preClose},
              {"volume", b.volume},
              {"amount", round3(b.amount)}};
    if (b.turnoverRate) item["turnoverRate"] = *b.turnoverRate;
    list.push_back(std::move(item));
  }
  return Json{{"list", list}};
}

Json trendBody(const Universe& universe, const Json& request, const QDateTime& nowUtc) {
  Json out = Json::array();
  const Json body = request.is_object() ? request : Json::object();
  const Security* s = universe.lookup(json::qstr(body.value("symbol", Json(""))));
  if (!s) return out;
  const int days = intOf(body.value("trendType", Json(1))).value_or(1) == 5 ? 5 : 1;
  const auto session = body.contains("sessionId") ? intOf(body["sessionId"]) : std::nullopt;
  // An asked past date answers that day's whole session (the mini charts of a
  // closed market); today or none answers up to now.
  QDateTime until = nowUtc;
  const QDate asked = QDate::fromString(json::qstr(body.value("date", Json(""))).trimmed(), QStringLiteral("yyyy-MM-dd"));
  const QTimeZone zone = clock::timeZone(Universe::zoneOf(s->exchange));
  if (asked.isValid() && asked < nowUtc.toTimeZone(zone).date()) until = QDateTime(asked, QTime(23, 59, 59), zone).toUTC();
  for (const TrendPoint& p : trendPoints(universe, *s, days, session, until)) {
    out.push_back({{"time", wire(p.time).toStdString()},
                   {"price", p.price},
                   {"change", p.change},
                   {"changeRate", p.changeRate},
                   {"avgPrice", p.avgPrice},
                   {"volume", p.volume},
                   {"amount", p.amount}});
  }
  return out;
}

bool isInSession(const Universe& universe, const Security& s, const QDateTime& nowUtc) {
  const QDateTime now = marketClock(s, nowUtc);
  if (!Universe::isTradingDay(now.date())) return false;
  for (const Universe::Session& p : Universe::sessions(s.exchange, universe.isHalfDay(s.exchange, now.date()))) {
    if (now.time() > p.open && now.time() <= p.close) return true;
  }
  return false;
}

std::optional<frames::Fields> klinePushFields(const Universe& universe, const Security& s, int type, int candleMode,
                                              const QDateTime& nowUtc, bool live) {
  if (live && !isInSession(universe, s, nowUtc)) return std::nullopt;
  const QDateTime now = marketClock(s, nowUtc);
  const QList<ChartBar> bars = klineBars(universe, s, type, candleMode, now.addDays(1), 1, nowUtc);
  if (bars.isEmpty()) return std::nullopt;
  const ChartBar& b = bars.back();
  const double change = round3(b.close - b.preClose);
  frames::Fields f{{"date", minutesOfType(type) ? wire(b.label) : b.label.date().toString(Qt::ISODate)},
                   {"open", b.open},
                   {"high", b.high},
                   {"low", b.low},
                   {"close", b.close},
                   {"preClose", b.preClose},
                   {"change", change},
                   {"changeRate", b.preClose ? round3(change * 100.0 / b.preClose) : 0.0},
                   {"volume", quint32(std::clamp<qint64>(b.volume, 0, std::numeric_limits<quint32>::max()))},
                   {"amount", round3(b.amount)}};
  if (b.turnoverRate) f.push_back({"turnoverRate", *b.turnoverRate});
  return f;
}

std::optional<frames::Fields> trendPushFields(const Universe& universe, const Security& s, const QDateTime& nowUtc,
                                              bool live) {
  if (live && !isInSession(universe, s, nowUtc)) return std::nullopt;
  const QList<TrendPoint> points = trendPoints(universe, s, 1, std::nullopt, nowUtc);
  if (points.isEmpty()) return std::nullopt;
  const TrendPoint& p = points.back();
  frames::Fields f{{"time", wire(p.time)},
                   {"price", p.price},
                   {"avgPrice", p.avgPrice},
                   {"change", p.change},
                   {"changeRate", p.changeRate},
                   {"volume", quint32(std::clamp<qint64>(p.volume, 0, std::numeric_limits<quint32>::max()))},
                   {"amount", p.amount}};
  if (s.exchange == Exchange::us) f.push_back({"sessionId", p.session == 0 ? -1 : p.session == 2 ? -2 : 1});
  return f;
}

namespace {

// The model's point at or before a market wall time, with the day's previous close.
std::optional<std::pair<TrendPoint, double>> pointAt(const Universe& universe, const Security& s, const QDateTime& wall) {
  const QDateTime utc = QDateTime(wall.date(), wall.time(), clock::timeZone(Universe::zoneOf(s.exchange))).toUTC();
  const QList<TrendPoint> points = trendPoints(universe, s, 1, std::nullopt, utc);
  if (points.isEmpty()) return std::nullopt;
  const TrendPoint& p = points.back();
  return std::pair{p, p.price - p.change};
}

}  // namespace

std::optional<DayQuote> dayQuoteAt(const Universe& universe, const Security& s, const QDateTime& nowUtc) {
  const QList<TrendPoint> points = trendPoints(universe, s, 1, std::nullopt, nowUtc);
  if (points.isEmpty()) return std::nullopt;
  DayQuote q;
  q.time = points.back().time;
  q.last = points.back().price;
  q.preClose = round3(points.back().price - points.back().change);
  q.open = points.front().price;
  q.high = q.open;
  q.low = q.open;
  for (const TrendPoint& p : points) {
    q.high = std::max(q.high, p.price);
    q.low = std::min(q.low, p.price);
    q.volume += p.volume;
    q.amount += p.amount;
  }
  return q;
}

frames::Fields trendFieldsAt(const Universe& universe, const Security& s, const QDateTime& marketWall) {
  const QDateTime minuteEnd = QDateTime(marketWall.date(), QTime(marketWall.time().hour(), marketWall.time().minute()))
                                  .addSecs(marketWall.time().second() > 0 ? 60 : 0);
  const auto at = pointAt(universe, s, marketWall);
  const TrendPoint p = at ? at->first : TrendPoint{};
  return {{"time", wire(minuteEnd)},  {"price", p.price},   {"avgPrice", p.avgPrice}, {"change", p.change},
          {"changeRate", p.changeRate}, {"volume", quint32(std::max<qint64>(p.volume, 0))}, {"amount", p.amount}};
}

frames::Fields snapshotFieldsAt(const Universe& universe, const Security& s, const QDateTime& marketWall) {
  const auto at = pointAt(universe, s, marketWall);
  const double price = at ? at->first.price : px(s.basePrice);
  const double preClose = at ? at->second : price;
  const double change = round3(price - preClose);
  return {{"time", wire(marketWall)},
          {"last", price},
          {"preClose", preClose},
          {"change", change},
          {"changeRate", preClose ? round3(change * 100.0 / preClose) : 0.0}};
}

}  // namespace qorvi::sim::chart
