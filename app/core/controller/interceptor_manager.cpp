#include "app/core/controller/interceptor_manager.h"

namespace qorvi::controller {

InterceptorManager::InterceptorManager(std::vector<std::shared_ptr<Interceptor>> interceptors)
    : _interceptors(std::move(interceptors)) {}

QCoro::Task<bool> InterceptorManager::intercept(std::shared_ptr<const Target> target) {
  // A copy: the list must not change under a run that waits.
  const std::vector<std::shared_ptr<Interceptor>> interceptors = _interceptors;
  for (const auto& interceptor : interceptors) {
    QCoro::Task<bool> stopped = interceptor->intercept(target);
    if (co_await std::move(stopped)) {
      co_return true;
    }
  }
  co_return false;
}

}  // namespace qorvi::controller
