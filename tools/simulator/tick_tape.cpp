#include "simulator/tick_tape.h"

#include "clock/clock.h"
#include "simulator/market_feed.h"
#include "simulator/order_book_state.h"
#include "simulator/universe.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <random>

namespace qorvi::sim {

namespace {

constexpr char kTapeTimeFormat[] = "yyyy-MM-dd HH:mm:ss";

// Trades of one minute, by how much the minute trades: the most active
// securities trade several times a second at busy minutes.
int tapeTradesInMinute(qint64 minuteVolume, int lot) {
  const qint64 lots = std::max<qint64>(1, minuteVolume / std::max(1, lot));
  return static_cast<int>(std::clamp<qint64>(lots / 40, 2, 90));
}

double tapeTickOf(Exchange exchange, double price) {
  if (exchange == Exchange::hk) return OrderBookState::hongKongTick(price + 1e-9);
  return 0.01;
}

double tapeOnTicks(double price, double tick) { return std::max(tick, std::round(price / tick) * tick); }

// A mainland trade carries no serial, so a client takes two trades of one
// second alike in price, volume and side for one: the tape never holds two.
void keepMainlandTradeDistinct(const std::vector<TapeTrade>& trades, TapeTrade& t, int lot) {
  for (auto it = trades.rbegin(); it != trades.rend() && it->time == t.time;) {
    if (std::abs(it->price - t.price) < 1e-9 && it->volume == t.volume && it->direction == t.direction) {
      t.volume += lot;
      it = trades.rbegin();
      continue;
    }
    ++it;
  }
}

int tapeUsSession(const QTime& t) {
  const int minutes = t.hour() * 60 + t.minute();
  return minutes < 9 * 60 + 30 ? -1 : minutes < 16 * 60 ? 1 : -2;
}

const char* tapeZoneId(Exchange e) { return Universe::zoneOf(e); }

QString tapeSymbolOf(const Json& body) {
  if (body.is_object() && body.contains("symbol") && body["symbol"].is_string()) return json::qstr(body["symbol"]);
  return {};
}

QMutex& tapeRegistryLock() {
  static QMutex lock;
  return lock;
}

QHash<const Universe*, std::shared_ptr<TickTape>>& tapeRegistry() {
  static QHash<const Universe*, std::shared_ptr<TickTape>> tapes;
  return tapes;
}

}  // namespace

struct TickTape::Day {
  std::vector<TapeTrade> trades;
  qint64 nextTickerId = 1;
  std::mt19937_64 random;
  Exchange exchange = Exchange::hk;
  int lot = 100;
  int decimals = 3;
  bool today = false;
  QString lastLiveTime;
};

TickTape& TickTape::of(const Universe& universe) {
  QMutexLocker locker(&tapeRegistryLock());
  auto& tape = tapeRegistry()[&universe];
  if (!tape) tape = std::make_shared<TickTape>(universe);
  return *tape;
}

void TickTape::forget(const Universe& universe) {
  QMutexLocker locker(&tapeRegistryLock());
  tapeRegistry().remove(&universe);
}

TickTape::TickTape(const Universe& universe) : _universe(universe) {}
TickTape::~TickTape() = default;

QDate TickTape::tradingDay(const QString& symbol) const {
  const Security* s = _universe.lookup(symbol);
  return tradingDayIn(s ? s->exchange : Exchange::hk);
}

QDate TickTape::tradingDayIn(Exchange e) const {
  const QDateTime now = clock::defaultClock().nowIn(QByteArray(tapeZoneId(e)));
  QDate day = now.date();
  while (!Universe::isTradingDay(day)) day = day.addDays(-1);
  // Until the day's first session opens the tape is the last session's, as a
  // quote server answers before the open (the charts show the same day).
  if (day == now.date()) {
    const auto parts = Universe::sessions(e, _universe.isHalfDay(e, day));
    const QTime open = parts.isEmpty() ? QTime(9, 30) : parts.front().open;
    if (now.time() <= open) {
      do {
        day = day.addDays(-1);
      } while (!Universe::isTradingDay(day));
    }
  }
  return day;
}

TickTape::Day& TickTape::dayOf(const QString& symbol, QDate date) {
  const QString key = symbol.toUpper() + QLatin1Char('|') + date.toString(Qt::ISODate);
  auto it = _days.find(key);
  if (it != _days.end()) return **it;
  auto d = std::make_shared<Day>();
  const Universe& u = _universe;
  const Security* s = u.lookup(symbol);
  if (s) {
    d->exchange = s->exchange;
    d->lot = std::max(1, s->lotSize);
    d->decimals = s->decimals;
  }
  d->random.seed(u.seed() ^ qHash(symbol.toLower()) ^ (static_cast<quint64>(date.toJulianDay()) << 20));
  const QDateTime now = clock::defaultClock().nowIn(QByteArray(tapeZoneId(d->exchange)));
  d->today = date == now.date() || date == tradingDay(symbol);
  const bool hk = d->exchange == Exchange::hk;
  const bool us = d->exchange == Exchange::us;
  const bool mainland = !hk && !us;
  d->nextTickerId = static_cast<qint64>(date.toJulianDay() % 1000) * 1'000'000 + 1;
  if (s && Universe::isTradingDay(date)) {
    const auto minutes = u.intraday(symbol, date);
    std::uniform_real_distribution<double> unit(0, 1);
    // The minutes carry the market's clock time: compared as clock texts.
    const QString nowText = now.toString(QLatin1String(kTapeTimeFormat));
    for (const IntradayMinute& m : minutes) {
      if (d->today && m.end.toString(QLatin1String(kTapeTimeFormat)) > nowText) break;
      const int n = tapeTradesInMinute(m.volume, d->lot);
      const double mid = static_cast<double>(m.price) / 1000.0;
      const double tick = tapeTickOf(d->exchange, mid);
      // Seconds of the minute in order; several trades may share one.
      std::vector<int> seconds(static_cast<std::size_t>(n));
      for (int& sec : seconds) sec = static_cast<int>(unit(d->random) * 60);
      std::sort(seconds.begin(), seconds.end());
      const QDateTime start = m.end.addSecs(-60);
      for (int sec : seconds) {
        TapeTrade t;
        const QDateTime at = start.addSecs(sec);
        t.time = at.toString(QLatin1String(kTapeTimeFormat));
        const double side = unit(d->random);
        t.direction = side < 0.45 ? 'B' : side < 0.9 ? 'S' : '-';
        const double bid = tapeOnTicks(mid - tick / 2, tick);
        const double ask = bid + tick;
        t.price = t.direction == 'B' ? ask : t.direction == 'S' ? bid : tapeOnTicks(mid, tick);
        t.volume = static_cast<qint64>(d->lot) * (1 + static_cast<qint64>(std::pow(unit(d->random), 3) * 40));
        const double kind = unit(d->random);
        t.type = kind < 0.9 || !hk ? QStringLiteral("0")
                 : kind < 0.94     ? QStringLiteral("4")
                 : kind < 0.96     ? QStringLiteral("22")
                                   : QString::number(100 + static_cast<int>((kind - 0.96) / 0.01));
        if (!mainland) t.tickerId = d->nextTickerId++;
        if (mainland) keepMainlandTradeDistinct(d->trades, t, d->lot);
        t.session = us ? tapeUsSession(at.time()) : 1;
        d->trades.push_back(std::move(t));
      }
    }
  }
  _days.insert(key, d);
  return *d;
}

std::vector<TapeTrade> TickTape::day(const QString& symbol, QDate date) {
  QMutexLocker locker(&_lock);
  return dayOf(symbol, date).trades;
}

TapeTrade TickTape::next(const QString& symbol, std::optional<double> lastPrice) {
  QMutexLocker locker(&_lock);
  Day& d = dayOf(symbol, tradingDay(symbol));
  const QDateTime now = clock::defaultClock().nowIn(QByteArray(tapeZoneId(d.exchange)));
  QString time = now.toString(QLatin1String(kTapeTimeFormat));
  // The tape never runs backwards, even on a clock set back.
  if (!d.trades.empty() && time < d.trades.back().time) time = d.trades.back().time;
  std::uniform_real_distribution<double> unit(0, 1);
  double last = lastPrice.value_or(d.trades.empty() ? 0 : d.trades.back().price);
  if (last <= 0) {
    const Security* s = _universe.lookup(symbol);
    last = s ? static_cast<double>(s->basePrice) / 1000.0 : 1.0;
  }
  // The live book the order pushes show: trades hit its best levels.
  const auto book = OrderBookState::of(_universe).book(symbol, last);
  const double tick = tapeTickOf(d.exchange, last);
  const double bid = !book.bids.empty() ? book.bids.front().price : tapeOnTicks(last - tick / 2, tick);
  const double ask = !book.asks.empty() ? book.asks.front().price : bid + tick;
  TapeTrade t;
  t.time = time;
  const double side = unit(d.random);
  t.direction = side < 0.45 ? 'B' : side < 0.9 ? 'S' : '-';
  t.price = t.direction == 'B' ? ask : t.direction == 'S' ? bid : tapeOnTicks((bid + ask) / 2, tick);
  t.volume = static_cast<qint64>(d.lot) * (1 + static_cast<qint64>(std::pow(unit(d.random), 3) * 40));
  t.type = QStringLiteral("0");
  if (d.exchange != Exchange::sh && d.exchange != Exchange::sz) {
    t.tickerId = d.nextTickerId++;
  } else {
    keepMainlandTradeDistinct(d.trades, t, d.lot);
  }
  t.session = d.exchange == Exchange::us ? tapeUsSession(now.time()) : 1;
  d.trades.push_back(t);
  return t;
}

frames::Fields TickTape::pushFields(const QString& symbol, const TapeTrade& t) const {
  const Security* s = _universe.lookup(symbol);
  const Exchange e = s ? s->exchange : Exchange::hk;
  frames::Fields f{{"time", t.time},
                   {"price", t.price},
                   {"volume", static_cast<quint32>(std::min<qint64>(t.volume, 0xffffffff))},
                   {"direction", std::string(1, t.direction)}};
  if (e == Exchange::hk) {
    f.insert(f.end(), {{"tickerId", static_cast<quint32>(t.tickerId.value_or(0))}, {"type", t.type}, {"cancelFlag", "N"}});
  } else if (e == Exchange::us) {
    f.insert(f.end(), {{"tickerId", static_cast<qint32>(t.tickerId.value_or(0) & 0x7fffffff)}, {"type", t.type},
                       {"sessionId", t.session}});
  }
  return f;
}

Json TickTape::toJson(const QString& symbol, const TapeTrade& t) {
  Json j{{"symbol", symbol.toStdString()},
         {"price", t.price},
         {"volume", t.volume},
         {"time", t.time.toStdString()},
         {"type", t.type.toStdString()},
         {"cancelFlag", "N"},
         {"direction", std::string(1, t.direction)}};
  if (t.tickerId) j["tickerId"] = *t.tickerId;
  if (symbol.endsWith(QLatin1String(".us"), Qt::CaseInsensitive)) j["sessionId"] = t.session;
  return j;
}

Json TickTape::tradeList(const Json& body) {
  const QString symbol = tapeSymbolOf(body);
  const Security* s = _universe.lookup(symbol);
  const bool us = s && s->exchange == Exchange::us;
  Json list = Json::array();
  if (!s) return us ? list : Json{{"list", list}};
  const auto text = [&](const char* key) -> std::optional<QString> {
    if (!body.contains(key) || body[key].is_null()) return std::nullopt;
    if (body[key].is_string()) return json::qstr(body[key]);
    if (body[key].is_number_integer()) return QString::number(body[key].get<qint64>());
    return std::nullopt;
  };
  const std::optional<QString> cursorId = text("tickerId");
  const std::optional<QString> cursorTime = text("time");
  const int pageSize = body.contains("pageSize") && body["pageSize"].is_number_integer()
                           ? std::clamp(body["pageSize"].get<int>(), 1, 1000)
                           : 20;
  const int session = body.contains("sessionId") && body["sessionId"].is_number_integer() ? body["sessionId"].get<int>() : 2;
  QDate date = tradingDay(s->symbol);
  if (cursorTime) {
    const QDate asked = QDate::fromString(cursorTime->left(10), Qt::ISODate);
    if (asked.isValid()) date = asked;
  }
  QMutexLocker locker(&_lock);
  const bool oneSession = us && session != 2 && session != 0;
  const auto hasTrades = [&](const QDate& day) {
    const auto& dayTrades = dayOf(s->symbol, day).trades;
    if (!oneSession) return !dayTrades.empty();
    return std::any_of(dayTrades.begin(), dayTrades.end(), [&](const TapeTrade& t) { return t.session == session; });
  };
  // Before today's first trade (of the asked US session) the newest page is
  // the last trading day's.
  if (!cursorTime) {
    for (int back = 0; back < 7 && !hasTrades(date); ++back) {
      date = date.addDays(-1);
      while (!Universe::isTradingDay(date)) date = date.addDays(-1);
    }
  }
  const auto& trades = dayOf(s->symbol, date).trades;
  // From the cursor trade itself backwards.
  auto end = trades.end();
  if (cursorId && !cursorId->isEmpty() && s->exchange != Exchange::sh && s->exchange != Exchange::sz) {
    bool ok = false;
    const qint64 id = cursorId->toLongLong(&ok);
    if (ok) {
      end = std::find_if(trades.begin(), trades.end(), [id](const TapeTrade& t) { return t.tickerId == id; });
      if (end != trades.end()) ++end;
    }
  } else if (cursorTime) {
    end = std::upper_bound(trades.begin(), trades.end(), *cursorTime,
                           [](const QString& time, const TapeTrade& t) { return time < t.time; });
  }
  for (auto it = std::make_reverse_iterator(end); it != trades.rend() && static_cast<int>(list.size()) < pageSize; ++it) {
    if (oneSession && it->session != session) continue;
    list.push_back(toJson(s->symbol, *it));
  }
  return us ? list : Json{{"list", list}};
}

TradePusher::TradePusher(MarketFeed& feed, QObject* parent) : QObject(parent), _feed(feed) {
  _feed.setFieldSource(FeedKind::trade, [this](const QString& symbol) {
    auto& tape = TickTape::of(_feed.simulator().universe());
    return tape.pushFields(symbol, tape.next(symbol, _feed.lastPrice(symbol).last));
  });
  _timer.setInterval(10);
  connect(&_timer, &QTimer::timeout, this, &TradePusher::pushLive);
}

TradePusher::~TradePusher() { _feed.setFieldSource(FeedKind::trade, {}); }

void TradePusher::setRate(double perSecond) {
  _rate = std::max(0.0, perSecond);
  _credit = 0;
  _lastMs = clock::defaultClock().monotonicMs();
  if (_rate > 0) {
    _timer.start();
  } else {
    _timer.stop();
  }
}

void TradePusher::pushLive() {
  const qint64 now = clock::defaultClock().monotonicMs();
  _credit += static_cast<double>(now - _lastMs) * _rate / 1000.0;
  _lastMs = now;
  const int due = static_cast<int>(_credit);
  if (due <= 0) return;
  _credit -= due;
  auto& tape = TickTape::of(_feed.simulator().universe());
  for (Market market : {Market::hk, Market::us, Market::hs}) {
    QStringList symbols;
    for (const auto& sub : _feed.subscriptions(market)) {
      if (sub.kind == FeedKind::trade && !symbols.contains(sub.symbol, Qt::CaseInsensitive)) symbols.push_back(sub.symbol);
    }
    for (const QString& symbol : symbols) {
      const double last = _feed.lastPrice(symbol).last;
      for (int i = 0; i < due; ++i) {
        _feed.pushKind(market, FeedKind::trade, symbol, tape.pushFields(symbol, tape.next(symbol, last)));
        ++_pushed;
      }
    }
  }
}

}  // namespace qorvi::sim
