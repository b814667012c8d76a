#include "response_cache/controllable_interceptor.h"

#include <stdexcept>

namespace qorvi::response_cache {

void StepHandler::complete(InterceptorState state) const {
  if (_state->completed) {
    throw std::logic_error(kHandlerCalledTwice);
  }
  _state->result.emplace(std::move(state));
  _state->completed = true;
  if (auto waiter = std::exchange(_state->waiter, {})) {
    waiter.resume();
  }
}

void ControllableInterceptor::onRequest(RequestOptions&& options, const RequestHandler& handler) {
  if (_enabled) {
    onRequestWhenEnable(std::move(options), handler);
  } else {
    handler.next(std::move(options));
  }
}

void ControllableInterceptor::onResponse(Response&& response, const ResponseHandler& handler) {
  if (_enabled) {
    onResponseWhenEnable(std::move(response), handler);
  } else {
    handler.next(std::move(response));
  }
}

void ControllableInterceptor::onError(HttpError&& error, const ErrorHandler& handler) {
  if (_enabled) {
    onErrorWhenEnable(std::move(error), handler);
  } else {
    handler.next(std::move(error));
  }
}

void ControllableInterceptor::onRequestWhenEnable(RequestOptions&& options, const RequestHandler& handler) {
  handler.next(std::move(options));
}

void ControllableInterceptor::onResponseWhenEnable(Response&& response, const ResponseHandler& handler) {
  handler.next(std::move(response));
}

void ControllableInterceptor::onErrorWhenEnable(HttpError&& error, const ErrorHandler& handler) {
  handler.next(std::move(error));
}

}  // namespace qorvi::response_cache
