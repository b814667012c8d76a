// One step of a Request's chain. Every hook is a coroutine that ends by saying
// what happens next; the default hooks pass the value on unchanged.
//
// How a Request runs its chain (interceptors in list order, HttpLogInterceptor
// first, for requests, responses and errors alike):
//  - onRequest: next(options) goes on to the following interceptor, and after
//    the last to the network. resolve(response) answers at once; the response
//    hooks run only when `runResponseHooks` is set. reject(error) fails at
//    once; the error hooks run (from the first interceptor) only when
//    `runErrorHooks` is set.
//  - onResponse (every answer the network gives with an accepted status):
//    next(response) continues; resolve(response) ends the pass with it;
//    reject(error) turns it into a failure and runs the error hooks.
//  - onError (every failure, network or rejected): next(error) continues;
//    resolve(response) turns it into an answer and ends; reject(error) ends
//    the pass with that failure.
#pragma once

#include "app_core/request/http_types.h"

#include <QCoro/QCoroTask>
#include <variant>

namespace qorvi::app_core::request {

template <class T>
struct StepNext {
  T value;
};
struct StepResolve {
  Response response;
  bool runResponseHooks = false;
};
struct StepReject {
  HttpError error;
  bool runErrorHooks = false;
};

using RequestStep = std::variant<StepNext<RequestOptions>, StepResolve, StepReject>;
using ResponseStep = std::variant<StepNext<Response>, StepResolve, StepReject>;
using ErrorStep = std::variant<StepNext<HttpError>, StepResolve, StepReject>;

class Interceptor {
public:
  Interceptor() = default;
  Interceptor(const Interceptor&) = delete;
  Interceptor& operator=(const Interceptor&) = delete;
  virtual ~Interceptor() = default;

  virtual QCoro::Task<RequestStep> onRequest(RequestOptions options);
  virtual QCoro::Task<ResponseStep> onResponse(Response response);
  virtual QCoro::Task<ErrorStep> onError(HttpError error);

protected:
  static RequestStep next(RequestOptions options) { return StepNext<RequestOptions>{std::move(options)}; }
  static ResponseStep next(Response response) { return StepNext<Response>{std::move(response)}; }
  static ErrorStep next(HttpError error) { return StepNext<HttpError>{std::move(error)}; }
};

using InterceptorPtr = std::shared_ptr<Interceptor>;

}  // namespace qorvi::app_core::request
