// The cache chain as one interceptor of a Request: it runs its steps in order
// on each request, waiting for each step's handler, and the steps that passed
// in reverse order on the answer or failure. An answer or failure the chain
// gives itself (from the store, or a twin's) is marked, so the chain's own
// response and error passes leave it alone.
#pragma once

#include "app_core/request/interceptor.h"
#include "response_cache/controllable_interceptor.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <variant>
#include <vector>

namespace qorvi::response_cache {

using ControllableInterceptorPtr = std::shared_ptr<ControllableInterceptor>;

class InterceptorWrapper final : public app_core::request::Interceptor {
public:
  explicit InterceptorWrapper(std::vector<ControllableInterceptorPtr> steps);

  QCoro::Task<app_core::request::RequestStep> onRequest(RequestOptions options) override;
  QCoro::Task<app_core::request::ResponseStep> onResponse(Response response) override;
  QCoro::Task<app_core::request::ErrorStep> onError(HttpError error) override;

private:
  using Value = std::variant<Response, HttpError>;

  // Runs `steps` in the given order, starting from `value`. `context` is what
  // a failure raised by a step carries when the value it was given is gone.
  static QCoro::Task<Value> reversePass(std::vector<ControllableInterceptorPtr> steps, Value value,
                                        RequestOptions context);

  std::vector<ControllableInterceptorPtr> _steps;
  std::vector<ControllableInterceptorPtr> _reversed;
};

}  // namespace qorvi::response_cache
