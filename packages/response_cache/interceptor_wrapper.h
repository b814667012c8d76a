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
  using Steps = std::shared_ptr<const std::vector<ControllableInterceptorPtr>>;

  // Runs the first `count` steps backwards, starting from `value`. The steps
  // are held by the pass, so a client rebuilt meanwhile does not pull them away.
  static QCoro::Task<Value> reversePass(Steps steps, std::size_t count, Value value);

  Steps _steps;
};

}  // namespace qorvi::response_cache
