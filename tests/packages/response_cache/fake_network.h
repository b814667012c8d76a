// Drives an interceptor as a Request would (request hooks, then the network,
// then response or error hooks) with a network whose answers the test gives
// by hand, one pending call at a time.
#pragma once

#include "app_core/request/interceptor.h"
#include "async/completer.h"

#include <QCoro/QCoroTask>
#include <deque>
#include <memory>
#include <optional>

namespace qorvi::response_cache::test {

using namespace app_core::request;

class FakeNetwork final {
public:
  struct Call {
    RequestOptions options;
    async::Completer<HttpResult> reply;
  };

  // Every call the network has seen, in order.
  [[nodiscard]] const std::deque<std::shared_ptr<Call>>& calls() const { return _calls; }
  [[nodiscard]] std::size_t hits() const { return _calls.size(); }

  QCoro::Task<HttpResult> send(RequestOptions options) {
    auto call = std::make_shared<Call>(Call{std::move(options), {}});
    _calls.push_back(call);
    async::SharedFuture<HttpResult> reply = call->reply.future();
    co_return co_await reply;
  }

  // Answers call `index` with status and JSON body.
  void answer(std::size_t index, int status, Json body) {
    Response response;
    response.statusCode = status;
    response.data = std::make_shared<const Json>(std::move(body));
    response.requestOptions = _calls.at(index)->options;
    _calls.at(index)->reply.complete(HttpResult(std::move(response)));
  }
  void fail(std::size_t index, HttpErrorKind kind, Delivery delivery = Delivery::unknown) {
    HttpError error;
    error.kind = kind;
    error.delivery = delivery;
    error.message = QStringLiteral("network failure");
    error.requestOptions = _calls.at(index)->options;
    _calls.at(index)->reply.complete(HttpResult(std::move(error)));
  }

private:
  std::deque<std::shared_ptr<Call>> _calls;
};

// What the caller of one request ends up with, and which hooks ran.
struct Outcome {
  std::optional<HttpResult> result;
  bool responseHooksRan = false;
  bool errorHooksRan = false;

  [[nodiscard]] bool done() const { return result.has_value(); }
  [[nodiscard]] const Response& response() const { return result->value(); }
  [[nodiscard]] const HttpError& error() const { return result->error(); }
};

inline QCoro::Task<HttpResult> errorHooks(Interceptor& chain, HttpError error, Outcome& out) {
  out.errorHooksRan = true;
  ErrorStep step = co_await chain.onError(std::move(error));
  if (auto* resolved = std::get_if<StepResolve>(&step)) {
    co_return HttpResult(std::move(resolved->response));
  }
  if (auto* next = std::get_if<StepNext<HttpError>>(&step)) {
    co_return HttpResult(std::move(next->value));
  }
  co_return HttpResult(std::get<StepReject>(std::move(step)).error);
}

inline QCoro::Task<HttpResult> runOnce(Interceptor& chain, FakeNetwork& network, RequestOptions options,
                                       Outcome& out) {
  RequestStep step = co_await chain.onRequest(std::move(options));
  if (auto* resolved = std::get_if<StepResolve>(&step)) {
    co_return HttpResult(std::move(resolved->response));
  }
  if (auto* rejected = std::get_if<StepReject>(&step)) {
    if (!rejected->runErrorHooks) {
      co_return HttpResult(std::move(rejected->error));
    }
    co_return co_await errorHooks(chain, std::move(rejected->error), out);
  }
  HttpResult reply = co_await network.send(std::get<StepNext<RequestOptions>>(std::move(step)).value);
  if (!reply) {
    co_return co_await errorHooks(chain, reply.error(), out);
  }
  out.responseHooksRan = true;
  ResponseStep answered = co_await chain.onResponse(std::move(*reply));
  if (auto* next = std::get_if<StepNext<Response>>(&answered)) {
    co_return HttpResult(std::move(next->value));
  }
  if (auto* resolved = std::get_if<StepResolve>(&answered)) {
    co_return HttpResult(std::move(resolved->response));
  }
  co_return co_await errorHooks(chain, std::get<StepReject>(std::move(answered)).error, out);
}

// Starts one request; the outcome fills in when it ends.
inline std::shared_ptr<Outcome> start(Interceptor& chain, FakeNetwork& network, RequestOptions options) {
  auto out = std::make_shared<Outcome>();
  [](Interceptor& c, FakeNetwork& n, RequestOptions o, std::shared_ptr<Outcome> keep) -> QCoro::Task<void> {
    HttpResult result = co_await runOnce(c, n, std::move(o), *keep);
    keep->result = std::move(result);
  }(chain, network, std::move(options), out);
  return out;
}

}  // namespace qorvi::response_cache::test
