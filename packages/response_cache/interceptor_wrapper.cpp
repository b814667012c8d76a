#include "response_cache/interceptor_wrapper.h"

#include "response_cache/request_options_helper.h"

#include <exception>

namespace qorvi::response_cache {

namespace {

using app_core::request::Delivery;
using app_core::request::HttpErrorKind;
using app_core::request::StepReject;
using app_core::request::StepResolve;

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
    : _steps(std::make_shared<const std::vector<ControllableInterceptorPtr>>(std::move(steps))) {}

QCoro::Task<app_core::request::RequestStep> InterceptorWrapper::onRequest(RequestOptions options) {
  const Steps steps = _steps;
  std::size_t passed = 0;
  std::optional<Value> stopped;
  for (const ControllableInterceptorPtr& step : *steps) {
    RequestHandler handler;
    std::exception_ptr raised;
    try {
      step->onRequest(std::move(options), handler);
    } catch (...) {
      raised = std::current_exception();
    }
    if (raised) {
      // A step that passed the request on and then raised still says which
      // request it was; otherwise the request is still here.
      const auto& completed = handler.result();
      const auto* latest = completed ? std::get_if<RequestOptions>(&completed->value) : nullptr;
      stopped = raisedError(raised, latest ? *latest : std::move(options), Delivery::notSent);
      break;
    }
    InterceptorState state = co_await handler;
    if (state.type == ResultType::next) {
      options = std::get<RequestOptions>(std::move(state.value));
      ++passed;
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
  QCoro::Task<Value> reversing = reversePass(steps, passed, std::move(*stopped));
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
  QCoro::Task<Value> reversing = reversePass(_steps, _steps->size(), std::move(response));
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
  QCoro::Task<Value> reversing = reversePass(_steps, _steps->size(), std::move(error));
  Value result = co_await std::move(reversing);
  if (auto* answer = std::get_if<Response>(&result)) {
    RequestOptionsHelper::markHandled(answer->requestOptions);
    co_return StepResolve{std::move(*answer), false};
  }
  co_return next(std::get<HttpError>(std::move(result)));
}

QCoro::Task<InterceptorWrapper::Value> InterceptorWrapper::reversePass(Steps steps, std::size_t count, Value value) {
  for (std::size_t i = count; i-- > 0;) {
    ControllableInterceptor& step = *(*steps)[i];
    const bool isResponse = std::holds_alternative<Response>(value);
    const Delivery delivery = isResponse ? Delivery::answered : std::get<HttpError>(value).delivery;
    std::exception_ptr raised;
    std::optional<InterceptorState> state;
    if (isResponse) {
      ResponseHandler handler;
      try {
        step.onResponse(std::move(std::get<Response>(value)), handler);
      } catch (...) {
        raised = std::current_exception();
        state = handler.result();
      }
      if (!raised) {
        state = co_await handler;
      }
    } else {
      ErrorHandler handler;
      try {
        step.onError(std::move(std::get<HttpError>(value)), handler);
      } catch (...) {
        raised = std::current_exception();
        state = handler.result();
      }
      if (!raised) {
        state = co_await handler;
      }
    }
    if (raised) {
      // The options of the value being processed: as the step passed it on,
      // or as it still is here.
      RequestOptions options = optionsOf(value);
      if (state) {
        if (auto* r = std::get_if<Response>(&state->value)) {
          options = r->requestOptions;
        } else if (auto* e = std::get_if<HttpError>(&state->value)) {
          options = e->requestOptions;
        }
      }
      value = raisedError(raised, std::move(options), delivery);
      continue;
    }
    if (auto* response = std::get_if<Response>(&state->value)) {
      value = std::move(*response);
    } else if (auto* error = std::get_if<HttpError>(&state->value)) {
      value = std::move(*error);
    } else {
      // A response or error handler carries no request options.
      value = raisedError(std::make_exception_ptr(std::logic_error("a step answered with request options")),
                          optionsOf(value), delivery);
    }
  }
  co_return value;
}

}  // namespace qorvi::response_cache
