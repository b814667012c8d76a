#include "app/module/utils/kline_chart/component/chart/kline_live_quote.h"

#include "app/module/utils/kline_chart/component/chart/kline_chart_settings.h"
#include "app/module/utils/kline_chart/model/trade_time.h"

#include <QTimeZone>
#include <cmath>

namespace qorvi::kline {

namespace {

double num(const std::optional<double>& v) { return v ? *v : kNaN; }
double num(const std::optional<qint64>& v) { return v ? double(*v) : kNaN; }
double orZero(double v) { return std::isnan(v) ? 0 : v; }
// First value that is present (not NaN).
double firstOf(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isnan(v)) return v;
  }
  return kNaN;
}
// Larger and smaller of two, NaN when either is.
double maxOf(double a, double b) { return std::isnan(a) || std::isnan(b) ? kNaN : std::max(a, b); }
double minOf(double a, double b) { return std::isnan(a) || std::isnan(b) ? kNaN : std::min(a, b); }
double ratio(double a, double b) { return std::isnan(a) || std::isnan(b) || b == 0 ? kNaN : a / b; }
// Volume as a percentage of the shares, as loaded bars carry it.
double turnoverOf(double volume, double shares) {
  if (std::isnan(volume) || std::isnan(shares) || !(shares > 0)) return kNaN;
  return volume / shares * 100;
}
// A snapshot price counts only when it is a real one.
double usable(const std::optional<double>& v) { return v && !std::isnan(*v) && *v != 0 ? *v : kNaN; }

QDateTime cutToMinute(const QDateTime& t) { return klineTime(t.date(), QTime(t.time().hour(), t.time().minute())); }
QDateTime midnight(const QDateTime& t) { return klineTime(t.date(), QTime(0, 0)); }
QDateTime plusMinutes(const QDateTime& t, int minutes) { return t.addSecs(qint64(minutes) * 60); }

QString lower(const QString& s) { return s.toLower(); }

std::optional<TradeSession> sessionOfPhase(std::optional<qint64> code) {
  return tradeSessionOf(quote::USTradePhaseTypeExtend::fromValue(code));
}

// The session rule of US pushes: candle and five-day charts take the regular
// session only; a one-day chart its own session, or every one for `all`.
bool sessionAccepted(const PushFilter& f, std::optional<qint64> sessionCode) {
  if (!f.isUs) return true;
  const std::optional<TradeSession> s = sessionOfPhase(sessionCode);
  if (f.type != KlineType::trend) return s == TradeSession::open;
  return f.session == TradeSession::all || s == f.session;
}

QString formatTime(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

}  // namespace


std::optional<QDateTime> quoteTimeOf(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  if (std::optional<QDateTime> fast = fixedFormatKlineTime(*text)) return fast;
  for (const QString& format : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm"),
                                QStringLiteral("yyyy-MM-dd")}) {
    const QDateTime t = QDateTime::fromString(*text, format);
    if (t.isValid()) return klineTime(t.date(), t.time());
  }
  const QDateTime iso = QDateTime::fromString(*text, Qt::ISODateWithMs);
  if (iso.isValid()) return klineTime(iso.date(), iso.time());
  return std::nullopt;
}

std::optional<int> periodMinutes(KlineType type) {
  switch (type) {
    case KlineType::minute3: return 3;
    case KlineType::minute5: return 5;
    case KlineType::minute15: return 15;
    case KlineType::minute30: return 30;
    case KlineType::minute60: return 60;
    case KlineType::minute120: return 120;
    case KlineType::minute240: return 240;
    default: return std::nullopt;
  }
}

PushVerdict takePush(const quote::Dispatcher& push, const PushFilter& f, LiveQuoteState& state) {
  using quote::MessageRespCmd;
  if (lower(push.symbol) != lower(f.symbol) || !f.hasData) return PushVerdict::ignored;
  switch (push.cmd) {
    case MessageRespCmd::timeSharing: {
      const auto* t = push.payload<quote::TimeSharingModel>();
      if (!t) return PushVerdict::ignored;
      const std::optional<QDateTime> time = quoteTimeOf(t->time);
      if (f.type == KlineType::trend && time && f.firstBarTime.isValid() &&
          f.firstBarTime.secsTo(*time) >= 24 * 3600) {
        return PushVerdict::newTradingDay;
      }
      if (!sessionAccepted(f, t->sessionId)) return PushVerdict::ignored;
      state.trend = *t;
      if (!state.snapshot) {
        quote::SnapshotModel s;
        s.symbol = t->symbol.value_or(push.symbol);
        if (time) s.time = formatTime(*time);
        if (!std::isnan(f.preClose)) s.preClose = f.preClose;
        s.last = t->price;
        // The push's own volume: its amount as volume would show the traded
        // money as shares and make the average price amount ÷ amount.
        s.volume = t->volume;
        s.amount = t->amount;
        s.change = t->change;
        s.changeRate = t->changeRate;
        s.avgPrice = t->avgPrice;
        s.sessionId = t->sessionId;
        state.snapshot = std::move(s);
      }
      return PushVerdict::apply;
    }
    case MessageRespCmd::kline: {
      const auto* k = push.payload<quote::KlineModel>();
      if (!k) return PushVerdict::ignored;
      const std::optional<quote::KlineType> wanted = quotePeriodOf(f.type);
      if (!wanted || k->type() != wanted) return PushVerdict::ignored;
      state.kline = *k;
      if (!state.snapshot) {
        quote::SnapshotModel s;
        s.symbol = k->symbol.value_or(push.symbol);
        s.preClose = k->preClose;
        s.open = k->open;
        s.high = k->high;
        s.low = k->low;
        s.close = k->close;
        s.last = k->close;
        s.volume = k->volume;
        s.amount = k->amount;
        s.change = k->change;
        s.changeRate = k->changeRate;
        state.snapshot = std::move(s);
      }
      return PushVerdict::apply;
    }
    case MessageRespCmd::indexQuote:
      if (f.securityType != SecurityType::INDEX) return PushVerdict::ignored;
      [[fallthrough]];
    case MessageRespCmd::snapshot: {
      const auto* snapshot = push.payload<std::shared_ptr<quote::SnapshotModel>>();
      if (!snapshot || !*snapshot) return PushVerdict::ignored;
      state.snapshot = **snapshot;
      if (!sessionAccepted(f, state.snapshot->sessionId)) return PushVerdict::ignored;
      return PushVerdict::apply;
    }
    default: return PushVerdict::ignored;
  }
}

namespace {

struct Context {
  const KlineList& base;
  const LiveQuoteState& q;
  const PlacementInput& in;
  int u = -1;
  const KlineVO* v = nullptr;
  const KlineVO* first = nullptr;
  const KlineVO* w = nullptr;
};

double snapLast(const Context& c) { return c.q.snapshot ? num(c.q.snapshot->last) : kNaN; }
double kv(const Context& c, std::optional<double> quote::KlineModel::*field) {
  return c.q.kline ? num(c.q.kline.value().*field) : kNaN;
}
double kVolume(const Context& c) { return c.q.kline ? num(c.q.kline->volume) : kNaN; }
double tAmount(const Context& c) { return c.q.trend ? num(c.q.trend->amount) : kNaN; }
double tVolume(const Context& c) { return c.q.trend ? num(c.q.trend->volume) : kNaN; }

void finishChange(KlineVO& b, double latest) {
  b.change = latest - b.preClose;
  b.changeRate = ratio(b.change, b.preClose) * 100;
}

// (2): the latest price, open, high and low of a new candle.
void newCandlePrices(const Context& c, KlineVO& b) {
  double latest = c.in.adjusted ? firstOf({kv(c, &quote::KlineModel::close), b.preClose})
                                : firstOf({snapLast(c), kv(c, &quote::KlineModel::close), b.preClose});
  b.open = firstOf({kv(c, &quote::KlineModel::open), latest});
  b.close = latest;
  const double kHigh = kv(c, &quote::KlineModel::high);
  const double kLow = kv(c, &quote::KlineModel::low);
  b.high = maxOf(std::isnan(kHigh) ? maxOf(b.open, b.close) : kHigh, b.close);
  b.low = minOf(std::isnan(kLow) ? minOf(b.open, b.close) : kLow, b.close);
}

// Index of the last base bar (not a placeholder) that `match` accepts.
template <class Match>
int lastMatch(const KlineList& base, Match match) {
  for (int i = int(base.size()) - 1; i >= 0; --i) {
    const KlineVO& bar = *base[std::size_t(i)];
    if (!bar.isPlaceholder && match(bar)) return i;
  }
  return -1;
}

template <class Shown>
std::optional<Placement> placeOn(const KlineList& base, const Shown& shown, const LiveQuoteState& q,
                                 const PlacementInput& in) {
  if (base.empty() || !in.quoteTime.isValid()) return std::nullopt;
  Context c{base, q, in};
  c.u = -1;
  for (int i = int(base.size()) - 1; i >= 0; --i) {
    if (!base[std::size_t(i)]->isPlaceholder) {
      c.u = i;
      break;
    }
  }
  c.v = c.u >= 0 ? base[std::size_t(c.u)].get() : nullptr;
  c.first = base.front().get();
  const QDateTime& Q = in.quoteTime;
  const auto norm = [&](const QDateTime& t) { return in.normalizeTime ? in.normalizeTime(t) : t; };
  const auto normStart = [&](const QDateTime& t) { return in.normalizeStartTime ? in.normalizeStartTime(t) : t; };

  auto b = std::make_shared<KlineVO>(KlineVO::fromTime(Q));
  // W, the first shown bar of Q's day, is read by the day candle only (a
  // minute chart would walk back through a whole day of bars). Bars are
  // oldest first: walk back through Q's day only.
  if (in.type == KlineType::day) {
    const QDate qDate = Q.date();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
      const QDate d = (*it)->time.date();
      if (d == qDate) {
        c.w = it->get();
      } else if (d < qDate) {
        break;
      }
    }
  }
  if (!c.w) c.w = b.get();
  const double P = in.preClose;
  int e = -1;

  switch (in.type) {
    case KlineType::trend:
    case KlineType::trend5: {
      std::optional<QDateTime> own;
      if (in.isUsTrend && q.trend) own = quoteTimeOf(q.trend->time);
      b->time = cutToMinute(norm(own ? *own : plusMinutes(Q, 1)));
      // The clamp above holds only while the clock is inside a session: a
      // push after the close must not grow the day past it.
      if (in.sessionMarket) {
        const std::optional<QDateTime> minute = sessionMinute(b->time, *in.sessionMarket, in.halfDay);
        if (!minute) return std::nullopt;
        b->time = *minute;
      }
      e = lastMatch(base, [&](const KlineVO& bar) { return bar.time == b->time; });
      const double price = firstOf({snapLast(c), q.trend ? num(q.trend->price) : kNaN, P});
      double avg = kNaN;
      if (in.isIndex) {
        avg = firstOf({q.trend ? num(q.trend->avgPrice) : kNaN, c.v ? c.v->avgPrice : kNaN, price});
      } else if (q.snapshot) {
        avg = firstOf({num(q.snapshot->avgPrice), ratio(num(q.snapshot->amount), num(q.snapshot->volume))});
      }
      if (std::isnan(avg)) return std::nullopt;
      KlineVO point = KlineVO::fromTrend(b->time, price, kNaN, kNaN, avg, orZero(tVolume(c)), orZero(tAmount(c)), P);
      point.isTrendPoint = true;
      point.preClose = P;
      finishChange(point, price);
      point.turnoverRate = turnoverOf(point.volume, in.sharesVolume);
      *b = std::move(point);
      break;
    }
    case KlineType::minute: {
      b->time = cutToMinute(norm(plusMinutes(Q, 1)));
      e = lastMatch(base, [&](const KlineVO& bar) { return bar.time == b->time; });
      b->preClose = firstOf({kv(c, &quote::KlineModel::preClose), c.v ? c.v->close : kNaN, P});
      newCandlePrices(c, *b);
      b->amount = orZero(tAmount(c));
      b->volume = orZero(tVolume(c));
      finishChange(*b, b->close);
      b->turnoverRate = turnoverOf(b->volume, in.sharesVolume);
      break;
    }
    case KlineType::day: {
      b->time = midnight(Q);
      e = lastMatch(base, [&](const KlineVO& bar) { return bar.time.date() == Q.date(); });
      const quote::SnapshotModel* s = q.snapshot ? &*q.snapshot : nullptr;
      b->preClose = P;
      double latest = firstOf({snapLast(c), kv(c, &quote::KlineModel::close), c.w->close});
      b->open = firstOf({s ? usable(s->open) : kNaN, kv(c, &quote::KlineModel::open), c.w->open});
      b->high = firstOf({s ? usable(s->high) : kNaN, kv(c, &quote::KlineModel::high), c.w->high});
      b->low = firstOf({s ? usable(s->low) : kNaN, kv(c, &quote::KlineModel::low), c.w->low});
      double turnover = firstOf({s ? num(s->turnoverRate) : kNaN, q.kline ? num(q.kline->turnoverRate) : kNaN});
      if (in.adjusted && q.kline) {
        b->preClose = firstOf({kv(c, &quote::KlineModel::preClose), b->preClose});
        latest = firstOf({kv(c, &quote::KlineModel::close), latest});
        b->open = firstOf({kv(c, &quote::KlineModel::open), b->open});
        b->high = firstOf({kv(c, &quote::KlineModel::high), b->high});
        b->low = firstOf({kv(c, &quote::KlineModel::low), b->low});
        turnover = firstOf({num(q.kline->turnoverRate), s ? num(s->turnoverRate) : kNaN});
      }
      b->close = latest;
      b->amount = firstOf({s ? num(s->amount) : kNaN, q.kline ? num(q.kline->amount) : kNaN, 0.0});
      b->volume = firstOf({s ? num(s->volume) : kNaN, kVolume(c), 0.0});
      finishChange(*b, latest);
      b->turnoverRate = turnover;
      break;
    }
    default: {
      // week … year and the N-minute periods.
      const std::optional<int> n = periodMinutes(in.type);
      const QDate qd = Q.date();
      if (n) {
        b->time = cutToMinute(Q);
        e = lastMatch(base, [&](const KlineVO& bar) {
          const QDateTime start = plusMinutes(bar.time, -*n);
          return b->time == start || (Q > start && Q < bar.time);
        });
      } else {
        b->time = midnight(Q);
        e = lastMatch(base, [&](const KlineVO& bar) {
          const QDate d = bar.time.date();
          switch (in.type) {
            case KlineType::week: {
              const QDate from = qd.addDays(-qd.dayOfWeek());
              return d >= from && d < from.addDays(7);
            }
            case KlineType::month: return d.year() == qd.year() && d.month() == qd.month();
            case KlineType::quarter: return d.year() == qd.year() && (d.month() - 1) / 3 == (qd.month() - 1) / 3;
            default: return d.year() == qd.year();
          }
        });
      }
      if (e < 0) {
        const QDateTime from = normStart(c.v ? c.v->time : c.first->time);
        QDateTime next;
        if (n) {
          next = plusMinutes(from, *n);
        } else {
          const QDate d = from.date();
          switch (in.type) {
            case KlineType::week: next = from.addDays(7); break;
            case KlineType::month: next = klineTime(QDate(d.year(), d.month(), 1).addMonths(1), QTime(0, 0)); break;
            case KlineType::quarter:
              next = klineTime(QDate(d.year(), d.month(), 1).addMonths(3), QTime(0, 0));
              break;
            default: next = klineTime(QDate(d.year() + 1, 1, 1), QTime(0, 0)); break;
          }
        }
        b->time = norm(next);
        // At a session's last moment (11:30:00, the reference inside the
        // morning) the clamp would pull the next session's first bar back
        // onto the bar it follows: a new bar always comes after it.
        if (c.v && b->time <= c.v->time) b->time = next;
        b->preClose = firstOf({kv(c, &quote::KlineModel::preClose), c.v ? c.v->close : kNaN, P});
        newCandlePrices(c, *b);
        b->amount = orZero(q.kline ? num(q.kline->amount) : kNaN) + orZero(tAmount(c));
        b->volume = orZero(kVolume(c)) + orZero(tVolume(c));
      } else {
        const KlineVO& E = *base[std::size_t(e)];
        b->time = E.time;
        b->preClose = E.preClose;
        b->open = E.open;
        const double latest = in.adjusted ? firstOf({kv(c, &quote::KlineModel::close), E.close})
                                          : firstOf({snapLast(c), E.close});
        b->close = latest;
        b->high = maxOf(E.high, latest);
        b->low = minOf(E.low, latest);
        b->volume = E.volume + orZero(tVolume(c));
        b->amount = E.amount + orZero(tAmount(c));
      }
      finishChange(*b, b->close);
      b->turnoverRate = turnoverOf(b->volume, in.sharesVolume);
      break;
    }
  }

  Placement p;
  p.replaced = e;
  if (e >= 0) {
    const KlineVO& old = *base[std::size_t(e)];
    b->copyIndicators(old);
    if (in.type == KlineType::day) b->bstPoint = old.bstPoint;
    p.index = e;
  } else if (c.u < 0 || c.u == int(base.size()) - 1) {
    p.index = int(base.size()) - 1;
  } else {
    p.index = c.u + 1;
  }
  if (e >= 0) {
    p.tailFrom = std::max(e - 1, 0);
  } else {
    // The newest real bar of the new list is the placed one or one after it.
    int d = std::max(c.u, p.index);
    p.tailFrom = std::max(d - 1, 0);
  }
  p.bar = std::move(b);
  return p;
}

}  // namespace

std::optional<QDateTime> sessionMinute(const QDateTime& minute, KlineMarket market, bool halfDay) {
  const TradeTime day(market, minute, halfDay);
  std::optional<QDateTime> before;
  for (const TimeRange& session : day.timeRanges()) {
    if (minute < session.start) break;
    if (minute <= session.end) return minute;
    before = session.end;
  }
  return before;
}

std::optional<Placement> placeLatest(const KlineList& base, const KlineList& shown, const LiveQuoteState& q,
                                     const PlacementInput& in) {
  // Without a loaded list the shown one is the base.
  return placeOn(base.empty() ? shown : base, shown, q, in);
}

std::optional<Placement> placeLatest(const KlineList& base, const KlineBars& shown, const LiveQuoteState& q,
                                     const PlacementInput& in) {
  if (base.empty()) {
    const KlineList list = shown.toList();
    return placeOn(list, shown, q, in);
  }
  return placeOn(base, shown, q, in);
}

KlineList withPlacement(const KlineList& base, const Placement& placement) {
  KlineList list = base;
  if (placement.index >= 0 && placement.index < int(list.size())) list[std::size_t(placement.index)] = placement.bar;
  return list;
}

KlineBars withPlacement(const std::shared_ptr<const KlineList>& base, const Placement& placement) {
  if (!base || placement.index < 0 || placement.index >= int(base->size())) return KlineBars(base);
  return KlineBars(base, std::size_t(placement.index), KlineList{placement.bar});
}

std::vector<quote::Subscriber> chartSubscriptions(const ChartSubscription& r) {
  std::optional<quote::USTradePhaseType> phase;
  if (r.isUs) {
    phase = r.type == KlineType::trend ? usPhaseOfSession(r.session) : quote::USTradePhaseType::middleMarket;
  }
  const auto make = [&](quote::MessageReqCmd cmd) {
    quote::Subscriber s;
    s.cmd = cmd;
    // The quote service routes each symbol by its own suffix.
    s.market = quote::MarketType::hk;
    s.type = quote::Sb2Type::stock;
    s.symbols = {r.symbol};
    return s;
  };
  std::vector<quote::Subscriber> out;
  quote::Subscriber quote =
      make(r.isIndex ? quote::MessageReqCmd::subscribeIndexQuote : quote::MessageReqCmd::subscribeSnapshot);
  quote::Subscriber trend = make(quote::MessageReqCmd::subscribeTimeSharing);
  trend.params = quote::SubscriberParams{{QStringLiteral("trendType"), quote::TrendType::day}};
  if (phase) {
    quote.params = quote::SubscriberParams{{QStringLiteral("sessionId"), *phase}};
    (*trend.params)[QStringLiteral("sessionId")] = *phase;
  }
  out.push_back(std::move(quote));
  out.push_back(std::move(trend));
  if (const std::optional<quote::KlineType> period = quotePeriodOf(r.type)) {
    quote::Subscriber k = make(quote::MessageReqCmd::subscribeKline);
    k.key = klineTypeName(r.type);
    k.params = quote::SubscriberParams{{QStringLiteral("klineType"), *period},
                                       {QStringLiteral("adjustMode"), adjustedModeOf(r.candleMode)}};
    out.push_back(std::move(k));
  }
  return out;
}

bool isRefreshDue(const QDateTime& now, const QDateTime& last) {
  const QDate nd = now.date();
  const QDate ld = last.date();
  const QTime nt = now.time();
  const QTime lt = last.time();
  if (nd.year() > ld.year() || nd.month() > ld.month() || nd.day() > ld.day()) return true;
  if (nt.hour() > lt.hour() || nt.minute() > lt.minute()) return true;
  return nt.second() == 15 || nt.second() == 45;
}

}  // namespace qorvi::kline
