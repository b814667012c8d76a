// A check run before a page opens or an action runs.
#pragma once

#include <QCoro/QCoroTask>
#include <memory>

namespace qorvi::controller {

class Target;

class Interceptor {
public:
  virtual ~Interceptor() = default;
  // True: the navigation must not happen.
  [[nodiscard]] virtual QCoro::Task<bool> intercept(std::shared_ptr<const Target> target) = 0;

protected:
  Interceptor() = default;
};

}  // namespace qorvi::controller
