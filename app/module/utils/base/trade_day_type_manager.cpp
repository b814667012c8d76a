#include "app/module/utils/base/trade_day_type_manager.h"

#include "app/module/utils/base/trade_calendar_p.h"
#include "async/spawn.h"
#include "clock/clock.h"

namespace qorvi::module {

namespace {

using namespace calendar_detail;

struct TodayState {
  // The answer and the Hong Kong date it is for.
  std::optional<QDate> date;
  TradeDayType type = TradeDayType::none;
  // The request in flight and the date it asks about.
  quint64 pendingId = 0;
  QDate pendingDate;
  Pending pending;
};

TodayState& today() {
  static TodayState state;
  return state;
}

}  // namespace

QCoro::Task<std::optional<TradeDayType>> TradeDayTypeManager::getTodayTradeDayType() {
  const QDateTime now = clock::defaultClock().nowUtc();
  const QDate date = now.toTimeZone(clock::timeZone(clock::kHongKong)).date();
  TodayState& s = today();
  if (s.date == date) {
    co_return s.type;
  }
  Pending pending;
  if (s.pendingId != 0 && s.pendingDate == date) {
    pending = s.pending;
  } else {
    async::Completer<Answer> done;
    pending = done.future();
    const quint64 id = nextRequestId();
    s.pendingId = id;
    s.pendingDate = date;
    s.pending = pending;
    Json body = Json::object();
    body["market"] = "HK";
    body["timestamp"] = now.toMSecsSinceEpoch();
    async::spawn(fetchTradeDayType(QStringLiteral("/quotation/trade/getTradingDayStatus"), std::move(body), done,
                                   [id, date](const Answer& answer) {
                                     TodayState& state = today();
                                     if (state.pendingId != id) {
                                       return;  // cleared meanwhile
                                     }
                                     state.pendingId = 0;
                                     state.pending = {};
                                     if (answer) {
                                       state.date = date;
                                       state.type = *answer;
                                     }
                                   }));
  }
  co_return co_await pending;
}

void TradeDayTypeManager::clear() { today() = TodayState(); }

}  // namespace qorvi::module
