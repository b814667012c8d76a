#include "app/module/utils/function/deposit_enable_checker.h"

#include "app/core/utils/request/broker_request.h"
#include "app/widgets/loading/qorv_loading.h"
#include "clock/clock.h"
#include "response_cache/cache_strategy.h"

namespace qorvi::module::function {

DepositEnableChecker& DepositEnableChecker::shared() {
  static DepositEnableChecker checker(clock::defaultClock());
  return checker;
}

DepositEnableChecker::DepositEnableChecker(clock::Clock& clock)
    : _clock(clock), _lastRequestMs(clock.monotonicMs() - 3000) {}

QCoro::Task<bool> DepositEnableChecker::checkDepositEnable() {
  QCoro::Task<bool> checked = shared().check();
  co_return co_await std::move(checked);
}

QCoro::Task<bool> DepositEnableChecker::check() {
  if (_last && _clock.monotonicMs() - _lastRequestMs < kReuseMs) co_return decide(*_last);
  _lastRequestMs = _clock.monotonicMs();
  core::BrokerPostOptions options;
  // A check is a question about now: never an old answer from the cache.
  options.cacheStrategy = response_cache::CacheStrategy::none(false);
  QCoro::Task<core::Result<Json, core::CError>> sent = core::TradeRequest::post<Json>(kPath, std::move(options));
  const core::Result<Json, core::CError> result = co_await std::move(sent);
  Answer answer;
  answer.success = result.isSuccess();
  if (!answer.success) {
    answer.code = result.failure().code.value_or(QString());
    answer.message = result.failure().msg.value_or(QString());
  }
  _last = answer;
  co_return decide(answer);
}

bool DepositEnableChecker::decide(const Answer& answer) {
  if (answer.success) return true;
  if (answer.code == kBlockedCode) {
    ui::QORVLoading::showToast(answer.message);
    return false;
  }
  return true;
}

}  // namespace qorvi::module::function
