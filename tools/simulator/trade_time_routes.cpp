#include "simulator/trade_time_routes.h"

#include "clock/clock.h"

namespace qorvi::sim {

HttpReply TradeTimeBook::currentTime(const RecordedRequest& request) const {
  if (request.method != "POST") return HttpReply::failure(QStringLiteral("405"), QStringLiteral("POST only"));
  if (_answer) return HttpReply::success({{"currentTime", *_answer}});
  return HttpReply::success({{"currentTime", clock::defaultClock().msSinceEpoch() + _offsetMs}});
}

void TradeTimeBook::install(const RouteAdder& add) {
  add(Service::trade, QLatin1String(kCurrentTimePath), [this](const RecordedRequest& r) { return currentTime(r); });
}

}  // namespace qorvi::sim
