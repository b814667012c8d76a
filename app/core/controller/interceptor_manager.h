// The controller's interceptors, run one after the other in order.
#pragma once

#include "app/core/controller/interceptor.h"

#include <vector>

namespace qorvi::controller {

class InterceptorManager final {
public:
  explicit InterceptorManager(std::vector<std::shared_ptr<Interceptor>> interceptors);

  // Each is awaited before the next starts; the first that answers true ends
  // the run with true. False when none stops it (or there are none).
  [[nodiscard]] QCoro::Task<bool> intercept(std::shared_ptr<const Target> target);

  [[nodiscard]] const std::vector<std::shared_ptr<Interceptor>>& interceptors() const { return _interceptors; }

private:
  std::vector<std::shared_ptr<Interceptor>> _interceptors;
};

}  // namespace qorvi::controller
