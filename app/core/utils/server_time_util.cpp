#include "app/core/utils/server_time_util.h"

#include "app/core/utils/date_time_utils.h"
#include "app/core/utils/logPanel/global_log.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/safe_convert.h"
#include "clock/clock.h"

namespace qorvi::core {

namespace {

struct ServerClock {
  std::optional<qint64> offset;
  std::optional<qint64> lastSync;
};

ServerClock& serverClock() {
  static ServerClock state;
  return state;
}

qint64 localMs() { return clock::defaultClock().msSinceEpoch(); }

QDateTime serverNow() {
  return QDateTime::fromMSecsSinceEpoch(localMs() + serverClock().offset.value_or(0), Qt::UTC);
}

}  // namespace

QCoro::Task<void> ServerTimeUtil::synchronise() {
  try {
    const qint64 t0 = localMs();
    BrokerPostOptions options;
    options.data = Json::object();
    options.cacheStrategy = response_cache::CacheStrategy::none(false);
    auto request = TradeRequest::post<Json>(kCurrentTimePath, std::move(options));
    const Result<Json, CError> answer = co_await std::move(request);
    const qint64 t1 = localMs();
    qint64 server = t1;
    if (answer.isSuccess()) {
      const qint64 reported = asInt(answer.success(), "currentTime");
      if (reported > 0) server = reported;
    }
    // server − (t0 + t1) / 2 in whole milliseconds, cut toward zero.
    serverClock().offset = (2 * server - (t0 + t1)) / 2;
    serverClock().lastSync = t1;
  } catch (const std::exception& e) {
    GlobalLog::instance().debug(QStringLiteral("同步服务器时间异常：") + QString::fromUtf8(e.what()));
    if (!serverClock().offset) serverClock().offset = 0;
  }
}

QCoro::Task<QDateTime> ServerTimeUtil::fetchServerTime() {
  const ServerClock& state = serverClock();
  if (!state.offset || !state.lastSync || localMs() - *state.lastSync >= kResyncMs) {
    co_await synchronise();
  }
  co_return serverNow();
}

QCoro::Task<QDateTime> ServerTimeUtil::getServerTime() {
  if (!serverClock().offset) {
    QDateTime fetched = co_await fetchServerTime();
    co_return fetched;
  }
  co_return serverNow();
}

QCoro::Task<QDateTime> ServerTimeUtil::fetchBeijingTime() {
  const QDateTime server = co_await fetchServerTime();
  co_return DateTimeUtils::toBeijingDateTime(server);
}

QCoro::Task<QDateTime> ServerTimeUtil::getServerBeijingTime() {
  const QDateTime server = co_await getServerTime();
  co_return DateTimeUtils::toBeijingDateTime(server);
}

std::optional<qint64> ServerTimeUtil::offsetMs() { return serverClock().offset; }

std::optional<qint64> ServerTimeUtil::lastSyncMs() { return serverClock().lastSync; }

void ServerTimeUtil::reset() { serverClock() = ServerClock{}; }

}  // namespace qorvi::core
