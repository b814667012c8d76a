#include "response_cache/interceptor_wrapper.h"

#include "response_cache/request_options_helper.h"

#include <exception>

namespace qorvi::response_cache {

namespace {

using app_core::request::Delivery;
using app_core::request::HttpErrorKind;
using app_core::request::StepReject;
using app_core::request::StepResolve;

// The request without its decoded body (the bytes stay): enough to say which
// request a failure belongs to, without copying a large body per step.
RequestOptions withoutBody(const RequestOptions& o) {
  RequestOptions c;
  c.baseUrl = o.baseUrl;
  c.path = o.path;
  c.method = o.method;
  c.queryParameters = o.queryParameters;
  c.headers = o.headers;
  c.bodyBytes = o.bodyBytes;
  c.extra = o.extra;
  c.cancelToken = o.cancelToken;
  c.connectTimeoutMs = o.connectTimeoutMs;
  c.sendTimeoutMs = o.sendTimeoutMs;
  c.receiveTimeoutMs = o.receiveTimeoutMs;
  c.followRedirects = o.followRedirects;
  c.internals = o.internals;
  return c;
}

// A failure for an error a step raised: an HttpError stays as it is; anything
// else becomes one carrying the request.
HttpError raisedError(std::exception_ptr raised, RequestOptions options, Delivery delivery) {
  HttpError error;
  error.kind = HttpErrorKind::unknown;
  error.delivery = delivery;
  error.requestOptions = std::move(options);
  try {
    std::rethrow_exception(raised);
  } catch (const HttpError& e) {
    return e;
  } catch (const std::exception& e) {
    error.message = QString::fromUtf8(e.what());
  } catch (...) {
    error.message = QStringLiteral("unknown error in the response cache");
  }
  return error;
}

RequestOptions& optionsOf(std::variant<Response, HttpError>& value) {
  return std::visit([](auto& v) -> RequestOptions& { return v.requestOptions; }, value);
}

}  // namespace

InterceptorWrapper::InterceptorWrapper(std::vector<ControllableInterceptorPtr> steps)
    : _steps(std::move(steps)), _reversed(_steps.rbegin(), _steps.rend()) {}

QCoro::Task<app_core::request::RequestStep> InterceptorWrapper::onRequest(RequestOptions options) {
  RequestOptions context = withoutBody(options);
  std::vector<ControllableInterceptorPtr> passed;
  std::optional<Value> stopped;
  for (const ControllableInterceptorPtr& step : _steps) {
    RequestHandler handler;
    std::exception_ptr raised;
    try {
      step->onRequest(std::move(options), handler);
    } catch (...) {
      raised = std::current_exception();
    }
    if (raised) {
      // A step that passed the request on and then raised still says which
      // request it was, key included.
      const auto& completed = handler.result();
      const auto* latest = completed ? std::get_if<RequestOptions>(&completed->value) : nullptr;
      stopped = raisedError(raised, latest ? withoutBody(*latest) : context, Delivery::notSent);
      break;
    }
    InterceptorState state = co_await handler;
    if (state.type == ResultType::next) {
      options = std::get<RequestOptions>(std::move(state.value));
      context.internals = options.internals;
      passed.push_back(step);
      continue;
    }
    if (state.type == ResultType::resolve) {
      stopped = std::get<Response>(std::move(state.value));
    } else {
      stopped = std::get<HttpError>(std::move(state.value));
    }
    break;
  }
  if (!stopped) {
    co_return next(std::move(options));
  }
  std::vector<ControllableInterceptorPtr> reversed(passed.rbegin(), passed.rend());
  QCoro::Task<Value> reversing = reversePass(std::move(reversed), std::move(*stopped), context);
  Value result = co_await std::move(reversing);
  RequestOptionsHelper::markHandled(optionsOf(result));
  if (auto* response = std::get_if<Response>(&result)) {
    co_return StepResolve{std::move(*response), false};
  }
  co_return StepReject{std::get<HttpError>(std::move(result)), true};
}

QCoro::Task<app_core::request::ResponseStep> InterceptorWrapper::onResponse(Response response) {
  if (RequestOptionsHelper::handledByChain(response.requestOptions)) {
    co_return next(std::move(response));
  }
  RequestOptions context = withoutBody(response.requestOptions);
  QCoro::Task<Value> reversing = reversePass(_reversed, std::move(response), std::move(context));
  Value result = co_await std::move(reversing);
  if (auto* answer = std::get_if<Response>(&result)) {
    co_return next(std::move(*answer));
  }
  auto& error = std::get<HttpError>(result);
  // Already through the chain: its error pass must not run it again.
  RequestOptionsHelper::markHandled(error.requestOptions);
  co_return StepReject{std::move(error), true};
}

QCoro::Task<app_core::request::ErrorStep> InterceptorWrapper::onError(HttpError error) {
  if (RequestOptionsHelper::handledByChain(error.requestOptions)) {
    co_return next(std::move(error));
  }
  RequestOptions context = withoutBody(error.requestOptions);
  QCoro::Task<Value> reversing = reversePass(_reversed, std::move(error), std::move(context));
  Value result = co_await std::move(reversing);
  if (auto* answer = std::get_if<Response>(&result)) {
    RequestOptionsHelper::markHandled(answer->requestOptions);
    co_return StepResolve{std::move(*answer), false};
  }
  co_return next(std::get<HttpError>(std::move(result)));
}

QCoro::Task<InterceptorWrapper::Value> InterceptorWrapper::reversePass(std::vector<ControllableInterceptorPtr> steps,
                                                                       Value value, RequestOptions context) {
  for (const ControllableInterceptorPtr& step : steps) {
    const bool isResponse = std::holds_alternative<Response>(value);
    const Delivery delivery = isResponse ? Delivery::answered : std::get<HttpError>(value).delivery;
    std::exception_ptr raised;
    std::optional<InterceptorState> state;
    if (isResponse) {
      ResponseHandler handler;
      try {
        step->onResponse(std::get<Response>(std::move(value)), handler);
      } catch (...) {
        raised = std::current_exception();
      }
      if (!raised) {
        state = co_await handler;
      }
    } else {
      ErrorHandler handler;
      try {
        step->onError(std::get<HttpError>(std::move(value)), handler);
      } catch (...) {
        raised = std::current_exception();
      }
      if (!raised) {
        state = co_await handler;
      }
    }
    if (raised) {
      value = raisedError(raised, context, delivery);
      continue;
    }
    if (auto* response = std::get_if<Response>(&state->value)) {
      value = std::move(*response);
    } else if (auto* error = std::get_if<HttpError>(&state->value)) {
      value = std::move(*error);
    } else {
      // A response or error handler carries no request options.
      value = raisedError(std::make_exception_ptr(std::logic_error("a step answered with request options")),
                          context, delivery);
    }
  }
  co_return value;
}

}  // namespace qorvi::response_cache
