#include "app/module/utils/base/trade_calendar.h"

#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/base/trade_calendar_p.h"
#include "async/spawn.h"
#include "clock/clock.h"
#include "safe_convert/map_extensions.h"

#include <QHash>
#include <QPair>

namespace qorvi::module {

using core::MarketType;

TradeDayType tradeDayTypeOf(const QString& tradeStatus) {
  if (tradeStatus == u"Y") {
    return TradeDayType::full_day;
  }
  if (tradeStatus == u"H") {
    return TradeDayType::half_day;
  }
  return TradeDayType::none;
}

namespace calendar_detail {

QCoro::Task<void> fetchTradeDayType(QString path, Json body, async::Completer<Answer> done,
                                    std::function<void(const Answer&)> settle) {
  std::optional<core::Result<Json, core::CError>> result;
  try {
    core::BrokerPostOptions options;
    options.data = std::move(body);
    const core::BrokerRequest::Formatter<Json> payload = [](const Json& map) { return map; };
    auto request = core::BrokerRequest::post<Json>(std::move(path), std::move(options), payload);
    result.emplace(co_await std::move(request));
  } catch (...) {
    settle(std::nullopt);
    done.complete(std::nullopt);
    throw;  // to the error guard
  }
  Answer answer;
  if (result->isSuccess()) {
    answer = tradeDayTypeOf(safe_convert::getString(result->success(), "tradeStatus"));
  }
  // Settled before the waiters resume, so one that asks again at once sees
  // the kept answer, or starts afresh after a failure.
  settle(answer);
  done.complete(answer);
}

quint64 nextRequestId() {
  static quint64 next = 0;
  return ++next;
}

}  // namespace calendar_detail

namespace {

using namespace calendar_detail;

QString marketCode(MarketType market) {
  switch (market) {
    case MarketType::hk: return QStringLiteral("HK");
    case MarketType::us: return QStringLiteral("US");
    case MarketType::sh: return QStringLiteral("SH");
    case MarketType::sz: return QStringLiteral("SZ");
    case MarketType::unknown: break;
  }
  return QString();
}

// Dates are the market's own; an unknown market is dated in Hong Kong, the
// broker's home.
QTimeZone marketZone(MarketType market) {
  switch (market) {
    case MarketType::us: return clock::timeZone(clock::kNewYork);
    case MarketType::sh:
    case MarketType::sz: return clock::timeZone(clock::kShanghai);
    case MarketType::hk:
    case MarketType::unknown: break;
  }
  return clock::timeZone(clock::kHongKong);
}

struct Entry {
  quint64 id = 0;
  QDate marketDate;  // the asked day, or for the latest day the market's date when asked
  Pending future;
};

struct CalendarState {
  QHash<QPair<int, QDate>, Entry> days;
  QHash<int, Entry> latest;
};

CalendarState& calendar() {
  static CalendarState state;
  return state;
}

constexpr char kTradingDayPath[] = "/quotation/market/getTradingDay";

// Starts the request for one entry; `forget` drops the entry when it failed,
// if it is still the one this request made.
template <typename Forget>
Pending startRequest(Entry& slot, QDate marketDate, Json body, Forget forget) {
  async::Completer<Answer> done;
  slot = Entry{nextRequestId(), marketDate, done.future()};
  const quint64 id = slot.id;
  Pending future = slot.future;
  // The entry is in place before the request starts: an answer that comes at
  // once still finds it.
  async::spawn(fetchTradeDayType(QString::fromLatin1(kTradingDayPath), std::move(body), done,
                                 [forget, id](const Answer& answer) {
                                   if (!answer) {
                                     forget(id);
                                   }
                                 }));
  return future;
}

Pending dayFuture(const QDateTime& date, MarketType market) {
  const QDate day = date.toTimeZone(marketZone(market)).date();
  const QPair<int, QDate> key(static_cast<int>(market), day);
  auto& days = calendar().days;
  if (auto it = days.constFind(key); it != days.constEnd()) {
    return it->future;
  }
  Json body = Json::object();
  body["market"] = marketCode(market).toStdString();
  body["timestamp"] = date.toMSecsSinceEpoch();
  return startRequest(days[key], day, std::move(body), [key](quint64 id) {
    auto& map = calendar().days;
    if (auto it = map.find(key); it != map.end() && it->id == id) {
      map.erase(it);
    }
  });
}

Pending latestFuture(MarketType market) {
  const QDate today = clock::defaultClock().todayIn(marketZone(market));
  const int key = static_cast<int>(market);
  auto& latest = calendar().latest;
  if (auto it = latest.constFind(key); it != latest.constEnd() && it->marketDate == today) {
    return it->future;
  }
  Json body = Json::object();
  body["market"] = marketCode(market).toStdString();
  body["timestamp"] = nullptr;
  return startRequest(latest[key], today, std::move(body), [key](quint64 id) {
    auto& map = calendar().latest;
    if (auto it = map.find(key); it != map.end() && it->id == id) {
      map.erase(it);
    }
  });
}

}  // namespace

QCoro::Task<std::optional<TradeDayType>> TradeCalendar::getTradeDayType(std::optional<QDateTime> date,
                                                                        MarketType market) {
  const Pending pending = date ? dayFuture(*date, market) : latestFuture(market);
  co_return co_await pending;
}

void TradeCalendar::clear() {
  calendar().days.clear();
  calendar().latest.clear();
}

}  // namespace qorvi::module
